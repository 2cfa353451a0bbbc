// The geolocation query against a loopback service: fetch and save, the one-day reuse, and faults instead of
// a promise left pending.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "framework/utils/IPUtils.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/http/Http.hpp"
#include "platform/prefs/Prefs.hpp"
#include "tests/framework/utils/FrameSteps.hpp"
#include "tests/framework/utils/TempDir.hpp"

namespace ore {
namespace {

// A small HTTP server on its own thread. The request counter is what tells a reply taken from the
// network from one taken from the saved copy.
class GeoService {
public:
    GeoService() {
        server_.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(body, "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The port is bound before the thread starts, so port_ is known and no longer changes when
        // Url is used. Letting the system choose it avoids clashes between test runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GeoService() {
        // Listening ends on stop, and then the thread can be joined. Joining first would wait
        // forever, and destroying an unjoined thread ends the program.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Atomic because the handler raises it on a server thread while the test reads it.
    std::atomic<int> requests{0};
    std::string body =
        R"({"ip":"127.0.0.1","city":"Testville","country_code":"TV","in_eu":false,"latitude":1.5,)"
        R"("country_population":1000,"org":null})";

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class IPUtilsTest : public ::testing::Test {
protected:
    // The store lies in a new temporary folder, so a test starts with no saved reply.
    void SetUp() override { plat::Prefs::Open(dir / "prefs.db"); }
    void TearDown() override {
        plat::Prefs::Close();
        plat::Http::ResetForTests();
        // The endpoint outlives the fixture, so it is cleared for the next test.
        IPUtils::SetEndpoint("");
    }
    plat::Task<IPData> Query() {
        plat::TaskCompletionSource<IPData> promise;
        IPUtils::GetIPData(promise);
        // The query needs HTTP polling and frame steps to advance, so both are driven here. The
        // loop is bounded, so a promise that is never settled makes the test fail and not hang.
        for (int i = 0; i < 5000 && !promise.IsDone(); ++i) {
            plat::Http::Poll();
            frames.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return promise.Task();
    }

    test::TempDir dir;
    test::FrameSteps frames;
    GeoService service;
    plat::ScopedManualClock clock{1'700'000'000};
};

TEST_F(IPUtilsTest, FetchesParsesAndReusesTheSavedReplyForADay) {
    IPUtils::SetEndpoint(service.Url("/json"));
    auto first = Query();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    const IPData& d = first.Result();
    EXPECT_EQ(d.ip, "127.0.0.1");
    EXPECT_EQ(d.city, "Testville");
    EXPECT_EQ(d.countryCode, "TV");
    EXPECT_EQ(d.inEu, false);
    // The reply mixes value types on purpose. The missing longitude stays unset, while "org",
    // which is present but null, becomes an empty string.
    EXPECT_FLOAT_EQ(*d.latitude, 1.5f);
    EXPECT_FALSE(d.longitude);
    EXPECT_EQ(d.countryPopulation, 1000);
    EXPECT_EQ(d.org, "");
    EXPECT_EQ(service.requests.load(), 1);
    EXPECT_TRUE(plat::Prefs::HasKey("ipData"));

    // The clock is set by hand, so the query takes no time on it. One second before the limit the
    // saved reply still counts; two more make it CacheSeconds + 1 old, and a new request is made.
    clock->AdvanceSeconds(IPUtils::CacheSeconds - 1);
    ASSERT_TRUE(Query().IsCompletedSuccessfully());
    EXPECT_EQ(service.requests.load(), 1);  // the saved reply

    clock->AdvanceSeconds(2);
    // A different address in the body shows that the later result comes from the new request.
    service.body = R"({"ip":"127.0.0.2"})";
    auto later = Query();
    EXPECT_EQ(later.Result().ip, "127.0.0.2");
    EXPECT_EQ(service.requests.load(), 2);
}

TEST_F(IPUtilsTest, FailuresFaultThePromise) {
    // With no endpoint set and nothing saved there is no source for an answer, and the promise
    // must fault rather than stay pending.
    auto unconfigured = Query();
    EXPECT_TRUE(unconfigured.IsFaulted());
    unconfigured.Exception();

    IPUtils::SetEndpoint(service.Url("/missing"));
    auto missing = Query();
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_FALSE(plat::Prefs::HasKey("ipData"));

    IPUtils::SetEndpoint(service.Url("/json"));
    // This is valid JSON but not an object, so parsing alone would accept it. It must fault and
    // must not be saved, or it would be reused for a day.
    service.body = "[1, 2]";
    auto notObject = Query();
    EXPECT_TRUE(notObject.IsFaulted());
    EXPECT_FALSE(plat::Prefs::HasKey("ipData"));  // nothing unreadable is kept
    missing.Exception();
    notObject.Exception();
}

}  // namespace
}  // namespace ore
