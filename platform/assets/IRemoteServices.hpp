#pragma once
// Where a package's remote files live (host and web play modes). Given a file name of the package on the host
// ("version.txt", "manifest.json", or an asset file such as "Assets/A/B.json"), it answers the main URL and a
// fallback URL; a request that fails on the main URL is tried once on the fallback. URLs are https, except
// loopback addresses (local servers and tests): the HTTP client refuses anything else.
#include <string>

namespace plat {

class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;
    virtual std::string MainUrl(const std::string& fileName) const = 0;
    virtual std::string FallbackUrl(const std::string& fileName) const = 0;
};

}  // namespace plat
