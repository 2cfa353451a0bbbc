/*
 * Keeps the package registry, the default package and the list of running operations in one
 * process-wide State. Start queues an operation and makes sure the end-of-frame hook exists;
 * Update then steps a priority-sorted copy of the list until the time slice is spent and sweeps
 * out whatever has finished. Nothing here takes a lock, so calls must stay on one thread.
 */
#include "platform/assets/AssetPackages.hpp"

#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/PackageManifest.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Log.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>
#include "platform/core/TestResets.hpp"

namespace plat {

namespace {

int64_t SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Running {
    std::shared_ptr<AsyncOperation> operation;
    uint64_t order;
};

struct State {
    std::chrono::microseconds slice{30'000};
    std::function<int64_t()> clock = SteadyMicros;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<AssetPackage>, std::less<>> packages;
    std::shared_ptr<AssetPackage> defaultPackage;
    std::vector<Running> running;
    uint64_t nextOrder = 0;
};

State& S() {
    static State state;
    return state;
}

// The frame loop drives running operations once per frame, from the first operation started on.
int gFrameHook = 0;

// Zero means that no hook is registered, so repeated starts add only one.
void EnsureFrameHook() {
    if (gFrameHook == 0) gFrameHook = FrameHooks::AddEndOfFrame([] { AssetPackages::Update(); });
}

}  // namespace

void AssetPackages::SetFrameSlice(std::chrono::microseconds slice) {
    S().slice = slice;
}
std::chrono::microseconds AssetPackages::FrameSlice() {
    return S().slice;
}
void AssetPackages::SetSliceClock(std::function<int64_t()> nowMicroseconds) {
    S().clock = nowMicroseconds ? std::move(nowMicroseconds) : SteadyMicros;
}

std::shared_ptr<AssetPackage> AssetPackages::CreatePackage(const std::string& name) {
    if (!IsValidPackageName(name)) throw std::invalid_argument("not a valid package name: \"" + name + "\"");
    if (S().packages.count(name)) throw std::invalid_argument("the package \"" + name + "\" already exists");
    // The constructor is private to this friend class, which rules out make_shared.
    auto package = std::shared_ptr<AssetPackage>(new AssetPackage(name));
    S().packages.emplace(name, package);
    return package;
}

std::shared_ptr<AssetPackage> AssetPackages::FindPackage(std::string_view name) {
    auto it = S().packages.find(name);
    if (it == S().packages.end()) {
        Log::Error("[Assets] no package named \"{}\"", name);
        return nullptr;
    }
    return it->second;
}

bool AssetPackages::HasPackage(std::string_view name) {
    return S().packages.find(name) != S().packages.end();
}

void AssetPackages::SetDefaultPackage(std::shared_ptr<AssetPackage> package) {
    S().defaultPackage = std::move(package);
}
std::shared_ptr<AssetPackage> AssetPackages::DefaultPackage() {
    return S().defaultPackage;
}

// Null, already started and finished operations are ignored. The flags are set before the pointer
// is moved into the list, since it is empty afterwards.
void AssetPackages::Start(std::shared_ptr<AsyncOperation> operation) {
    if (!operation || operation->started_ || operation->IsDone()) return;
    operation->started_ = true;
    operation->status_ = OperationStatus::Processing;
    S().running.push_back({std::move(operation), S().nextOrder++});
    EnsureFrameHook();
}

void AssetPackages::Update() {
    auto& s = S();
    if (s.running.empty()) return;
    // Operations started while this runs (by callbacks) wait for the next frame.
    std::vector<Running> batch = s.running;
    // New entries are appended, so a stable sort keeps start order among equals: A, B and C
    // started with priorities 0, 5 and 0 run as B, A, C.
    std::stable_sort(batch.begin(), batch.end(), [](const Running& a, const Running& b) {
        return a.operation->Priority() > b.operation->Priority();
    });
    OperationSlice slice(s.clock, s.clock() + s.slice.count());
    for (const auto& item : batch) {
        AsyncOperation& op = *item.operation;
        // An entry can be done already, for example aborted since the last frame or by an earlier
        // entry in this batch.
        if (!op.IsDone()) {
            try {
                if (!op.startRan_) {
                    op.startRan_ = true;
                    op.OnStart();
                }
                if (!op.IsDone()) op.OnUpdate(slice);
            } catch (const std::exception& e) {
                // An exception ends only the operation that threw; if it had already finished,
                // Fail leaves its status alone.
                op.Fail(e.what());
            }
        }
        // Tested after the step, so the first entry is handled even with a zero slice. Entries not
        // reached stay queued, but the next frame sorts afresh and higher priorities go first
        // again.
        if (slice.Expired()) break;
    }
    std::erase_if(s.running, [](const Running& r) { return r.operation->IsDone(); });
}

size_t AssetPackages::RunningCount() {
    // Aborted operations stay in the list until an Update sweeps them, so they are filtered out
    // here.
    return static_cast<size_t>(std::count_if(S().running.begin(), S().running.end(),
                                             [](const Running& r) { return !r.operation->IsDone(); }));
}

// Dropped operations are not finished, so their callbacks do not run. Clearing the hook id lets
// the next Start register again.
void AssetPackages::ResetForTests() {
    S() = State{};
    if (gFrameHook) FrameHooks::Remove(gFrameHook);
    gFrameHook = 0;
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::AssetPackages::ResetForTests);
}  // namespace
