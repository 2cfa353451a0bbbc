/*
 * Runs the hot update as a chain of coroutine nodes that pass data through the machine's
 * blackboard. The constructor stores the package there, the version node adds the version that the
 * manifest node reads, and the downloader node adds the downloader that the download node uses.
 * Each node picks its successor with ChangeState, while user events can switch nodes from outside
 * at the same time. For that reason a routine compares its epoch with the machine's after a wait
 * and before acting further. OnUpdate drives the machine and watches for UpdateDone to complete
 * the operation.
 */
#include "framework/utils/UpdateOperation.hpp"

#include <filesystem>

#include "framework/utils/AssetPackageUpdateSource.hpp"
#include "framework/utils/HotUpdateSettings.hpp"
#include "framework/utils/UpdateEventDefine.hpp"
#include "framework/utils/UpdateManager.hpp"
#include "framework/utils/WaitForEndOfFrameAwaiter.hpp"
#include "framework/utils/WaitForSecondsRealtimeExtensions.hpp"
#include "platform/core/Awaiters.hpp"
#include "platform/core/Log.hpp"

namespace ore {
namespace {

using Events = UpdateEventDefine;

constexpr float kShortPause = 0.01f;

// Base of the eight nodes: keeps the machine, runs its work as a routine owned by the operation, and lets the
// routine ask whether its node is still the current one.
class UpdateNode : public IStateNode {
public:
    // All nodes share the operation's handle, so their routines belong to the operation and not to
    // the single node.
    explicit UpdateNode(plat::Handle owner) : owner_(owner) {}
    void OnCreate(StateMachine& machine) override { machine_ = &machine; }
    void OnEnter() override {
        // Must be in force while Routine is called, since it names the owner for the coroutine
        // started on the next line.
        plat::ScopedRoutineOwner scope(owner_);
        routine_ = Routine(machine_->Epoch());
    }
    void OnUpdate() override {}
    void OnExit() override {}

protected:
    virtual plat::Task<> Routine(uint64_t epoch) = 0;
    // The epoch is taken on entry and passed by value, so a suspended routine can tell that the
    // machine has moved on. Without this check, a late routine could call ChangeState and pull the
    // machine away from the node a user event chose.
    bool Current(uint64_t epoch) const { return machine_->Epoch() == epoch; }
    // Reads a blackboard value by its exact stored type. A missing key or another type yields a
    // default T, such as an empty string or a null shared_ptr, so a caller that can run before the
    // value is written has to test for that.
    template <typename T>
    T Get(const std::string& key) const {
        const std::any& v = machine_->GetBlackboardValue(key);
        const T* p = std::any_cast<T>(&v);
        return p ? *p : T{};
    }
    StateMachine* machine_ = nullptr;

private:
    plat::Handle owner_;
    plat::Task<> routine_;
};

// Uses the configured packageSource if there is one, otherwise builds an AssetPackageUpdateSource.
// It returns the interface pointer in both cases, which is the exact type the nodes ask for when
// they read "Package".
std::shared_ptr<IHotUpdatePackage> PackageFor(const std::string& name, plat::PlayMode mode) {
    HotUpdateSettings& s = HotUpdateSettings::Current();
    if (s.packageSource) return s.packageSource(name, mode);
    // A copy, so that setting the play mode for this package leaves the shared settings unchanged.
    plat::PackageInitParameters params = s.initParameters;
    params.playMode = mode;
    return std::make_shared<AssetPackageUpdateSource>(name, std::move(params));
}

// Every node looks the package up through the blackboard's name and mode, so they all see the same one.
class InitializePackage final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::InitializePackage);
        auto package = Get<std::shared_ptr<IHotUpdatePackage>>("Package");
        // A package that is initialising is waited for; one that failed earlier is initialised again.
        if (package->InitStatus() != plat::OperationStatus::Succeed) {
            auto init = package->Initialize();
            co_await plat::WaitFor(init);
            if (!Current(epoch)) co_return;
            if (!init->Succeeded()) {
                plat::Log::Warning(init->Error());
                Events::InitializeFailed::SendEventMessage();
                co_return;
            }
        }
        machine_->ChangeState("UpdatePackageVersion");
    }
};

// Asks for the package version and publishes it. On failure it ends without changing state, so
// UserTryUpdatePackageVersion can enter it again.
class UpdatePackageVersion final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::UpdatePackageVersion);
        co_await WaitForSecondsRealtime{kShortPause};
        if (!Current(epoch)) co_return;
        auto request = Get<std::shared_ptr<IHotUpdatePackage>>("Package")->RequestVersion(true, 60);
        co_await plat::WaitFor(request);
        if (!Current(epoch)) co_return;
        if (!request->Succeeded()) {
            plat::Log::Error("Update Package Version Fail. {}", request->Error());
            Events::PackageVersionUpdateFailed::SendEventMessage();
            co_return;
        }
        Events::ProgressChange::SendEventMessage(1);
        co_await WaitForSecondsRealtime{kShortPause};
        if (!Current(epoch)) co_return;
        std::string version = request->Version();
        plat::Log::Info("Updated package Version : " + version);
        // Instance would create a manager if none existed, so HasInstance is asked first; the
        // operation can also run without one.
        if (UpdateManager::HasInstance()) UpdateManager::Instance().PackageVersion = version;
        // Has to be stored before the state changes, because the manifest node reads it to know
        // which version to fetch.
        machine_->SetBlackboardValue("PackageVersion", version);
        machine_->ChangeState("UpdatePackageManifest");
    }
};

class UpdatePackageManifest final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::UpdatePackageManifest);
        Events::ProgressChange::SendEventMessage(0);
        co_await WaitForSecondsRealtime{kShortPause};
        if (!Current(epoch)) co_return;
        auto update = Get<std::shared_ptr<IHotUpdatePackage>>("Package")->UpdateManifest(
            Get<std::string>("PackageVersion"), 60);
        // Polled once per frame instead of awaited, so that intermediate progress reaches the
        // window. A request that is already done skips the loop.
        while (!update->IsDone()) {
            plat::Log::Warning("[Manifest]更新进度{}, {}", update->Progress(),
                               plat::OperationStatusName(update->Status()));
            Events::ProgressChange::SendEventMessage(update->Progress());
            co_await WaitForEndOfFrame{};
            if (!Current(epoch)) co_return;
        }
        if (!update->Succeeded()) {
            plat::Log::Error("Update Package Manifest Fail. {}", update->Error());
            Events::PatchManifestUpdateFailed::SendEventMessage();
            co_return;
        }
        Events::ProgressChange::SendEventMessage(1);
        co_await WaitForSecondsRealtime{kShortPause};
        if (!Current(epoch)) co_return;
        machine_->ChangeState("CreatePackageDownloader");
    }
};

class CreatePackageDownloader final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::CreateDownloader);
        Events::ProgressChange::SendEventMessage(0);
        co_await WaitForSecondsRealtime{kShortPause};
        if (!Current(epoch)) co_return;
        auto downloader = Get<std::shared_ptr<IHotUpdatePackage>>("Package")->CreateDownloader(10, 3);
        // Stored before the count is examined, so the download node can find it when a later user
        // event enters that node.
        machine_->SetBlackboardValue("Downloader", downloader);
        // With nothing to download the machine jumps straight to UpdateDone, leaving out both
        // DownloadPackageOver and ClearPackageCache.
        if (downloader->TotalDownloadCount() == 0) {
            plat::Log::Info("Not found any download files !");
            Events::ProgressChange::SendEventMessage(1);
            co_await WaitForSecondsRealtime{kShortPause};
            if (!Current(epoch)) co_return;
            machine_->ChangeState("UpdateDone");
            co_return;
        }
        int count = downloader->TotalDownloadCount();
        int64_t bytes = downloader->TotalDownloadBytes();
        plat::Log::Info("Found total {} files that need download ！", count);
        std::error_code ec;
        // The error_code overload reports a failed query through ec, where the other overload
        // would throw inside the coroutine.
        auto space = std::filesystem::space(HotUpdateSettings::Current().persistentDataPath, ec);
        // Only reported: the download is the user's decision (a user event starts it).
        if (!ec && space.available < static_cast<uintmax_t>(bytes)) {
            plat::Log::Warning("磁盘空间不足！");
        } else {
            plat::Log::Info("磁盘空间足够！");
        }
        // The routine ends here without a ChangeState: the machine stays in this node until
        // UserBeginDownloadWebFiles moves it on.
        Events::FoundUpdateFiles::SendEventMessage(count, bytes);
    }
};

class DownloadPackageFiles final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::DownloadFiles);
        Events::ProgressChange::SendEventMessage(0);
        auto downloader = Get<std::shared_ptr<IHotUpdateDownloader>>("Downloader");
        // A user event can enter this node from any state, even before CreatePackageDownloader has
        // run, and Get then returns null. The node stays current, and UserTryDownloadWebFiles can
        // still lead to a downloader.
        if (!downloader) {
            plat::Log::Error("Download requested before a downloader was created");
            co_return;
        }
        // Both callbacks are set before Begin so that no early report is missed. They capture
        // nothing and only forward to the bus, so they do not depend on this node being alive or
        // current.
        downloader->OnDownloadError([](const std::string& file, const std::string& error) {
            Events::WebFileDownloadFailed::SendEventMessage(file, error);
        });
        downloader->OnDownloadProgress([](int total, int current, int64_t totalBytes, int64_t currentBytes) {
            Events::DownloadProgressUpdate::SendEventMessage(total, current, totalBytes, currentBytes);
        });
        auto download = downloader->Begin();
        co_await plat::WaitFor(download);
        if (!Current(epoch)) co_return;
        // A failed download leaves the machine here. File errors have gone out through the
        // callback, and a user event decides whether to begin again or create a new downloader.
        if (download->Succeeded()) machine_->ChangeState("DownloadPackageOver");
    }
};

class DownloadPackageOver final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::DownloadOver);
        Events::ProgressChange::SendEventMessage(0);
        Events::ProgressChange::SendEventMessage(1);
        // Keeps the finished download on show for half a second before the cache step replaces it.
        co_await WaitForSecondsRealtime{0.5f};
        if (!Current(epoch)) co_return;
        machine_->ChangeState("ClearPackageCache");
    }
};

// Runs after a download has completed. Its result is not examined, so a failed cleanup does not
// hold up the update.
class ClearPackageCache final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::ClearCache);
        Events::ProgressChange::SendEventMessage(0);
        auto clear = Get<std::shared_ptr<IHotUpdatePackage>>("Package")->ClearUnusedCache();
        co_await plat::WaitFor(clear);  // whatever the outcome
        if (!Current(epoch)) co_return;
        Events::ProgressChange::SendEventMessage(1);
        machine_->ChangeState("UpdateDone");
    }
};

class UpdateDone final : public UpdateNode {
public:
    using UpdateNode::UpdateNode;

private:
    plat::Task<> Routine(uint64_t epoch) override {
        Events::StatesChange::SendEventMessage(UpdateState::UpdateDone);
        Events::ProgressChange::SendEventMessage(0);
        co_await WaitForEndOfFrame{};
        if (!Current(epoch)) co_return;
        // Comes last because handling it can destroy the manager, whose node holds a reference to
        // this operation.
        Events::UpdateFinish::SendEventMessage();
    }
};

// Builds a listener that switches the machine to a fixed node when an E arrives. It keeps a
// reference to the machine and the bare node pointer, so the machine must outlive its use and the
// name must be a string that stays valid, such as the literals passed below.
template <typename E>
plat::Registration MoveOn(StateMachine& machine, const char* node) {
    return plat::EventBus::Register<E>([&machine, node](const E&) { machine.ChangeState(node); });
}

}  // namespace

// One settings object, built on first use and handed out by mutable reference, so a change is seen
// by code that reads it later.
HotUpdateSettings& HotUpdateSettings::Current() {
    static HotUpdateSettings settings;
    return settings;
}

// Prepares everything but starts nothing: the first node is entered in OnStart.
UpdateOperation::UpdateOperation(const std::string& packageName, plat::PlayMode playMode)
    : routineOwner_(plat::Handle::Acquire(this)) {
    using U = UserEventDefine;
    _eventGroup.emplace_back(MoveOn<U::UserTryInitialize>(_machine, "InitializePackage"));
    _eventGroup.emplace_back(MoveOn<U::UserTryUpdatePackageVersion>(_machine, "UpdatePackageVersion"));
    _eventGroup.emplace_back(MoveOn<U::UserTryUpdatePatchManifest>(_machine, "UpdatePackageManifest"));
    _eventGroup.emplace_back(MoveOn<U::UserTryDownloadWebFiles>(_machine, "CreatePackageDownloader"));
    _eventGroup.emplace_back(MoveOn<U::UserBeginDownloadWebFiles>(_machine, "DownloadPackageFiles"));

    _machine.AddNode("InitializePackage", std::make_unique<InitializePackage>(routineOwner_));
    _machine.AddNode("UpdatePackageVersion", std::make_unique<UpdatePackageVersion>(routineOwner_));
    _machine.AddNode("UpdatePackageManifest", std::make_unique<UpdatePackageManifest>(routineOwner_));
    _machine.AddNode("CreatePackageDownloader", std::make_unique<CreatePackageDownloader>(routineOwner_));
    _machine.AddNode("DownloadPackageFiles", std::make_unique<DownloadPackageFiles>(routineOwner_));
    _machine.AddNode("DownloadPackageOver", std::make_unique<DownloadPackageOver>(routineOwner_));
    _machine.AddNode("ClearPackageCache", std::make_unique<ClearPackageCache>(routineOwner_));
    _machine.AddNode("UpdateDone", std::make_unique<UpdateDone>(routineOwner_));
    _machine.SetBlackboardValue("PackageName", packageName);
    _machine.SetBlackboardValue("PlayMode", playMode);
    // Created once per operation, so a retried step works on the same package object as the steps
    // before it.
    _machine.SetBlackboardValue("Package", PackageFor(packageName, playMode));
}

UpdateOperation::~UpdateOperation() {
    // Gives up the handle the node routines were started under, so they no longer have a live
    // owner once the operation is gone.
    routineOwner_.Release();
}

void UpdateOperation::OnStart() {
    // OnUpdate ignores calls in any other step, so this is what lets the machine be driven.
    _steps = ESteps::Update;
    _machine.Run("InitializePackage");
}

void UpdateOperation::OnUpdate(const plat::OperationSlice&) {
    if (_steps != ESteps::Update) return;
    _machine.Update();
    // Tested after the machine's update, and by node name, so success does not wait for the
    // UpdateDone routine to send its finish event.
    if (_machine.CurrentNode() == "UpdateDone") {
        // Dropped before success is declared, so a late user event cannot pull a completed
        // procedure back into an earlier node.
        RemoveUserListeners();
        Succeed();
        // Makes later calls return at the top, so Succeed is reached only once.
        _steps = ESteps::Done;
    }
}

}  // namespace ore
