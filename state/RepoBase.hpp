#pragma once
// The storage and write-back machinery every repository shares. A repository keeps its whole content in
// memory for the life of the process and stores it as one JSON text in the preferences store, under its class
// name.
//
// Write-back (Sync):
//   1. never loaded (lastCacheTime < 0): load, and stop;
//   2. ForceSaved: save, and stop;
//   3. more than CacheInterval seconds of the repository clock since the last load or save (or CachedCount
//   changes
//      made since the last save), with a change pending: save.
// A change runs Sync, applies itself, marks the repository changed, and runs Sync again; so a change made
// more than 10 s after the last save with nothing pending is stored at once, and one made while earlier
// changes are pending stores those and waits. Save stores at once. Reads never write.
//
// Besides that rule, every live repository with pending changes is saved when the program loses focus, pauses
// or quits (the preferences store then commits durably).
//
// A stored text that cannot be played from is never lost and never blocks the game: a text that does not
// parse, is nested past the JSON bound, holds a value of the wrong kind or out of its field's range, a value
// that is not text at all, or content the repository refuses (ValidateContent). It is copied to a backup key
// of its own,
// "{Key}.corrupt.{unix seconds}" (then "...-2", "...-3" within one second), one error naming the repository
// and the field is logged, the entry is dropped, and the repository starts empty and is seeded as on a first
// start; later changes are saved as usual. Main thread only.
#include <cstdint>
#include <limits>
#include <string>

namespace ore {

class RepoBase {
public:
    virtual ~RepoBase();
    RepoBase(const RepoBase&) = delete;
    RepoBase& operator=(const RepoBase&) = delete;

    // The preferences key: the class name of the concrete repository.
    const std::string& Key() const { return key_; }
    // Stores the content at once.
    void Save() { SavePersistent(); }
    // True while a change waits to be stored.
    bool HasPendingChanges() const { return updatedSinceLastCache_; }

    virtual float CacheInterval() const { return 10.0f; }
    virtual int32_t CachedCount() const { return std::numeric_limits<int32_t>::max(); }
    virtual bool ForceSaved() const { return false; }

    // Saves every live repository that has pending changes (focus loss, pause, quit).
    static void SavePendingAll();
    // Hooks SavePendingAll to focus loss, pause and quit (idempotent; each repository installs it).
    static void InstallLifecycleSave();
    static void ResetForTests();

protected:
    explicit RepoBase(std::string key);

    // Seeds defaults; called by reads while the store has no entry for the repository.
    virtual void OnInit() {}
    // The content as its stored text.
    virtual std::string SerializeContent() const = 0;
    // Replaces the content with what the text holds ("" = empty content); throws on a text it cannot read.
    virtual void DeserializeContent(const std::string& text) = 0;
    virtual void ClearContent() = 0;
    // Checks content just read from the store; throws StoredRecordError, naming the field, when the game
    // cannot start from it (any other exception passes through, and the content stays as read).
    virtual void ValidateContent() {}
    // Runs ValidateContent over what was loaded and keeps a refused text aside. Every load runs it; the bases
    // load in their constructors, before an override exists, so a repository that overrides ValidateContent
    // calls CheckLoaded at the end of its own constructor.
    void CheckLoaded();

    void Sync();
    void LoadPersistent();
    void SavePersistent();
    // The store has an entry under the repository's key (asked of the store on every call).
    bool HasInit() const;
    void InitIfNeeded() {
        if (!HasInit()) OnInit();
    }

    // The changing rule around `apply` (which may throw: then nothing is marked).
    template <typename F>
    void Change(F&& apply) {
        Sync();
        apply();
        updatedSinceLastCache_ = true;
        ++alterCount_;
        Sync();
    }

    float lastCacheTime() const { return lastCacheTime_; }
    int32_t alterCount() const { return alterCount_; }

private:
    // Keeps `text` under a fresh backup key, logs `what`, drops the entry and clears the content.
    void DiscardCorrupt(const std::string& text, const std::string& what);

    std::string key_;
    float lastCacheTime_ = -1.0f;
    int32_t alterCount_ = 0;
    bool updatedSinceLastCache_ = false;
};

}  // namespace ore
