#pragma once
// Player-wide values under 19 fixed keys (stored under "CommonRepo"). The first read on a store without an
// entry seeds 14 keys and saves at once; the other five exist only once written, and their properties give
// defaults meanwhile. "Version" is brought to the running version at every start; "InstallVersion" keeps the
// version of the first start. The four paid flags ("IsAdsFree", "IsPiggyGemsBuy", "IsLevelGiftBuy",
// "IsDoubleProfitCard") are stored at once when set; every other change follows the deferred write-back of
// its base. The static properties read the process-wide instance. Main thread only.
#include <cstdint>
#include <string>

#include "state/BaseJsonRepo.hpp"
#include "state/RepoSingleton.hpp"

namespace ore {

class CommonRepo final : public BaseJsonRepo {
    ORE_REPO_SINGLETON(CommonRepo)

public:
    struct Keys {
        static constexpr const char* LastServerTime = "LastServerTime";
        static constexpr const char* IsAdsFree = "IsAdsFree";
        static constexpr const char* IsPiggyGemsBuy = "IsPiggyGemsBuy";
        static constexpr const char* IsLevelGiftBuy = "IsLevelGiftBuy";
        static constexpr const char* IsDoubleProfitCard = "IsDoubleProfitCard";
        static constexpr const char* Version = "Version";
        static constexpr const char* InstallVersion = "InstallVersion";
        static constexpr const char* TotalGameLength = "TotalGameLength";
        static constexpr const char* TotalLoginTimes = "TotalLoginTimes";
        static constexpr const char* PlayerUuid = "PlayerUuid";
        static constexpr const char* RegistrationTime = "RegistrationTime";
        static constexpr const char* OnlineLength = "OnlineLength";
        static constexpr const char* OnlineLengthMinutes = "OnlineLengthMinutes";
        static constexpr const char* LastOnlineDays = "LastOnlineDays";
        static constexpr const char* SettingsSoundOn = "SettingsSoundOn";
        static constexpr const char* SettingsVibrationOn = "SettingsVibrationOn";
        static constexpr const char* StoreUrl = "StoreUrl";
        static constexpr const char* PrivacyPolicyUrl = "PrivacyPolicyUrl";
        static constexpr const char* AccountUrl = "AccountUrl";
    };

    // Stored values (defaults when absent).
    static int64_t LastServerTime();
    static bool IsAdsFree();
    static bool IsPiggyGemsBuy();
    static bool IsLevelGiftBuy();
    static bool IsDoubleProfitCard();
    static std::string Version();
    static std::string InstallVersion();
    static float TotalGameLength();
    static int32_t TotalLoginTimes();
    static std::string PlayerUuid();
    static int64_t RegistrationTime();
    static float OnlineLength();
    static int32_t OnlineLengthMinutes();
    static int32_t LastOnlineDays();
    static bool SettingsSoundOn();
    static bool SettingsVibrationOn();
    static std::string StoreUrl();
    static std::string PrivacyPolicyUrl();
    static std::string AccountUrl();

    // Computed, never stored.
    static std::string PackageName();
    static std::string DeviceId();
    static std::string GameLanguage();
    static float LoginGameLength();
    static int64_t TimeSinceRegistration();
    static int64_t DaySinceRegistration();

protected:
    void OnInit() override;
    // Every fixed key holds a value of its property's kind and range (else the record is corrupt: RepoBase).
    void ValidateContent() override;
    bool SaveAtOnce(const std::string& key) const override;

private:
    CommonRepo();
};

}  // namespace ore
