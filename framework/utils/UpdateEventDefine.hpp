/*
 * Pairs each message type with its own sender: a static SendEventMessage builds the record and
 * hands it to the bus, where the type itself tells listeners what happened. Traffic runs in two
 * directions. The UpdateEventDefine records go out from the procedure's nodes to whoever shows
 * progress, while the UserEventDefine ones come back in and are turned into state changes by
 * UpdateOperation.
 */
#pragma once
// What the hot-update procedure reports, as records on the typed event bus (each SendEventMessage sends one),
// and the user events that move a running procedure to a state whatever state it is in.
#include <cstdint>
#include <string>

#include "framework/utils/UpdateState.hpp"
#include "platform/arch/EventBus.hpp"

namespace ore {

struct UpdateEventDefine {
    struct StatesChange {
        UpdateState state;
        static void SendEventMessage(UpdateState state) { plat::EventBus::Send(StatesChange{state}); }
    };
    struct ProgressChange {
        // A fraction: steps send 0 when they begin and 1 when they end, and the manifest step
        // sends values in between.
        float progress;
        static void SendEventMessage(float progress) { plat::EventBus::Send(ProgressChange{progress}); }
    };
    // Sent last, from the UpdateDone node; handling it tears down the UpdateManager, so senders
    // should do nothing after it.
    struct UpdateFinish {
        static void SendEventMessage() { plat::EventBus::Send(UpdateFinish{}); }
    };
    struct InitializeFailed {
        static void SendEventMessage() { plat::EventBus::Send(InitializeFailed{}); }
    };
    struct PackageVersionUpdateFailed {
        static void SendEventMessage() { plat::EventBus::Send(PackageVersionUpdateFailed{}); }
    };
    struct PatchManifestUpdateFailed {
        static void SendEventMessage() { plat::EventBus::Send(PatchManifestUpdateFailed{}); }
    };
    // Sent when at least one file is waiting; the procedure then rests until
    // UserBeginDownloadWebFiles arrives.
    struct FoundUpdateFiles {
        int TotalCount;
        int64_t TotalSizeBytes;
        static void SendEventMessage(int totalCount, int64_t totalSizeBytes) {
            plat::EventBus::Send(FoundUpdateFiles{totalCount, totalSizeBytes});
        }
    };
    struct DownloadProgressUpdate {
        int TotalDownloadCount;
        int CurrentDownloadCount;
        int64_t TotalDownloadSizeBytes;
        int64_t CurrentDownloadSizeBytes;
        static void SendEventMessage(int total, int current, int64_t totalBytes, int64_t currentBytes) {
            plat::EventBus::Send(DownloadProgressUpdate{total, current, totalBytes, currentBytes});
        }
    };
    struct WebFileDownloadFailed {
        std::string FileName;
        std::string Error;
        static void SendEventMessage(std::string fileName, std::string error) {
            plat::EventBus::Send(WebFileDownloadFailed{std::move(fileName), std::move(error)});
        }
    };
    struct PatchStatesChange {
        std::string Tips;
        static void SendEventMessage(std::string tips) {
            plat::EventBus::Send(PatchStatesChange{std::move(tips)});
        }
    };
};

struct UserEventDefine {
    struct UserTryInitialize {
        static void SendEventMessage() { plat::EventBus::Send(UserTryInitialize{}); }
    };
    struct UserTryUpdatePackageVersion {
        static void SendEventMessage() { plat::EventBus::Send(UserTryUpdatePackageVersion{}); }
    };
    struct UserTryUpdatePatchManifest {
        static void SendEventMessage() { plat::EventBus::Send(UserTryUpdatePatchManifest{}); }
    };
    // Leads to the node that creates the downloader, not to the download itself;
    // UserBeginDownloadWebFiles starts that.
    struct UserTryDownloadWebFiles {
        static void SendEventMessage() { plat::EventBus::Send(UserTryDownloadWebFiles{}); }
    };
    struct UserBeginDownloadWebFiles {
        static void SendEventMessage() { plat::EventBus::Send(UserBeginDownloadWebFiles{}); }
    };
};

}  // namespace ore
