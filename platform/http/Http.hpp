#pragma once
// The program's one HTTP client. Subsystems send through Http::Client(); Http::Poll() runs once per frame (at
// the end of the frame: the hook is installed on the first use of Client(), or by InstallFrameHook()), which
// is where completion callbacks run. Tests install a scripted
// client, or reset to a fresh curl client, between cases.
#include "platform/http/IHttpClient.hpp"

#include <memory>

namespace plat {

class Http {
public:
    // The installed client; a curl HttpClient is made on first use.
    static IHttpClient& Client();
    // Replaces the client (the old one is destroyed when nothing else holds it, cancelling its requests);
    // nullptr goes back to a lazily made curl client.
    static void Install(std::shared_ptr<IHttpClient> client);
    // Polls the installed client without waiting; does nothing when none was made yet.
    static void Poll();
    // Makes the frame loop call Poll at the end of every frame (FrameHooks). Calling it again re-installs it
    // once, also after FrameHooks::ResetForTests.
    static void InstallFrameHook();
    // Back to a lazily made curl client, with its frame hook made again on the next first use.
    static void ResetForTests();
};

}  // namespace plat
