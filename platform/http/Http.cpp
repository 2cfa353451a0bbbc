#include "platform/http/Http.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/http/HttpClient.hpp"

#include <mutex>

namespace plat {
namespace {
std::mutex gMutex;
std::shared_ptr<IHttpClient> gClient;
}  // namespace

IHttpClient& Http::Client() {
    std::lock_guard lock(gMutex);
    if (!gClient) gClient = std::make_shared<HttpClient>();
    return *gClient;
}

void Http::Install(std::shared_ptr<IHttpClient> client) {
    std::shared_ptr<IHttpClient> old;
    {
        std::lock_guard lock(gMutex);
        old = std::exchange(gClient, std::move(client));
    }
}

void Http::Poll() {
    std::shared_ptr<IHttpClient> client;
    {
        std::lock_guard lock(gMutex);
        client = gClient;
    }
    if (client) client->Poll(0);
}

void Http::InstallFrameHook() {
    static int hook = 0;
    if (hook) FrameHooks::Remove(hook);
    hook = FrameHooks::AddEndOfFrame([] { Poll(); });
}

}  // namespace plat
