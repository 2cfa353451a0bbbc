/*
 * Seeds, checks and reads the player-wide values on top of the JSON repository. The constructor
 * checks the loaded content first and then refreshes the version, while OnInit fills in the
 * missing keys when a read finds no entry. The static getters go through the shared instance and
 * name both the type and the fallback of their key, so the type used in OnInit, in ValidateContent
 * and in the getter has to agree.
 */
#include "state/CommonRepo.hpp"

#include <cmath>
#include <string_view>

#include "framework/core/GT.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "state/AppFacts.hpp"
#include "state/RecordJson.hpp"

namespace ore {

CommonRepo::CommonRepo() : BaseJsonRepo("CommonRepo") {
    // Called in this constructor because only now do virtual calls reach the overrides of this
    // class.
    CheckLoaded();
    // An installed game brings "Version" to the version it runs; a first start seeds it on the first read.
    if (HasInit()) {
        const std::string running = AppFacts::Version();
        // Uses the member GetValue, since the static Version() would ask for Instance() while this
        // object is still being constructed. An unchanged version writes nothing.
        if (GetValue<std::string>(Keys::Version, "") != running) {
            SetValue(Keys::Version, running);
            Save();
        }
    }
}

void CommonRepo::OnInit() {
    auto seed = [this](const char* key, auto value) {
        // ContainsWOInit is needed here: Contains would call InitIfNeeded from inside the seeding.
        // The type of the argument decides the JSON kind stored, hence int32_t{0} and 0.0f.
        if (!ContainsWOInit(key)) SetValue(key, std::move(value));
    };
    seed(Keys::LastServerTime, TimeExtensions::Now());
    seed(Keys::IsAdsFree, false);
    seed(Keys::IsPiggyGemsBuy, false);
    // Both version keys start equal; later starts change only Version, in the constructor.
    seed(Keys::InstallVersion, AppFacts::Version());
    seed(Keys::Version, AppFacts::Version());
    seed(Keys::TotalGameLength, 0.0f);
    seed(Keys::TotalLoginTimes, int32_t{0});
    // The argument is evaluated even when the key exists; the new id is then discarded and the
    // stored one stays.
    seed(Keys::PlayerUuid, AppFacts::NewUuid());
    // Taken from GT::Now, the same clock TimeSinceRegistration and DaySinceRegistration subtract
    // it from.
    seed(Keys::RegistrationTime, GT::Now());
    seed(Keys::LastOnlineDays, int32_t{0});
    seed(Keys::OnlineLength, 0.0f);
    seed(Keys::OnlineLengthMinutes, int32_t{0});
    seed(Keys::SettingsSoundOn, true);
    seed(Keys::SettingsVibrationOn, true);
    Save();
}

void CommonRepo::ValidateContent() {
    // Each fixed key read as its property reads it, by the rules of a record field: a value of another kind
    // or out of its range is corruption, never a value narrowed or defaulted in silence.
    auto check = [this](const char* key, auto typed) {
        const nlohmann::json* value = Find(key);
        // An absent key is valid, because some keys are never seeded and their getters supply a
        // default.
        if (value == nullptr) return;
        try {
            // The result goes into a local copy and is dropped; only whether the read throws
            // matters.
            detail::ReadValue(*value, typed);
        } catch (const std::exception& e) {
            // The key is put in front so that the error tells which value failed.
            throw StoredRecordError(std::string(key) + ": " + e.what());
        }
    };
    // These loops together cover the 19 keys, each with the type its getter asks for. A new key
    // needs an entry here as well, or a wrong kind of value would pass unchecked.
    for (const char* key : {Keys::LastServerTime, Keys::RegistrationTime}) check(key, int64_t{});
    for (const char* key : {Keys::TotalLoginTimes, Keys::OnlineLengthMinutes, Keys::LastOnlineDays})
        check(key, int32_t{});
    for (const char* key : {Keys::TotalGameLength, Keys::OnlineLength}) check(key, float{});
    for (const char* key : {Keys::IsAdsFree, Keys::IsPiggyGemsBuy, Keys::IsLevelGiftBuy,
                            Keys::IsDoubleProfitCard, Keys::SettingsSoundOn, Keys::SettingsVibrationOn})
        check(key, bool{});
    for (const char* key : {Keys::Version, Keys::InstallVersion, Keys::PlayerUuid, Keys::StoreUrl,
                            Keys::PrivacyPolicyUrl, Keys::AccountUrl})
        check(key, std::string{});
}

// SetValue asks this after the change is made and calls SavePersistent when it returns true.
// Comparing a std::string with the key constants compares the text, not the pointers.
bool CommonRepo::SaveAtOnce(const std::string& key) const {
    return key == Keys::IsAdsFree || key == Keys::IsPiggyGemsBuy || key == Keys::IsLevelGiftBuy ||
           key == Keys::IsDoubleProfitCard;
}

// Falls back to the current time, so without a stored value each call may give a different result.
int64_t CommonRepo::LastServerTime() {
    return Instance().GetValue<int64_t>(Keys::LastServerTime, TimeExtensions::Now());
}
bool CommonRepo::IsAdsFree() {
    return Instance().GetValue<bool>(Keys::IsAdsFree, false);
}
bool CommonRepo::IsPiggyGemsBuy() {
    return Instance().GetValue<bool>(Keys::IsPiggyGemsBuy, false);
}
// This key is not seeded, so it reads false until something sets it.
bool CommonRepo::IsLevelGiftBuy() {
    return Instance().GetValue<bool>(Keys::IsLevelGiftBuy, false);
}
bool CommonRepo::IsDoubleProfitCard() {
    return Instance().GetValue<bool>(Keys::IsDoubleProfitCard, false);
}
std::string CommonRepo::Version() {
    return Instance().GetValue<std::string>(Keys::Version, "");
}
std::string CommonRepo::InstallVersion() {
    return Instance().GetValue<std::string>(Keys::InstallVersion, "");
}
float CommonRepo::TotalGameLength() {
    return Instance().GetValue<float>(Keys::TotalGameLength, 0.0f);
}
int32_t CommonRepo::TotalLoginTimes() {
    return Instance().GetValue<int32_t>(Keys::TotalLoginTimes, 0);
}
std::string CommonRepo::PlayerUuid() {
    return Instance().GetValue<std::string>(Keys::PlayerUuid, "");
}
int64_t CommonRepo::RegistrationTime() {
    return Instance().GetValue<int64_t>(Keys::RegistrationTime, 0);
}
float CommonRepo::OnlineLength() {
    return Instance().GetValue<float>(Keys::OnlineLength, 0.0f);
}
int32_t CommonRepo::OnlineLengthMinutes() {
    return Instance().GetValue<int32_t>(Keys::OnlineLengthMinutes, 0);
}
int32_t CommonRepo::LastOnlineDays() {
    return Instance().GetValue<int32_t>(Keys::LastOnlineDays, 0);
}
// The fallback is true, matching the seed, so sound stays on when the key is missing.
bool CommonRepo::SettingsSoundOn() {
    return Instance().GetValue<bool>(Keys::SettingsSoundOn, true);
}
bool CommonRepo::SettingsVibrationOn() {
    return Instance().GetValue<bool>(Keys::SettingsVibrationOn, true);
}
// The three address keys are not seeded either and read as empty text until written.
std::string CommonRepo::StoreUrl() {
    return Instance().GetValue<std::string>(Keys::StoreUrl, "");
}
std::string CommonRepo::PrivacyPolicyUrl() {
    return Instance().GetValue<std::string>(Keys::PrivacyPolicyUrl, "");
}
std::string CommonRepo::AccountUrl() {
    return Instance().GetValue<std::string>(Keys::AccountUrl, "");
}

// From here on the values are computed at each call; the first four come straight from AppFacts.
std::string CommonRepo::PackageName() {
    return AppFacts::ApplicationId();
}
std::string CommonRepo::DeviceId() {
    return AppFacts::DeviceId();
}
std::string CommonRepo::GameLanguage() {
    return AppFacts::SystemLanguage();
}
float CommonRepo::LoginGameLength() {
    return AppFacts::RealtimeSinceStartup();
}
// Without a stored registration time the getter gives 0, and the result is then the current time
// itself.
int64_t CommonRepo::TimeSinceRegistration() {
    return GT::Now() - RegistrationTime();
}
int64_t CommonRepo::DaySinceRegistration() {
    const float seconds = static_cast<float>(GT::Now() - RegistrationTime());
    // Counts full spans of 86400 seconds, not calendar days: 86399 gives 0 and 86400 gives 1.
    // Floor rounds down below zero too, so a clock one hour before registration gives -1, where a
    // plain cast would give 0.
    return static_cast<int64_t>(std::floor(seconds / 86400.0f));
}

}  // namespace ore
