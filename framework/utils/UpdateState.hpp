#pragma once
// The states the update window shows, in the order the procedure passes them.
namespace ore {

enum class UpdateState {
    Land = 0,
    InitializePackage = 1,
    UpdatePackageVersion = 2,
    UpdatePackageVersionFail = 3,
    UpdatePackageManifest = 4,
    CreateDownloader = 5,
    DownloadFiles = 6,
    DownloadOver = 7,
    ClearCache = 8,
    UpdateDone = 9,
    UpdateFinish = 10,
};

}  // namespace ore
