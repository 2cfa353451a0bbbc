/*
 * Fills the common block of a server request from CommonRepo and the main saved run, overwriting
 * what the fields held before.
 */
#include "net/models/BaseServerRM.hpp"

#include "state/CommonRepo.hpp"
#include "state/DictRepositories.hpp"

namespace ore::net {

void StampFingerprints(CommonRMRequestData& data) {
    const InGameData main = InGameRepo::Main();
    data.deviceUniqueIdentifier = CommonRepo::DeviceId();
    data.packageName = CommonRepo::PackageName();
    data.version = CommonRepo::Version();
    data.installVersion = CommonRepo::InstallVersion();
    data.gameLanguage = CommonRepo::GameLanguage();
    // Saved counts start at 0: a saved chapter 0 and level 4 go out as 1 and 5.
    data.chapter = main.CurrentChapter + 1;
    data.level = main.CurrentLv + 1;
    data.registrationTime = CommonRepo::RegistrationTime();
    data.timeSinceRegistration = CommonRepo::TimeSinceRegistration();
    data.totalGameLength = CommonRepo::TotalGameLength();
}

}  // namespace ore::net
