#pragma once
// RuntimeAnalytics: the game's analytics, sent through the attribution sink. Raw events carry no parameters;
// gameplay events ("pelvon_...") carry the common block (Version, InstallVersion, DeviceId, TotalGameLength,
// TotalLoginTimes, PlayerUuid, Gems, LoginGameLength, CurrentLevel, CurrentChapter, GameLanguage,
// RegistrationTime, read afresh each time) and then their own parameters, all as text (numbers as plain
// integers, booleans as "True"/"False"). An event that cannot be composed (a name missing from the
// attribution settings, the sink not started) is logged and dropped: reporting never throws into play. Once
// per second of physics steps the loop adds to the total play time, counts the online minutes of the
// registration day (restarting at a new day) and reports each new whole minute; CommonRepo is saved each
// pass. The architecture's component singleton; main thread only.
#include <string>

#include "ads/AttributionComposeObject.hpp"
#include "platform/arch/ArchComponentSingleton.hpp"

namespace ore {

class HomeModel;
class CurrencyModel;

class RuntimeAnalytics : public plat::ArchComponentSingleton<RuntimeAnalytics> {
public:
    static constexpr const char* kSplashEnd = "ad_splashend";

    // The models the common block reads (RuntimeApp's when not bound).
    void Bind(HomeModel* home, CurrencyModel* currency);

    AttributionComposeObject NewRaw(const std::string& eventName);
    AttributionComposeObject NewCommon(const std::string& eventName);

    void CheckLaunchSplash();
    void CheckLaunchLoading();
    void CheckLaunchMainInterface();
    void CheckLaunchAdDisplay();
    void CheckLaunchAdCompletion();
    void CheckOnline(int days, int minutes);
    void CheckSummon(int summonCount);
    void CheckNextLevelStart(int levelIndex);
    void CheckNextLevelComplete(int levelIndex);
    void CheckGuideStart(const std::string& groupId, int stepIndex);
    void CheckGuideComplete(const std::string& groupId, int stepIndex);
    void CheckRVImpression(const std::string& placement, bool isLoaded);
    void CheckRVClick(const std::string& placement);
    void CheckRVRewarded(const std::string& placement, bool isRewarded);
    void CheckRVTotal(const std::string& placement);

    void Loop(float dt);

protected:
    void FixedUpdate() override;

private:
    float m_DeltaTime = 0;
    HomeModel* m_HomeModel = nullptr;
    CurrencyModel* m_CurrencyModel = nullptr;
};

}  // namespace ore
