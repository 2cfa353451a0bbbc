#pragma once
// The host and web play modes' remote steps. The host serves a built package folder as orefall-pack writes
// it: "version.txt" (the version text), "manifest.json" (the manifest of that version) and every file at its
// path. Each file is asked for through the package's remote services: the main URL, then once the fallback.
#include "platform/assets/AssetPackage.hpp"
#include "platform/http/HttpResponse.hpp"

#include <memory>
#include <string>

namespace plat {

// One remote file fetch, polled by the operation that owns it. Destroying it cancels the request.
class RemoteFetch {
public:
    RemoteFetch(const IRemoteServices& services, std::string fileName, std::string query,
                double timeoutSeconds);
    ~RemoteFetch();
    RemoteFetch(const RemoteFetch&) = delete;
    RemoteFetch& operator=(const RemoteFetch&) = delete;

    bool Done() const;
    // The final response (of the fallback when the main URL failed) and the URL it came from.
    const HttpResponse& Response() const;
    const std::string& Url() const;
    // "GET <url>: <error>" for a failed fetch.
    std::string Describe() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

std::shared_ptr<VersionRequest> MakeRemoteVersionRequest(std::shared_ptr<AssetPackage> package,
                                                         bool appendTimeTicks, int timeoutSeconds);
std::shared_ptr<AsyncOperation> MakeRemoteManifestUpdate(std::shared_ptr<AssetPackage> package,
                                                         std::string version, int timeoutSeconds);

}  // namespace plat
