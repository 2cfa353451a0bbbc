// The in-memory auth service and repository: key generation, the duplicate-save refusal, and Get's request
// then frame before the cached record becomes current.
#include "framework/startup/AuthRepository.hpp"
#include "framework/startup/AuthService.hpp"
#include "framework/startup/Environment.hpp"
#include "platform/core/Log.hpp"
#include "platform/http/Http.hpp"
#include "platform/scene/Engine.hpp"
#include "tests/support/ScriptedHttpClient.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ore {
namespace {

// The scripted client records requests and holds them until a test answers, and the engine moves
// forward when a test steps it, so the tests decide exactly when a reply arrives and how many
// frames pass.
class AuthServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client is installed before a test creates its repository, so a request made through
        // plat::Http lands in client_, where it can be counted and answered.
        plat::Http::Install(client_);
        plat::Http::InstallFrameHook();
        engine_ = std::make_unique<plat::Engine>();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the engine goes first, then the HTTP state
        // it was running with.
        engine_.reset();
        plat::Http::ResetForTests();
    }
    // Each call builds a new object, so two Record("k1") results share the keys "k1" and
    // "public-k1" but are different pointers.
    static AuthInfoPtr Record(const std::string& privateKey) {
        auto info = std::make_shared<AuthorizationInfo>();
        info->SetPrivateKey(privateKey);
        info->SetPublicKey("public-" + privateKey);
        return info;
    }
    std::shared_ptr<plat::ScriptedHttpClient> client_ = std::make_shared<plat::ScriptedHttpClient>();
    std::unique_ptr<plat::Engine> engine_;
};

TEST_F(AuthServiceTest, AuthGeneratesAKeyPairCompletesWithItAtOnceAndSavesItWithoutLoggingIt) {
    auto repository = std::make_shared<AuthRepository>();
    AuthService service(repository);
    plat::LogCapture log;
    AuthInfoResult result = service.Auth();
    // No frame is stepped after Auth, so the result has to be complete on return.
    ASSERT_TRUE(result->IsDone());
    ASSERT_FALSE(result->Exception());
    AuthInfoPtr info = result->Result();
    ASSERT_TRUE(info);
    // In the XML form of an RSA key, <D> holds the private exponent: it belongs in the private key
    // and must be absent from the public one, which still needs its <Modulus>.
    EXPECT_NE(info->PrivateKey().find("<D>"), std::string::npos);
    EXPECT_EQ(info->PublicKey().find("<D>"), std::string::npos);
    EXPECT_NE(info->PublicKey().find("<Modulus>"), std::string::npos);
    // The record went into the repository: saving it again is refused.
    AuthInfoResult again = repository->Save(info);
    ASSERT_TRUE(again->IsDone());
    EXPECT_TRUE(again->Exception());
    // The capture began before Auth, so this covers both the key generation and the refused save.
    EXPECT_FALSE(log.Contains(info->PrivateKey()));
    // Auth with a record already stored still hands the record back; the refused save is not an error.
    AuthInfoResult second = service.Auth(info);
    ASSERT_TRUE(second->IsDone());
    EXPECT_FALSE(second->Exception());
    EXPECT_EQ(second->Result(), info);
}

TEST_F(AuthServiceTest, SaveOfACachedPrivateKeyFailsWithTheMessage) {
    auto repository = std::make_shared<AuthRepository>();
    AuthInfoResult first = repository->Save(Record("k1"));
    ASSERT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Exception());
    // This is a separate object with the same private key, so the refusal goes by key and not by
    // pointer.
    AuthInfoResult dup = repository->Save(Record("k1"));
    ASSERT_TRUE(dup->IsDone());
    ASSERT_TRUE(dup->Exception());
    try {
        // The failure is stored in the result as an exception_ptr, so it has to be rethrown before
        // its message can be read.
        std::rethrow_exception(dup->Exception());
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The authorization information already exists.");
    }
    EXPECT_FALSE(repository->Save(Record("k2"))->Exception());
    // Unlike Save, these two throw straight at the caller, even though "k1" is stored.
    EXPECT_THROW(repository->Update(Record("k1")), std::logic_error);
    EXPECT_THROW(repository->Delete("k1"), std::logic_error);
}

TEST_F(AuthServiceTest, GetAsksTheAuthServerThenWaitsAFrameBeforeTheRecordBecomesCurrent) {
    auto repository = std::make_shared<AuthRepository>();
    AuthInfoPtr stored = Record("k1");
    repository->Save(stored);
    struct Case {
        std::string key;
        AuthInfoPtr expected;
    };
    // Both cases share one repository, so the second also shows that a miss replaces the current
    // "k1" with null.
    for (const Case& c : std::vector<Case>{{"k1", stored}, {"missing", nullptr}}) {
        SCOPED_TRACE(c.key);
        // The request list keeps the earlier case's entry, so the check compares against the count
        // before this Get: 0 to 1, then 1 to 2.
        const size_t before = client_->Requests().size();
        AuthInfoResult got = repository->Get(c.key);
        ASSERT_EQ(client_->Requests().size(), before + 1);
        EXPECT_EQ(client_->Requests().back().request.url, Environment::Settings().authServerAddress);
        EXPECT_EQ(client_->Requests().back().request.url.find(c.key), std::string::npos);
        // Unanswered, the request holds the result back however many frames pass.
        engine_->StepFrames(3);
        EXPECT_FALSE(got->IsDone());
        // Even a 500 reply lets Get finish without an exception: the reply ends the wait, and the
        // record still comes from what was saved.
        ASSERT_TRUE(client_->Respond(client_->Pending().front(), plat::ScriptedHttpClient::Status(500)));
        int frames = 0;
        // The limit of 10 makes a lost reply fail the test instead of hanging it.
        while (!got->IsDone() && frames < 10) {
            engine_->Step();
            ++frames;
        }
        ASSERT_TRUE(got->IsDone());
        EXPECT_GE(frames, 2);  // the reply arrives at a frame's end, then one more frame passes
        EXPECT_FALSE(got->Exception());
        EXPECT_EQ(got->Result(), c.expected);
        EXPECT_EQ(repository->Current(), c.expected);
    }
}

TEST(AuthorizationInfoTest, EveryChangeNotifiesThePropertyName) {
    AuthorizationInfo info;
    std::vector<std::string> changed;
    info.AddPropertyChanged([&](const std::string& p) { changed.push_back(p); });
    info.SetPrivateKey("a");
    info.SetPublicKey("b");
    info.SetCreated(AuthorizationInfo::TimePoint(std::chrono::seconds(5)));
    // Comparing the whole vector checks the order as well, with exactly one notification for each
    // setter call.
    EXPECT_EQ(changed, (std::vector<std::string>{"PrivateKey", "PublicKey", "Created"}));
}

}  // namespace
}  // namespace ore
