/*
 * Holds the shared client and the id of the frame hook that polls it. The first Client call makes
 * both, and the hook then delivers answers through Poll.
 */
#include "platform/http/Http.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/http/HttpClient.hpp"

#include <mutex>

namespace plat {
namespace {
std::mutex gMutex;
std::shared_ptr<IHttpClient> gClient;
// 0 means no hook is installed.
int gHook = 0;
}  // namespace

IHttpClient& Http::Client() {
    bool firstUse = false;
    IHttpClient* client = nullptr;
    {
        std::lock_guard lock(gMutex);
        if (!gClient) gClient = std::make_shared<HttpClient>();
        client = gClient.get();
        firstUse = gHook == 0;
    }
    // Whoever sends first makes sure the frame loop delivers the answers.
    if (firstUse) InstallFrameHook();
    return *client;
}

void Http::Install(std::shared_ptr<IHttpClient> client) {
    // Declared outside the locked block so that the old client is destroyed after the mutex is
    // released.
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
        // The copy keeps the client alive if a callback replaces it. Polling happens unlocked, so
        // callbacks can call Client or Install without deadlock.
        client = gClient;
    }
    if (client) client->Poll(0);
}

void Http::InstallFrameHook() {
    if (gHook) FrameHooks::Remove(gHook);
    gHook = FrameHooks::AddEndOfFrame([] { Poll(); });
}

void Http::ResetForTests() {
    Install(nullptr);
    if (gHook) FrameHooks::Remove(gHook);
    gHook = 0;
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Http::ResetForTests);
}  // namespace
