/*
 * Both addresses come from one joining helper and differ only in the host taken from the settings.
 */
#include "framework/startup/RemoteServices.hpp"

#include "framework/startup/AssetPackageEnvironment.hpp"

namespace ore {
namespace {

// Slashes at the seam collapse into one: "host//" and "/a/b" give "host/a/b". An empty host gives
// "/a/b".
std::string Join(std::string host, const std::string& fileName) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    size_t start = 0;
    while (start < fileName.size() && fileName[start] == '/') ++start;
    return host + "/" + fileName.substr(start);
}

}  // namespace

std::string RemoteServices::MainUrl(const std::string& fileName) const {
    return Join(AssetPackageEnvironment::Settings().defaultHostServer, fileName);
}

std::string RemoteServices::FallbackUrl(const std::string& fileName) const {
    return Join(AssetPackageEnvironment::Settings().fallbackHostServer, fileName);
}

}  // namespace ore
