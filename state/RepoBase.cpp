/*
 * Loads, saves and sets aside the text of each repository, while derived classes supply the
 * content through virtual calls. Live repositories register themselves in one list, which a single
 * lifecycle listener walks to store what is pending. Sync decides between loading, saving and
 * waiting from the last cache time, the change count and the pending flag; loading and saving both
 * restart the time and clear the flag.
 */
#include "state/RepoBase.hpp"

#include <algorithm>
#include <vector>

#include "framework/core/TimeExtensions.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/JsonDepth.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/prefs/Prefs.hpp"
#include "state/RecordJson.hpp"
#include "state/RepoClock.hpp"

namespace ore {

namespace {
std::vector<RepoBase*>& Live() {
    static std::vector<RepoBase*> live;
    return live;
}
// The shared listener's id; a negative value means none is installed.
int& HookId() {
    static int id = -1;
    return id;
}
}  // namespace

RepoBase::RepoBase(std::string key) : key_(std::move(key)) {
    Live().push_back(this);
    InstallLifecycleSave();
}

RepoBase::~RepoBase() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void RepoBase::SavePendingAll() {
    // Iterates over a copy, so a repository constructed or destroyed during a save does not
    // invalidate the loop's iterators.
    std::vector<RepoBase*> live = Live();
    for (RepoBase* repo : live) {
        if (repo->HasPendingChanges()) repo->SavePersistent();
    }
}

void RepoBase::InstallLifecycleSave() {
    if (HookId() >= 0) return;
    HookId() = plat::FrameHooks::AddLifecycleListener([](plat::LifecycleEvent event) {
        if (event == plat::LifecycleEvent::FocusLost || event == plat::LifecycleEvent::Pause ||
            event == plat::LifecycleEvent::Quit) {
            SavePendingAll();
        }
    });
}

void RepoBase::ResetForTests() {
    if (HookId() >= 0) plat::FrameHooks::Remove(HookId());
    HookId() = -1;
}

void RepoBase::Sync() {
    if (lastCacheTime_ < 0) {
        LoadPersistent();
        return;
    }
    if (ForceSaved()) {
        SavePersistent();
        return;
    }
    const float t = RepoClock::Now();
    // Waits only while both limits hold. With a save at 20 s and an interval of 10, a change at 30
    // s still waits and one at 31 s does not; reaching CachedCount ends the wait earlier.
    if (t - lastCacheTime_ <= CacheInterval() && alterCount_ < CachedCount()) return;
    // Leaves the cache time alone when nothing is pending, so after a long idle spell the second
    // Sync in Change stores the new change at once.
    if (!updatedSinceLastCache_) return;
    SavePersistent();
}

void RepoBase::LoadPersistent() {
    // Set before reading, so even a refused text counts as loaded and Sync does not load again.
    lastCacheTime_ = RepoClock::Now();
    updatedSinceLastCache_ = false;
    if (plat::Prefs::HasKey(key_) && !plat::Prefs::HoldsString(key_)) {
        DiscardCorrupt(plat::Prefs::GetAnyAsText(key_).value_or(""), "the stored value is not a text");
        return;
    }
    const std::string text = plat::Prefs::GetString(key_);
    try {
        // Runs ahead of the parse, so a text nested too deeply is set aside by the same catch.
        plat::CheckJsonDepth(text);
        DeserializeContent(text);
    } catch (const std::exception& e) {
        DiscardCorrupt(text, e.what());
        return;
    }
    CheckLoaded();
}

void RepoBase::CheckLoaded() {
    if (!HasInit()) return;  // nothing stored (a first start, or a text already kept aside)
    // Only a refusal of the content itself is corruption; a failure to check it (no design tables) is not.
    try {
        ValidateContent();
    } catch (const StoredRecordError& e) {
        DiscardCorrupt(plat::Prefs::GetString(key_), e.what());
    }
}

// The backup is written before the entry is deleted, so the text is always under at least one key.
// Deleting the entry makes HasInit false, which lets InitIfNeeded seed again, and ClearContent
// drops whatever was already read.
void RepoBase::DiscardCorrupt(const std::string& text, const std::string& what) {
    const std::string stem = key_ + ".corrupt." + std::to_string(TimeExtensions::Now());
    std::string backup = stem;
    for (int n = 2; plat::Prefs::HasKey(backup); ++n) backup = stem + "-" + std::to_string(n);
    plat::Prefs::SetString(backup, text);
    plat::Prefs::DeleteKey(key_);
    plat::Log::Error("[Repo] {}: the stored text is corrupt ({}); kept as {}, starting from the seed", key_,
                     what, backup);
    ClearContent();
}

// Writes whether or not a change is pending, and is the only place that restarts the change count;
// a load leaves it.
void RepoBase::SavePersistent() {
    alterCount_ = 0;
    lastCacheTime_ = RepoClock::Now();
    updatedSinceLastCache_ = false;
    plat::Prefs::SetString(key_, SerializeContent());
}

bool RepoBase::HasInit() const {
    return plat::Prefs::HasKey(key_);
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::RepoBase::ResetForTests);
}  // namespace
