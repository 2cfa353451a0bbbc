/*
 * Drives the scripted HTTP client through its request cycle: On gives an answer to a URL prefix,
 * Send or Download issues a request, and Poll delivers the result to the callback. A request that
 * no prefix matches stays pending until Respond supplies an answer by its id, and that answer also
 * waits for a Poll. The callbacks capture locals by reference, so each test polls while those
 * locals are alive.
 */
#include "tests/support/ScriptedHttpClient.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace plat {
namespace {

TEST(ScriptedHttpClient, AnswersByLongestPrefixAtTheNextPollAndRecordsRequests) {
    ScriptedHttpClient client;
    // This shorter prefix also matches the login URL and is registered first, so the 200 below
    // shows that length decides, not registration order.
    client.On("https://api.test/", ScriptedHttpClient::Status(500));
    client.On("https://api.test/login", ScriptedHttpClient::Ok(R"({"success":true})"));
    std::vector<std::string> got;
    auto record = [&](const HttpResponse& r) { got.push_back(std::to_string(r.status) + " " + r.body); };
    client.Send(HttpRequest::PostJson("https://api.test/login", "{}"), record);
    client.Send(HttpRequest::Get("https://api.test/feedback"), record);
    HttpHandle pending = client.Send(HttpRequest::Get("https://other.test/x"), record);
    EXPECT_TRUE(got.empty());
    client.Poll(0);
    EXPECT_EQ(got, (std::vector<std::string>{R"(200 {"success":true})", "500 "}));
    ASSERT_EQ(client.Requests().size(), 3u);
    EXPECT_EQ(client.Requests()[0].request.body, "{}");
    EXPECT_EQ(client.Pending(), (std::vector<uint64_t>{pending.Id()}));
    EXPECT_TRUE(pending.IsActive());

    EXPECT_TRUE(client.Respond(pending.Id(), ScriptedHttpClient::Failure(HttpError::Timeout)));
    client.Poll(0);
    EXPECT_EQ(got.back(), "0 ");
    EXPECT_FALSE(pending.IsActive());
    EXPECT_FALSE(client.Respond(pending.Id(), ScriptedHttpClient::Ok("")));
}

TEST(ScriptedHttpClient, AbortCancelAndDownloads) {
    ScriptedHttpClient client;
    int calls = 0;
    HttpError last = HttpError::None;
    auto count = [&](const HttpResponse& r) {
        ++calls;
        last = r.error;
    };
    HttpHandle a = client.Send(HttpRequest::Get("https://h/a"), count);
    HttpHandle c = client.Send(HttpRequest::Get("https://h/c"), count);
    // Two requests give one callback: Abort reports HttpError::Aborted, while Cancel drops the
    // request without a report.
    a.Abort();
    c.Cancel();
    client.Poll(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, HttpError::Aborted);

    // The process id keeps parallel runs apart. The test does not create the directory, so
    // Download has to.
    const auto path =
        std::filesystem::temp_directory_path() / ("ore_scripted_" + std::to_string(::getpid())) / "f.bin";
    client.On("https://h/file", ScriptedHttpClient::Ok("bytes"));
    client.Download(HttpRequest::Get("https://h/file"), path.string(), count);
    client.Poll(0);
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "bytes");
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace plat
