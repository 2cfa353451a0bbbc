// The hot-update procedure: its state sequences against a scripted package and downloader, the window's
// bindings and finish, and one run against a real package served from a loopback host, where a file that
// does not match the manifest is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "framework/utils/HotUpdateSettings.hpp"
#include "framework/utils/UpdateEventDefine.hpp"
#include "framework/utils/UpdateManager.hpp"
#include "framework/utils/UpdateOperation.hpp"
#include "framework/utils/UpdateWindowModel.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/PackageScanner.hpp"
#include "platform/core/Log.hpp"
#include "platform/http/Http.hpp"
#include "tests/framework/utils/FrameSteps.hpp"
#include "tests/framework/utils/TempDir.hpp"
#include "tests/support/LoopbackHost.hpp"

namespace ore {
namespace {

using E = UpdateEventDefine;
using U = UserEventDefine;

// Finishes after `frames` manager steps, with success or the error.
class ScriptedOp : public plat::AsyncOperation {
public:
    // The count is in OnUpdate calls. With frames = 3 the first two calls report progress 1/3 and
    // 2/3 and the third ends the operation; with 1 it ends on its first call and reports no
    // progress.
    ScriptedOp(int frames, bool ok, std::string error = "scripted failure")
        : frames_(frames), ok_(ok), error_(std::move(error)) {}

protected:
    void OnUpdate(const plat::OperationSlice&) override {
        if (++done_ < frames_) {
            SetProgress(static_cast<float>(done_) / static_cast<float>(frames_));
            return;
        }
        // The hook runs before the result is set, so callbacks have fired and the package status
        // is in place by the time a waiter can see the operation as done.
        Finished();
        if (ok_) {
            Succeed();
        } else {
            Fail(error_);
        }
    }
    virtual void Finished() {}

private:
    int frames_;
    int done_ = 0;
    bool ok_;
    std::string error_;
};

// Answers on its first update. The version is stored before Succeed, so whoever sees success can
// already read it.
class ScriptedVersion final : public plat::VersionRequest {
public:
    ScriptedVersion(bool ok, std::string version) : ok_(ok), version_(std::move(version)) {}

private:
    void OnUpdate(const plat::OperationSlice&) override {
        if (ok_) {
            SetVersion(version_);
            Succeed();
        } else {
            Fail("host unreachable");
        }
    }
    bool ok_;
    std::string version_;
};

// Builds an operation and hands it to the asset-package manager, whose Update in the fixture's
// FrameBegin then steps it. Without Start the operation would never advance and a waiting node
// would hang.
template <typename Op, typename... A>
std::shared_ptr<Op> Started(A&&... args) {
    auto op = std::make_shared<Op>(std::forward<A>(args)...);
    plat::AssetPackages::Start(op);
    return op;
}

// Stands in for a downloader whose first `failing` files are refused and whose remaining files
// arrive. Both callbacks have to be set before the download ends, as calling an empty
// std::function throws.
class FakeDownloader final : public IHotUpdateDownloader {
public:
    FakeDownloader(int files, int64_t bytes, int failing) : files_(files), bytes_(bytes), failing_(failing) {}
    int TotalDownloadCount() const override { return files_; }
    int64_t TotalDownloadBytes() const override { return bytes_; }
    void OnDownloadError(ErrorCallback c) override { onError_ = std::move(c); }
    void OnDownloadProgress(ProgressCallback c) override { onProgress_ = std::move(c); }
    std::shared_ptr<plat::AsyncOperation> Begin() override {
        class Download final : public ScriptedOp {
        public:
            // The outcome is fixed when the download begins: one failing file is enough to fail
            // the whole operation.
            Download(FakeDownloader* d) : ScriptedOp(3, d->failing_ == 0), d_(d) {}
            // The reports come in one burst on the last update. With 2 files, 10 bytes and 1
            // failing, file 0 gives an error and file 1 gives progress 2 of 2 with 10 * 2 / 2 = 10
            // bytes. The count follows the index, so it includes refused files.
            void Finished() override {
                for (int i = 0; i < d_->files_; ++i) {
                    if (i < d_->failing_) {
                        d_->onError_("file" + std::to_string(i), "refused");
                    } else {
                        d_->onProgress_(d_->files_, i + 1, d_->bytes_, d_->bytes_ * (i + 1) / d_->files_);
                    }
                }
            }
            // A plain pointer, so whoever begins the download must keep the downloader alive until
            // the operation has finished.
            FakeDownloader* d_;
        };
        return Started<Download>(this);
    }

private:
    int files_;
    int64_t bytes_;
    int failing_;
    ErrorCallback onError_;
    ProgressCallback onProgress_;
};

// A package driven by its public fields. A test sets the outcome flags before a step begins, may
// flip them between attempts to let a retry succeed, and reads the call counters to see which
// steps really ran.
class FakePackage final : public IHotUpdatePackage {
public:
    plat::OperationStatus status = plat::OperationStatus::None;
    bool initOk = true, versionOk = true, manifestOk = true;
    int files = 0, failingFiles = 0;
    int64_t bytes = 0;
    int initCalls = 0, versionCalls = 0, manifestCalls = 0, clearCalls = 0;
    std::string manifestVersion;

    plat::OperationStatus InitStatus() const override { return status; }
    std::shared_ptr<plat::AsyncOperation> Initialize() override {
        ++initCalls;
        // The status turns to Processing at once and reaches its final value on the second update,
        // so there is a window in which the package is neither ready nor failed.
        status = plat::OperationStatus::Processing;
        struct Init final : ScriptedOp {
            Init(FakePackage* p) : ScriptedOp(2, p->initOk, "no built package"), p_(p) {}
            void Finished() override {
                p_->status = p_->initOk ? plat::OperationStatus::Succeed : plat::OperationStatus::Failed;
            }
            FakePackage* p_;
        };
        return Started<Init>(this);
    }
    std::shared_ptr<plat::VersionRequest> RequestVersion(bool, int) override {
        ++versionCalls;
        return Started<ScriptedVersion>(versionOk, "2.0.0");
    }
    std::shared_ptr<plat::AsyncOperation> UpdateManifest(const std::string& version, int) override {
        ++manifestCalls;
        // Kept so that a test can check that the version the host answered with is the one asked
        // for in the manifest request.
        manifestVersion = version;
        return Started<ScriptedOp>(4, manifestOk, "manifest refused");
    }
    std::shared_ptr<IHotUpdateDownloader> CreateDownloader(int maxConcurrent, int retries) override {
        // These two checks pin the limits the procedure passes on: ten downloads at a time and
        // three retries.
        EXPECT_EQ(maxConcurrent, 10);
        EXPECT_EQ(retries, 3);
        return std::make_shared<FakeDownloader>(files, bytes, failingFiles);
    }
    std::shared_ptr<plat::AsyncOperation> ClearUnusedCache() override {
        ++clearCalls;
        // It always fails, so a run that clears the cache and still reaches state 9 shows that the
        // failure does not hold the procedure up.
        return Started<ScriptedOp>(1, false, "clearing failed");  // its outcome is ignored
    }
};

// Opens nothing. It notes the requested name and keeps the state callback, so a test can play the
// part of the opened window by calling report.
class Opener final : public IFinishWindowOpener {
public:
    void CreateAndShow(const std::string& name, std::function<void(int)> onStateChanged) override {
        opened.push_back(name);
        report = std::move(onStateChanged);
    }
    std::vector<std::string> opened;
    std::function<void(int)> report;
};

// Records what the procedure announces.
struct Recorder {
    std::vector<int> states;
    std::vector<float> progress;
    std::vector<std::string> events;
    // Declared last and therefore destroyed first, while the vectors its handlers write to still
    // exist. The handlers hold `this`, so a recorder must stay where it was built.
    std::vector<plat::ScopedRegistration> regs;
    Recorder() {
        regs.emplace_back(plat::EventBus::Register<E::StatesChange>(
            [this](const E::StatesChange& e) { states.push_back(static_cast<int>(e.state)); }));
        regs.emplace_back(plat::EventBus::Register<E::ProgressChange>(
            [this](const E::ProgressChange& e) { progress.push_back(e.progress); }));
        regs.emplace_back(plat::EventBus::Register<E::FoundUpdateFiles>([this](const E::FoundUpdateFiles& e) {
            // Events of several types are flattened to short texts in one list, so a single
            // comparison checks their contents and their order. State and progress changes have
            // their own lists, which lets tests wait for the first entry here as the first notable
            // outcome.
            events.push_back("found " + std::to_string(e.TotalCount) + " " +
                             std::to_string(e.TotalSizeBytes));
        }));
        regs.emplace_back(
            plat::EventBus::Register<E::WebFileDownloadFailed>([this](const E::WebFileDownloadFailed& e) {
                events.push_back("failed " + e.FileName + ": " + e.Error);
            }));
        regs.emplace_back(
            plat::EventBus::Register<E::DownloadProgressUpdate>([this](const E::DownloadProgressUpdate& e) {
                events.push_back("progress " + std::to_string(e.CurrentDownloadCount) + "/" +
                                 std::to_string(e.TotalDownloadCount));
            }));
        regs.emplace_back(plat::EventBus::Register<E::UpdateFinish>(
            [this](const E::UpdateFinish&) { events.push_back("finish"); }));
        regs.emplace_back(plat::EventBus::Register<E::InitializeFailed>(
            [this](const E::InitializeFailed&) { events.push_back("init failed"); }));
        regs.emplace_back(plat::EventBus::Register<E::PackageVersionUpdateFailed>(
            [this](const E::PackageVersionUpdateFailed&) { events.push_back("version failed"); }));
        regs.emplace_back(plat::EventBus::Register<E::PatchManifestUpdateFailed>(
            [this](const E::PatchManifestUpdateFailed&) { events.push_back("manifest failed"); }));
    }
};

// Runs the procedure against the scripted package with frames stepped by hand. The recorder
// registers when the fixture is built, before a test calls window.OnCreate, so it also hears the
// first state change.
class HotUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::AssetPackages::ResetForTests();
        plat::Log::SetTerminalEnabled(false);
        // The settings are shared by the whole process. They are reset here and again in TearDown
        // so that values from one test do not leak into the next.
        HotUpdateSettings::Current() = HotUpdateSettings{};
        HotUpdateSettings::Current().packageSource = [this](const std::string& name, plat::PlayMode mode) {
            EXPECT_EQ(name, "DefaultPackage");
            EXPECT_EQ(mode, plat::PlayMode::Host);
            return std::static_pointer_cast<IHotUpdatePackage>(package);
        };
        HotUpdateSettings::Current().playMode = plat::PlayMode::Host;
        window.stateTipMessages = TipTexts();
    }
    void TearDown() override {
        // The manager goes first, before the package and HTTP layers below it are reset. Restoring
        // the settings afterwards drops the packageSource lambda, which holds a pointer to this
        // fixture.
        UpdateManager::Destroy();
        frames.Steps(1);
        plat::AssetPackages::ResetForTests();
        plat::Http::ResetForTests();
        HotUpdateSettings::Current() = HotUpdateSettings{};
        plat::Log::SetTerminalEnabled(true);
    }
    static SerializableDictionary<UpdateState, std::string> TipTexts() {
        SerializableDictionary<UpdateState, std::string> tips;
        // Each text carries its state's number, so "tip5" in the window shows that state 5 is
        // displayed.
        for (int s = 0; s <= 10; ++s) tips[static_cast<UpdateState>(s)] = "tip" + std::to_string(s);
        return tips;
    }
    // One frame: HTTP, the asset-package manager, routines, end of frame. With a real host, frames also take
    // a little wall time so the loopback server can answer.
    void Frame() {
        FrameBegin();
        frames.EndFrame();
    }
    // The first half of a frame, kept apart so that a test can look at things between the routine
    // phase and the end of the frame. Operations are updated before the routines run, so a routine
    // sees a result in the same frame in which it arrived.
    void FrameBegin() {
        if (realHost) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        plat::Http::Poll();
        plat::AssetPackages::Update();
        frames.BeginFrame();
    }
    // Frames until `done` holds (at most `limit`).
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each frame, so nothing runs when it already holds. The
        // closing call tells success from running out of frames, including when the last frame
        // brought the change.
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Declared first, so the frame clock is reset before the other members are built and its
    // clean-up of leftover routines comes after they are gone.
    test::FrameSteps frames;
    bool realHost = false;
    std::shared_ptr<FakePackage> package = std::make_shared<FakePackage>();
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    // Takes the opener in its initialiser, so opener has to stay declared above it.
    UpdateWindowModel window{opener};
    Recorder rec;
    plat::LogCapture log;
};

TEST_F(HotUpdateTest, NothingToDownloadAnnouncesOneTwoFourFiveNineThenOpensTheFinishWindow) {
    window.OnCreate();
    EXPECT_TRUE(window.progressBarSliderActive);
    EXPECT_EQ(window.tipText, "tip0");  // Land, until the operation's first step
    EXPECT_EQ(window.progressBarText, "0%");
    auto op = UpdateManager::Instance().Operation();
    ASSERT_TRUE(op);
    Frame();
    EXPECT_EQ(window.tipText, "tip1");
    // The two halves run in swapped order so that the loop stops right after the routine phase
    // that entered state 9, with the end-of-frame phase still to come. Calling Frame would run
    // past the moment checked below.
    for (int i = 0; i < 600 && (rec.states.empty() || rec.states.back() != 9); ++i) {
        frames.EndFrame();
        FrameBegin();
    }
    // With no files to fetch, state 5 leads straight to 9 and the states 6, 7 and 8 of the
    // download path are skipped.
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2, 4, 5, 9}));
    EXPECT_EQ(window.progressBarText, "0%");
    EXPECT_TRUE(opener->opened.empty());  // the finish comes at the end of the frame that entered 9
    frames.EndFrame();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"Login"});
    Frame();
    EXPECT_TRUE(op->Succeeded());
    EXPECT_FALSE(UpdateManager::HasInstance());  // Finish destroyed the manager
    EXPECT_EQ(package->manifestVersion, "2.0.0");
    EXPECT_TRUE(log.Contains(plat::LogLevel::Info, "Updated package Version : 2.0.0"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Info, "Not found any download files !"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "[Manifest]更新进度"));
    // Clearing the cache belongs to the download path, so it does not run when nothing was
    // downloaded.
    EXPECT_EQ(package->clearCalls, 0);

    EXPECT_FALSE(window.IsDismissed());
    // The update window stays up until the window it opened is visible. State 2 is not enough;
    // WindowStateVisible, which is 4 as the log text shows, dismisses it.
    opener->report(2);
    EXPECT_FALSE(window.IsDismissed());
    opener->report(UpdateWindowModel::WindowStateVisible);
    EXPECT_TRUE(window.IsDismissed());
    EXPECT_TRUE(log.Contains("Window:Login State 4"));

    // Once done, user events change nothing.
    U::UserTryInitialize::SendEventMessage();
    RunFrames(5);
    EXPECT_EQ(rec.states.back(), 9);
    EXPECT_EQ(package->initCalls, 1);
}

TEST_F(HotUpdateTest, FilesWaitingRestInStateFiveAtZeroUntilTheUserStartsTheDownload) {
    package->files = 3;
    package->bytes = 3000;
    window.OnCreate();
    ASSERT_TRUE(RunUntil([&] { return !rec.events.empty(); }));
    // The extra frames show that the procedure really waits for the user: the state list stays at
    // 5 and no further event arrives.
    RunFrames(20);
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(rec.events, std::vector<std::string>{"found 3 3000"});
    EXPECT_FLOAT_EQ(window.ViewModel()->ProgressBar.Progress(), 0);
    EXPECT_EQ(window.progressBarText, "0%");
    EXPECT_EQ(window.tipText, "tip5");
    EXPECT_TRUE(log.Contains("Found total 3 files that need download ！"));
    EXPECT_TRUE(log.Contains("磁盘空间足够！"));

    // This is the user's consent to download, and it takes the procedure from state 5 to 6. The
    // remaining states then follow without further input.
    U::UserBeginDownloadWebFiles::SendEventMessage();
    ASSERT_TRUE(RunUntil([&] { return !opener->opened.empty(); }));
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9}));
    // One progress report per file and then the finish event. An error entry or a change in the
    // order would break the comparison.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"found 3 3000", "progress 1/3", "progress 2/3",
                                                    "progress 3/3", "finish"}));
    // Cleared once, although the scripted clearing reports a failure.
    EXPECT_EQ(package->clearCalls, 1);
}

TEST_F(HotUpdateTest, FailedDownloadReportsEachFileAndStays) {
    package->files = 2;
    package->bytes = 10;
    package->failingFiles = 1;
    window.OnCreate();
    ASSERT_TRUE(RunUntil([&] { return !rec.events.empty(); }));
    U::UserBeginDownloadWebFiles::SendEventMessage();
    // The scripted download ends after 3 updates, so 60 frames leave ample time for a wrong move
    // to state 7 or to the finish window.
    RunFrames(60);
    EXPECT_EQ(rec.states.back(), 6);
    // File 0 is refused and file 1 still arrives, so one failure does not hide the reports for the
    // other files. "progress 2/2" comes from the fake counting by index and does not mean that
    // both files succeeded.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"found 2 10", "failed file0: refused", "progress 2/2"}));
    EXPECT_TRUE(opener->opened.empty());
}

TEST_F(HotUpdateTest, VersionRetryAfterAFailedManifestRunsTwoThenFour) {
    package->manifestOk = false;
    window.OnCreate();
    ASSERT_TRUE(RunUntil([&] { return !rec.events.empty(); }));
    // Gives the procedure time to move on by mistake after the failure; the state list must still
    // end at 4.
    RunFrames(10);
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(rec.events, std::vector<std::string>{"manifest failed"});
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "Update Package Manifest Fail. manifest refused"));
    // The texts are copied now because the retry below will overwrite them. They are checked at
    // the end to show what the window displayed while it was stuck.
    std::string tip = window.tipText;
    std::string percent = window.progressBarText;

    package->manifestOk = true;
    // The retry goes back to the version request and not just to the manifest, so both calls are
    // made twice and the states 2 and 4 appear again.
    U::UserTryUpdatePackageVersion::SendEventMessage();
    ASSERT_TRUE(RunUntil([&] { return !opener->opened.empty(); }));
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2, 4, 2, 4, 5, 9}));
    EXPECT_EQ(package->versionCalls, 2);
    EXPECT_EQ(package->manifestCalls, 2);
    EXPECT_EQ(tip, "tip4");
    EXPECT_FALSE(percent.empty());
}

TEST_F(HotUpdateTest, FailedInitialisationWarnsAndStaysThenAUserRetryInitialisesAgain) {
    package->initOk = false;
    window.OnCreate();
    ASSERT_TRUE(RunUntil([&] { return !rec.events.empty(); }));
    RunFrames(5);
    // State 2 is missing: a failed initialisation keeps the procedure in the first node until the
    // user acts.
    EXPECT_EQ(rec.states, std::vector<int>{1});
    EXPECT_EQ(rec.events, std::vector<std::string>{"init failed"});
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "no built package"));

    // The package failed earlier: the retry initialises it again instead of moving on.
    package->initOk = true;
    U::UserTryInitialize::SendEventMessage();
    ASSERT_TRUE(RunUntil([&] { return !opener->opened.empty(); }));
    EXPECT_EQ(package->initCalls, 2);
    // State 1 is announced twice because the retry enters the same node again. From there the run
    // is the ordinary one with nothing to download.
    EXPECT_EQ(rec.states, (std::vector<int>{1, 1, 2, 4, 5, 9}));
}

TEST_F(HotUpdateTest, VersionFailureLogsAndStays) {
    package->versionOk = false;
    window.OnCreate();
    ASSERT_TRUE(RunUntil([&] { return !rec.events.empty(); }));
    RunFrames(5);
    // The procedure stops in state 2 and never asks for a manifest, since it has no version to ask
    // for.
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2}));
    EXPECT_EQ(rec.events, std::vector<std::string>{"version failed"});
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "Update Package Version Fail. host unreachable"));
}

// The initialisation goes on running after its node was left. If that node still reacted to the
// result, it would push the procedure to state 2 on top of the node now active.
TEST_F(HotUpdateTest, LeftNodeStopsItsWorkSoOnlyTheCurrentNodeActs) {
    window.OnCreate();
    Frame();  // the operation starts and initialises the package
    // Jump to the downloader step while the initialisation is still pending.
    U::UserTryDownloadWebFiles::SendEventMessage();
    ASSERT_TRUE(RunUntil([&] { return !opener->opened.empty(); }));
    RunFrames(10);
    // State 2 does not appear between 1 and 5, and no version was requested, so the late
    // initialisation result had no effect.
    EXPECT_EQ(rec.states, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(package->versionCalls, 0);
}

// Both view models are built on the same window, but the manager keeps the first one. A second
// registration would handle every state change twice.
TEST_F(HotUpdateTest, SecondInitializeNeitherRegistersAgainNorReplacesTheViewModel) {
    UpdateViewModel first(&window);
    UpdateViewModel second(&window);
    EXPECT_EQ(UpdateManager::Instance().ViewModel(), &first);
    EXPECT_EQ(plat::EventBus::HandlerCount<E::StatesChange>(), 2u);  // the recorder's and the manager's
    // Sent through the event bus, as the procedure does it. The change must reach the manager and
    // the first view model, while the second keeps its starting value Land.
    E::StatesChange::SendEventMessage(UpdateState::ClearCache);
    EXPECT_EQ(first.UpdateState(), UpdateState::ClearCache);
    EXPECT_EQ(second.UpdateState(), UpdateState::Land);
    EXPECT_EQ(UpdateManager::Instance().UpdateState, UpdateState::ClearCache);
}

TEST_F(HotUpdateTest, WindowBindingsFollowTheViewModel) {
    UpdateViewModel vm(&window);
    int changes = 0;
    // The comparison yields 0 or 1, so this counts notifications for "Progress" and ignores those
    // for other properties.
    vm.ProgressBar.AddPropertyChanged([&](const std::string& p) { changes += p == "Progress"; });
    vm.ProgressBar.SetProgress(0.5f);
    vm.ProgressBar.SetProgress(0.5f);  // equal: no notification
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vm.GetTipMessage(UpdateState::DownloadFiles), "tip6");
    // A state without a text gives an empty string and an error in the log, so an incomplete table
    // shows a blank tip instead of stopping the update.
    window.stateTipMessages.erase(UpdateState::DownloadFiles);
    EXPECT_EQ(vm.GetTipMessage(UpdateState::DownloadFiles), "");
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "no tip text for state 6"));
}

// ---- one run against a real package on a loopback host -------------------------------------------------

using test::LoopbackHost;

// Both addresses lead to the same host, so a download that falls back meets the same file again
// and a corrupted one cannot be rescued by the second address.
class Remote final : public plat::IRemoteServices {
public:
    explicit Remote(std::string base) : base_(std::move(base)) {}
    std::string MainUrl(const std::string& file) const override { return base_ + file; }
    std::string FallbackUrl(const std::string& file) const override { return base_ + file; }

private:
    std::string base_;
};

// An ofstream does not create folders, so the parents are made first. The stream is a temporary
// that closes at the end of the statement, so the content is on disk before a scan or copy reads
// it.
void Write(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as they are,
// which matters because their hashes are compared with the manifest.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class HotUpdateLoopbackTest : public HotUpdateTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it installs the scripted package source, which is
        // then replaced below.
        HotUpdateTest::SetUp();
        // Built in: version 1. The host: version 2 with one file changed and one added.
        for (const char* root : {"v1", "v2"}) {
            // "hello v1" and "hello v2" have the same length, so the change in Readme.txt cannot
            // be noticed by size. The sheet is identical in both versions and must not be
            // downloaded.
            Write(dir.Path() / root / "Assets/Game/Text/Readme.txt", std::string("hello ") + root);
            Write(dir.Path() / root / "Assets/Game/Sheets/Config_TbItem.json", R"([{"Id":1}])");
        }
        Write(dir.Path() / "v2/Assets/Game/Text/New.txt", "brand new");
        // The folder is scanned first and the manifest is then written into the copy, so the
        // manifest does not list itself.
        auto v1 = plat::ScanPackageFolder(dir.Path() / "v1", "DefaultPackage", "1.0.0");
        std::filesystem::copy(dir.Path() / "v1", dir.Path() / "built",
                              std::filesystem::copy_options::recursive);
        Write(dir.Path() / "built/manifest.json", v1.ToText());
        auto v2 = plat::ScanPackageFolder(dir.Path() / "v2", "DefaultPackage", "2.0.0");
        // The line break at the end is deliberate: the version has to come out as "2.0.0" without
        // it.
        host.Serve("version.txt", "2.0.0\n");
        host.Serve("manifest.json", v2.ToText());
        for (const char* f : {"Assets/Game/Text/Readme.txt", "Assets/Game/Text/New.txt",
                              "Assets/Game/Sheets/Config_TbItem.json"})
            host.Serve(f, Read(dir.Path() / "v2" / f));

        // From here on each frame sleeps for a millisecond, giving the server time to answer.
        realHost = true;
        HotUpdateSettings& s = HotUpdateSettings::Current();
        s.packageSource = nullptr;  // the real asset-package manager
        s.initParameters.root = dir.Path() / "built";
        s.initParameters.cacheRoot = dir.Path() / "cache";
        s.initParameters.remoteServices = std::make_shared<Remote>(host.Base());
        s.persistentDataPath = dir.Path();
    }
    std::shared_ptr<plat::AssetPackage> Package() {
        return plat::AssetPackages::FindPackage("DefaultPackage");
    }

    test::TempDir dir;
    LoopbackHost host;
};

TEST_F(HotUpdateLoopbackTest, DownloadsCheckedFilesAndFinishes) {
    window.OnCreate();
    // The limit is higher than the default because real requests need many frames. On failure the
    // states reached so far are printed, which tells in which step the run got stuck.
    ASSERT_TRUE(RunUntil([&] { return !rec.events.empty(); }, 3000)) << ::testing::PrintToString(rec.states);
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(rec.events.front().rfind("found 2 ", 0), 0u);  // Readme.txt changed, New.txt added
    U::UserBeginDownloadWebFiles::SendEventMessage();
    ASSERT_TRUE(RunUntil([&] { return !opener->opened.empty(); }, 3000))
        << ::testing::PrintToString(rec.events);
    EXPECT_EQ(rec.states, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9}));
    // The package started from the built-in 1.0.0, so this shows that the downloaded manifest is
    // the one in use.
    EXPECT_EQ(Package()->Version(), "2.0.0");
    // New.txt exists in version 2 alone, so loading it proves that the downloaded copy is found
    // and not a built-in one.
    auto doc = Package()->Load("Assets/Game/Text/New.txt");
    ASSERT_TRUE(doc);
}

TEST_F(HotUpdateLoopbackTest, CorruptedFileIsRefusedAndTheProcedureStaysInTheDownload) {
    // Replaces the body after the manifest was built from the real file. "brand new" and
    // "tampered!" both have 9 bytes, so a length check passes and the sha256 check has to catch
    // it.
    host.Serve("Assets/Game/Text/New.txt", "tampered!");  // same length as the manifest says, other bytes
    window.OnCreate();
    ASSERT_TRUE(RunUntil([&] { return !rec.events.empty(); }, 3000));
    U::UserBeginDownloadWebFiles::SendEventMessage();
    // Waits for a failure event and not just for the first event, since "found" is already in the
    // list and progress for the other file may come in between.
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::any_of(rec.events.begin(), rec.events.end(),
                               [](const std::string& e) { return e.rfind("failed", 0) == 0; });
        },
        3000));
    RunFrames(30);
    EXPECT_EQ(rec.states.back(), 6);
    EXPECT_TRUE(opener->opened.empty());
    bool refused = false;
    for (const auto& e : rec.events)
        refused |=
            e.find("Assets/Game/Text/New.txt") != std::string::npos && e.find("sha256") != std::string::npos;
    EXPECT_TRUE(refused) << ::testing::PrintToString(rec.events);
    // Nothing unchecked reached the cache.
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir.Path() / "cache")) {
        // The walk covers the whole cache folder whatever the files are called, so it would also
        // find the bad bytes under a temporary name.
        if (f.is_regular_file()) {
            EXPECT_NE(Read(f.path()), "tampered!");
        }
    }
}

}  // namespace
}  // namespace ore
