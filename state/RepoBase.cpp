#include "state/RepoBase.hpp"

#include <algorithm>
#include <vector>

#include "framework/core/TimeExtensions.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "state/RepoClock.hpp"

namespace ore {

namespace {
std::vector<RepoBase*>& Live() {
    static std::vector<RepoBase*> live;
    return live;
}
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
    if (t - lastCacheTime_ <= CacheInterval() && alterCount_ < CachedCount()) return;
    if (!updatedSinceLastCache_) return;
    SavePersistent();
}

void RepoBase::LoadPersistent() {
    lastCacheTime_ = RepoClock::Now();
    updatedSinceLastCache_ = false;
    const std::string text = plat::Prefs::GetString(key_);
    try {
        DeserializeContent(text);
    } catch (const std::exception& e) {
        const std::string backup = key_ + ".corrupt." + std::to_string(TimeExtensions::Now());
        plat::Prefs::SetString(backup, text);
        plat::Prefs::DeleteKey(key_);
        plat::Log::Error("[Repo] {}: the stored text is corrupt ({}); kept as {}, starting empty", key_, e.what(), backup);
        ClearContent();
    }
}

void RepoBase::SavePersistent() {
    alterCount_ = 0;
    lastCacheTime_ = RepoClock::Now();
    updatedSinceLastCache_ = false;
    plat::Prefs::SetString(key_, SerializeContent());
}

bool RepoBase::HasInit() const { return plat::Prefs::HasKey(key_); }

}  // namespace ore
