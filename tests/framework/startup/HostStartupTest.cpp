// The package start-up in the host play mode against a real loopback server: success, a version request that
// times out, and a manifest of another version. (File checks against the manifest belong to the asset
// module's own host-mode tests; the start-up downloads no files.)
#include "tests/framework/startup/LoadingView.hpp"
#include "tests/framework/startup/StartupFixture.hpp"
#include "tests/support/LoopbackHost.hpp"
#include "tools/packager/PackageBuilder.hpp"

using namespace ore;

namespace {

using ore::test::LoopbackHost;

// The base fixture supplies the temporary folder, the settings writer and the counters of
// announced successes and errors; this class adds a server that offers a freshly built package.
class HostStartupTest : public ore::test::StartupTest {
protected:
    LoopbackHost host_;

    void SetUp() override {
        StartupTest::SetUp();
        tools::PackageBuildOptions options;
        options.source = dir_ / "src/DefaultPackage";
        options.output = dir_ / "content/packages/DefaultPackage";
        options.name = "DefaultPackage";
        options.version = "1.0.0";
        // The build has to come before the Serve calls, because the manifest served below is read
        // from its output folder.
        tools::BuildPackage(options);
        // Version text and manifest agree on 1.0.0 here; a test that wants a mismatch replaces one
        // of them before the start-up runs.
        host_.Serve("version.txt", "1.0.0\n");
        host_.Serve("manifest.json", dir_.Read("content/packages/DefaultPackage/manifest.json"));
    }
    void UseHost(const std::string& base) {
        // Main and fallback server get the same address, so a fallback attempt cannot turn a
        // failing request into a success.
        WriteAssetSettings(
            {{"releasesPlayMode", 2}, {"defaultHostServer", base}, {"fallbackHostServer", base}});
    }
};

TEST_F(HostStartupTest, AnUpToDateHostLetsTheStartUpReachTheLoadingScreen) {
    UseHost(host_.Origin());
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(plat::AssetPackages::DefaultPackage()->Version(), "1.0.0");
    EXPECT_NE(plat::PanelKit::FindPanel<LoadingView>(), nullptr);
}

TEST_F(HostStartupTest, AVersionRequestThatTimesOutAnnouncesOneErrorFromTheRequest) {
    UseHost(host_.Origin() + "/slow");
    // A limit of one second keeps the wait for the unanswered request short.
    AssetPackageEnvironment::SetRequestTimeoutSeconds(1);
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    // The explicit limit of 3000 has to outlast the one-second timeout; otherwise the loop would
    // end before the error is announced.
    ASSERT_TRUE(StepUntilAnnounced(3000));
    // A few more frames give a second announcement the chance to appear, which would raise the
    // counters below to 2.
    engine_->StepFrames(3);
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(busErrors_, 1);
    EXPECT_EQ(successes_, 0);
    // The sender is a variant, and get_if gives null when it holds another alternative, so the
    // pointer is checked before the cast below.
    auto* op = std::get_if<std::shared_ptr<plat::AsyncOperation>>(&errorSenders_.at(0));
    ASSERT_NE(op, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<plat::VersionRequest>(*op), nullptr);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "Request of the package version failed"));
    EXPECT_TRUE(log.Contains("The task has been finished."));
    // The failed start-up must not leave a panel open.
    EXPECT_TRUE(plat::PanelKit::OpenPanels().empty());
    EXPECT_NE(FatalError().find("cannot start: the version request failed"), std::string::npos)
        << FatalError();
}

TEST_F(HostStartupTest, AManifestOfAnotherVersionIsRefusedAndAnnouncedOnce) {
    host_.Serve("version.txt", "2.0.0\n");  // the manifest still says 1.0.0
    UseHost(host_.Origin());
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(StepUntilAnnounced());
    engine_->StepFrames(3);
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(successes_, 0);
    auto* op = std::get_if<std::shared_ptr<plat::AsyncOperation>>(&errorSenders_.at(0));
    ASSERT_NE(op, nullptr);
    // A null cast shows that the failing operation was not the version request: "2.0.0" was read
    // successfully and the step after it failed.
    EXPECT_EQ(std::dynamic_pointer_cast<plat::VersionRequest>(*op), nullptr);  // the manifest update
    EXPECT_TRUE(
        log.Contains(plat::LogLevel::Error, "Update of the package manifest to version 2.0.0 failed"));
    // A refused manifest must not reach the cache, where a later run could pick it up.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cache/DefaultPackage/manifest.json"));
    // The 2.0.0 announced by the host must not become the package's version when its manifest was
    // refused.
    EXPECT_EQ(plat::AssetPackages::DefaultPackage()->Version(), "1.0.0");
}

}  // namespace
