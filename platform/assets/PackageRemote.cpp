/*
 * Fetches a package's version text and manifest from its host, with one retry at the fallback URL.
 * RemoteFetch sends its request on construction and keeps the outcome in a shared State that the
 * HTTP callback fills in. Both operations own a fetch: OnStart creates it, OnUpdate polls it and
 * handles the response, OnAbort drops it. The manifest update parses, compares and saves before it
 * activates, so a failure in those steps leaves the package's current manifest in place.
 */
#include "platform/assets/PackageRemote.hpp"

#include "platform/assets/Sha256.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"
#include "platform/http/Http.hpp"

#include <fmt/format.h>

namespace plat {

// A separate shared object, so that a callback may outlast the RemoteFetch: it holds the state
// weakly and does nothing once that is gone.
struct RemoteFetch::State {
    std::string fallbackUrl;
    std::string url;
    HttpRequest request;
    HttpResponse response;
    bool done = false;
    bool triedFallback = false;
    HttpHandle handle;

    // Also called from inside its own callback for the fallback. Just the URL changes between the
    // attempts; other request settings, such as the timeout, stay the same.
    static void Send(const std::shared_ptr<State>& state) {
        state->request.url = state->url;
        std::weak_ptr<State> weak = state;
        state->handle = Http::Client().Send(state->request, [weak](const HttpResponse& response) {
            auto self = weak.lock();
            if (!self) return;
            // triedFallback is set before sending again, so a second failure skips this branch and
            // is stored as the final response. done stays false in between, so a poller doesn't
            // take the first failure for the result.
            if (!response.Succeeded() && !self->triedFallback && !self->fallbackUrl.empty() &&
                self->fallbackUrl != self->url) {
                Log::Warning("[Assets] GET {} failed ({}); trying {}", self->url,
                             HttpErrorName(response.error), self->fallbackUrl);
                self->triedFallback = true;
                self->url = self->fallbackUrl;
                Send(self);
                return;
            }
            self->response = response;
            self->done = true;
        });
    }
};

RemoteFetch::RemoteFetch(const IRemoteServices& services, std::string fileName, std::string query,
                         double timeoutSeconds)
    : state_(std::make_shared<State>()) {
    state_->url = services.MainUrl(fileName) + query;
    state_->fallbackUrl = services.FallbackUrl(fileName) + query;
    state_->request = HttpRequest::Get(state_->url);
    state_->request.timeoutSeconds = timeoutSeconds;
    State::Send(state_);
}

RemoteFetch::~RemoteFetch() {
    state_->handle.Cancel();
}

bool RemoteFetch::Done() const {
    return state_->done;
}
const HttpResponse& RemoteFetch::Response() const {
    return state_->response;
}
const std::string& RemoteFetch::Url() const {
    return state_->url;
}

std::string RemoteFetch::Describe() const {
    const HttpResponse& r = state_->response;
    if (r.error == HttpError::Http)
        return fmt::format("GET {}: HTTP {} {}", state_->url, r.status, r.statusMessage);
    return fmt::format("GET {}: {} {}", state_->url, HttpErrorName(r.error), r.errorMessage);
}

namespace {

// A line break at the end of the version file is dropped here. A text of blanks alone becomes
// empty, which the version check then refuses.
std::string Trim(std::string text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && isSpace(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && isSpace(text[start])) ++start;
    return text.substr(start);
}

class RemoteVersionRequest final : public VersionRequest {
public:
    RemoteVersionRequest(std::shared_ptr<AssetPackage> package, bool appendTimeTicks, int timeoutSeconds)
        : package_(std::move(package)), ticks_(appendTimeTicks), timeout_(timeoutSeconds) {}

private:
    void OnStart() override {
        // The time makes the URL differ from one request to a later one, so a cache that goes by
        // URL doesn't answer with an old version.
        std::string query = ticks_ ? fmt::format("?t={}", DeviceClock::UtcMilliseconds()) : "";
        fetch_ = std::make_unique<RemoteFetch>(*package_->Parameters().remoteServices, "version.txt", query,
                                               timeout_);
    }
    void OnUpdate(const OperationSlice&) override {
        if (!fetch_->Done()) return;
        if (!fetch_->Response().Succeeded()) {
            Fail(fetch_->Describe());
            return;
        }
        std::string version = Trim(fetch_->Response().body);
        // A host that answers with a web page and a success status fails here, since "<" is no
        // version character.
        if (!IsValidPackageVersion(version)) {
            Fail(fmt::format("GET {}: the reply is not a version text", fetch_->Url()));
            return;
        }
        // The version is set before success is reported, so whoever sees success can read it.
        SetVersion(std::move(version));
        Succeed();
    }
    void OnAbort() override { fetch_.reset(); }

    std::shared_ptr<AssetPackage> package_;
    bool ticks_;
    int timeout_;
    std::unique_ptr<RemoteFetch> fetch_;
};

class RemoteManifestUpdate final : public AsyncOperation {
public:
    RemoteManifestUpdate(std::shared_ptr<AssetPackage> package, std::string version, int timeoutSeconds)
        : package_(std::move(package)), version_(std::move(version)), timeout_(timeoutSeconds) {}

private:
    void OnStart() override {
        fetch_ = std::make_unique<RemoteFetch>(*package_->Parameters().remoteServices, "manifest.json", "",
                                               timeout_);
    }
    void OnUpdate(const OperationSlice&) override {
        if (!fetch_->Done()) return;
        if (!fetch_->Response().Succeeded()) {
            Fail(fetch_->Describe());
            return;
        }
        const std::string& body = fetch_->Response().body;
        std::shared_ptr<PackageManifest> manifest;
        try {
            manifest = std::make_shared<PackageManifest>(PackageManifest::Parse(body, fetch_->Url()));
        } catch (const ManifestError& e) {
            Log::Error("[Assets] {}", e.what());
            Fail(e.what());
            return;
        }
        // The version text and the manifest come from separate requests, so the host may have
        // changed in between: asked for "a1" and given "b2", the update fails instead of switching
        // to a version the caller didn't name.
        if (manifest->Package() != package_->Name() || manifest->Version() != version_) {
            Fail(fmt::format("{}: the host's manifest is {} version {}, not {} version {}", fetch_->Url(),
                             manifest->Package(), manifest->Version(), package_->Name(), version_));
            return;
        }
        auto path = package_->Parameters().cacheRoot / "manifest.json";
        // The body is saved exactly as received, and before activation, so a manifest that
        // couldn't be stored doesn't become active.
        if (!WriteFileAtomically(path, body)) {
            Fail(fmt::format("{}: cannot be written", path.string()));
            return;
        }
        package_->Activate(std::move(manifest));
        // Uses version_ because manifest has been moved from; the two versions were found equal
        // above.
        Log::Info("[Assets] package {}: manifest version {} is active", package_->Name(), version_);
        Succeed();
    }
    void OnAbort() override { fetch_.reset(); }

    std::shared_ptr<AssetPackage> package_;
    std::string version_;
    int timeout_;
    std::unique_ptr<RemoteFetch> fetch_;
};

}  // namespace

// The operation is returned unstarted; the request goes out when OnStart runs.
std::shared_ptr<VersionRequest> MakeRemoteVersionRequest(std::shared_ptr<AssetPackage> package,
                                                         bool appendTimeTicks, int timeoutSeconds) {
    return std::make_shared<RemoteVersionRequest>(std::move(package), appendTimeTicks, timeoutSeconds);
}

std::shared_ptr<AsyncOperation> MakeRemoteManifestUpdate(std::shared_ptr<AssetPackage> package,
                                                         std::string version, int timeoutSeconds) {
    return std::make_shared<RemoteManifestUpdate>(std::move(package), std::move(version), timeoutSeconds);
}

}  // namespace plat
