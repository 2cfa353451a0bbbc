#pragma once
// A test bed for the network client: the saved state of StateTest, the game server of tools/gameserver on a
// free loopback port, fresh network singletons over settings that point at it, and a real curl client polled
// until the callbacks of a test have run.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "net/ConfigManager.hpp"
#include "net/NetworkManager.hpp"
#include "net/RequestManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/http/Http.hpp"
#include "state/CommonRepo.hpp"
#include "state/FeedbackServices.hpp"
#include "tests/state/StateFixture.hpp"
#include "tools/gameserver/GameServer.hpp"

namespace ore::test {

class NetTest : public StateTest {
protected:
    // Every failed request is logged as an error; the tests check the failures through their callbacks.
    plat::LogCapture expectedErrors_;

    void SetUp() override {
        StateTest::SetUp();
        feedbackFile =
            (std::filesystem::temp_directory_path() /
             ("orefall-feedback-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_) + ".jsonl"))
                .string();
        std::filesystem::remove(feedbackFile);
        server = std::make_unique<tools::GameServer>(feedbackFile);
        ASSERT_GT(server->Start(), 0);
        plat::Http::ResetForTests();
        UseSettings(Settings(server->Origin()));
    }
    void TearDown() override {
        plat::Http::ResetForTests();
        ResetNet();
        FeedbackServices::ResetForTests();
        server.reset();
        std::filesystem::remove(feedbackFile);
        StateTest::TearDown();
    }

    static void ResetNet() {
        net::NetworkManager::DestroyInstance();
        net::RequestManager::DestroyInstance();
        net::ConfigManager::DestroyInstance();
    }

    static std::shared_ptr<net::NetworkConfig> Settings(const std::string& baseUrl, int timeout = 5,
                                                        int limit = 5) {
        auto config = std::make_shared<net::NetworkConfig>();
        config->timeout = timeout;
        config->maxConcurrentRequests = limit;
        config->developmentEnv.baseUrl = baseUrl;
        config->developmentEnv.headers = {{"X-Client", "orefall-test"}};
        config->apiEndpoints = {{"Login", "/api/login"}, {"Feedback", "/api/feedback"}};
        return config;
    }
    // Fresh scheduler and manager over these settings (the limit is read when the scheduler is made).
    static void UseSettings(std::shared_ptr<net::NetworkConfig> config) {
        ResetNet();
        net::ConfigManager::Instance().networkConfig = std::move(config);
    }

    // Polls the HTTP client until `done` holds or `seconds` of real time have passed; false on time-out.
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            plat::Http::Client().Poll(5);
        }
        return true;
    }
    // Keeps polling a little, so a second (wrong) callback would show.
    static void PumpFor(double seconds) {
        PumpUntil([] { return false; }, seconds);
    }

    std::unique_ptr<tools::GameServer> server;
    std::string feedbackFile;

private:
    static inline int counter_ = 0;
};

}  // namespace ore::test
