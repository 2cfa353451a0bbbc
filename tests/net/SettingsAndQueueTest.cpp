/*
 * Checks how network settings are read from JSON, turned into URLs and overridden by a local file,
 * and in what order the priority queue hands out its items. No server or network singleton is
 * involved: each test builds its own config or queue and reads results from return values and
 * captured log lines. The override test writes one temporary file again for each case and removes
 * it before checking what a missing file does.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/ConfigManager.hpp"
#include "net/NetworkConfig.hpp"
#include "net/PriorityQueue.hpp"
#include "platform/core/Log.hpp"

namespace ore::net {
namespace {

TEST(NetworkConfig, TheActiveEnvironmentPicksTheBaseUrlAndHeaders) {
    NetworkConfig config;
    config.developmentEnv = {"http://127.0.0.1:1", {{"E", "dev"}}};
    config.testingEnv = {"https://test.example", {{"E", "test"}}};
    config.productionEnv = {"https://prod.example", {{"E", "prod"}}};
    // The unknown value 7 comes straight after Production, so getting the development URL shows a
    // real fallback and not the previous environment left in place.
    const struct {
        int json;
        std::string base;
    } cases[] = {{0, "http://127.0.0.1:1"},
                 {1, "https://test.example"},
                 {2, "https://prod.example"},
                 {7, "http://127.0.0.1:1"}};
    for (const auto& c : cases) {
        // Only the environment is in this JSON; the URLs and headers set above must survive each
        // read.
        config.ReadJson({{"environment", c.json}});
        EXPECT_EQ(config.GetBaseUrl(), c.base) << c.json;
        // The expected header is derived from the URL, so base URL and headers are shown to come
        // from the same environment.
        EXPECT_EQ(config.GetHeaders().front().second, c.base.find("test") != std::string::npos   ? "test"
                                                      : c.base.find("prod") != std::string::npos ? "prod"
                                                                                                 : "dev");
    }
    config.ReadJson({{"environment", "Production"}});
    EXPECT_EQ(config.environment, EnvironmentType::Production);
}

TEST(NetworkConfig, EndpointUrlsJoinExactlyFirstMatchCaseSensitive) {
    NetworkConfig config;
    // "A" appears twice and the first entry wins, so "/second" must not turn up in a result.
    config.apiEndpoints = {{"A", "path"}, {"B", "/path"}, {"A", "/second"}, {"Login", "/login"}};
    const struct {
        std::string base, key, url;
    } cases[] = {{"http://h", "A", "http://hpath"},
                 {"http://h/", "A", "http://h/path"},
                 {"http://h/", "B", "http://h//path"},
                 {"http://h", "B", "http://h/path"}};
    for (const auto& c : cases) {
        config.developmentEnv.baseUrl = c.base;
        EXPECT_EQ(config.GetEndpointUrl(c.key).value_or("?"), c.url) << c.base << " " << c.key;
    }
    plat::LogCapture log;
    // "Login" is configured, but keys are case-sensitive: the lookup returns nothing and logs the
    // key.
    EXPECT_FALSE(config.GetEndpointUrl("login"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "[Network] 未找到API端点配置: login"));
}

TEST(NetworkConfig, ReadsTheShippedAssetFormAndWritesItBack) {
    NetworkConfig config;
    config.ReadJson(nlohmann::json::parse(R"({"environment":"Testing","timeout":3,"maxConcurrentRequests":2,
        "testingEnv":{"baseUrl":"https://t.example","headers":[["X-A","1"],["X-B","2"]]},
        "apiEndpoints":[{"key":"Login","path":"/l"}]})"));
    EXPECT_EQ(config.timeout, 3);
    EXPECT_EQ(config.maxConcurrentRequests, 2);
    // An assertion, because the next line indexes the second header.
    ASSERT_EQ(config.GetHeaders().size(), 2u);
    EXPECT_EQ(config.GetHeaders()[1].first, "X-B");
    NetworkConfig copy;
    // Goes through text, as a saved file would. The expected URL starts with the testing address,
    // so the environment must be written back along with the URLs and endpoints.
    copy.ReadJson(nlohmann::json::parse(config.ToJson().dump()));
    EXPECT_EQ(copy.GetEndpointUrl("Login").value_or(""), "https://t.example/l");
}

// The data folder's "network.json" replaces the development base URL only for development settings and only
// with plain http to this machine or https; anything else is one error line and the shipped address stays.
TEST(NetworkConfig, TheDataFolderOverridesOnlyTheDevelopmentServerWithASafeUrl) {
    // The process id keeps test runs at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("orefall-network-" + std::to_string(::getpid()) + ".json");
    const std::string shipped = "http://127.0.0.1:18080";
    // The refused rows cover http to another host, a different scheme, text that isn't a URL, a
    // non-development environment, a number as value, an unexpected key, an array at the top and
    // JSON cut short.
    const struct {
        const char* file;
        EnvironmentType environment;
        const char* url;  // the base URL afterwards; nullptr: the shipped one, refused with an error line
    } cases[] = {
        {R"({"developmentBaseUrl": "http://127.0.0.1:40123"})", EnvironmentType::Development,
         "http://127.0.0.1:40123"},
        {R"({"developmentBaseUrl": "http://localhost:9"})", EnvironmentType::Development,
         "http://localhost:9"},
        {R"({"developmentBaseUrl": "http://[::1]:9"})", EnvironmentType::Development, "http://[::1]:9"},
        {R"({"developmentBaseUrl": "https://dev.example"})", EnvironmentType::Development,
         "https://dev.example"},
        {R"({"developmentBaseUrl": "http://dev.example:18080"})", EnvironmentType::Development, nullptr},
        {R"({"developmentBaseUrl": "http://10.0.0.1:18080"})", EnvironmentType::Development, nullptr},
        {R"({"developmentBaseUrl": "file:///etc/passwd"})", EnvironmentType::Development, nullptr},
        {R"({"developmentBaseUrl": "not a url"})", EnvironmentType::Development, nullptr},
        {R"({"developmentBaseUrl": "http://127.0.0.1:40123"})", EnvironmentType::Production, nullptr},
        {R"({"developmentBaseUrl": "https://dev.example"})", EnvironmentType::Testing, nullptr},
        {R"({"developmentBaseUrl": 40123})", EnvironmentType::Development, nullptr},
        {R"({"baseUrl": "http://127.0.0.1:40123"})", EnvironmentType::Development, nullptr},
        {R"(["http://127.0.0.1:40123"])", EnvironmentType::Development, nullptr},
        {R"({"developmentBaseUrl": "http://127.0.0.1:4)", EnvironmentType::Development, nullptr},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read back; truncation drops the rest of a longer earlier case.
        std::ofstream(path, std::ios::trunc) << c.file;
        NetworkConfig config;
        config.environment = c.environment;
        config.developmentEnv.baseUrl = shipped;
        plat::LogCapture log;
        // True only when the address was really replaced.
        EXPECT_EQ(ConfigManager::ApplyLocalOverride(config, path.string()), c.url != nullptr) << c.file;
        EXPECT_EQ(config.developmentEnv.baseUrl, c.url ? c.url : shipped) << c.file;
        EXPECT_EQ(log.Count(plat::LogLevel::Error), c.url ? 0 : 1) << c.file;
        if (!c.url) {
            EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "the shipped server is kept")) << c.file;
        }
    }
    // With the file gone the override also returns false, but silently: having no local file is
    // normal, unlike having a bad one.
    std::filesystem::remove(path);
    NetworkConfig config;
    plat::LogCapture log;
    EXPECT_FALSE(ConfigManager::ApplyLocalOverride(config, path.string()));
    EXPECT_EQ(config.developmentEnv.baseUrl, shipped);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 0);
}

std::vector<std::string> Drain(PriorityQueue<std::string>& q) {
    // Leaves the queue empty, so a test can fill it again; the count check keeps Dequeue off an
    // empty queue.
    std::vector<std::string> out;
    while (q.Count() > 0) out.push_back(q.Dequeue());
    return out;
}

TEST(PriorityQueue, LowestFirstAndEqualPrioritiesInHeapOrder) {
    PriorityQueue<std::string> q;
    q.Enqueue("three", 3), q.Enqueue("one", 1), q.Enqueue("two", 2);
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"one", "two", "three"}));
    // Equal priorities do not come out in arrival order. In a binary heap, taking A moves the last
    // item D to the root, and equals don't swap: D, B, C. Taking D moves C up, leaving C, B.
    for (const char* name : {"A", "B", "C", "D"}) q.Enqueue(name, 0);
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"A", "D", "C", "B"}));
}

TEST(PriorityQueue, RemoveKeepsTheHeapOrder) {
    PriorityQueue<std::string> q;
    // These arrive already in heap order. Removing p5 from the middle lets the last item, p4, fill
    // its place above p6 and p7; removing p1 then puts p3 at the root, where it must sink below
    // p2.
    for (int p : {1, 5, 2, 6, 7, 3, 4}) q.Enqueue("p" + std::to_string(p), p);
    EXPECT_TRUE(q.Remove("p5"));
    EXPECT_FALSE(q.Remove("p5"));
    EXPECT_TRUE(q.Remove("p1"));
    // The search only looks: p7 is still there to be drained below.
    EXPECT_EQ(q.FirstOrDefault([](const std::string& s) { return s == "p7"; }).value_or(""), "p7");
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"p2", "p3", "p4", "p6", "p7"}));
}

}  // namespace
}  // namespace ore::net
