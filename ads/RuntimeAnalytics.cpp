/*
 * Builds the game's analytics events and keeps the play-time counters. NewRaw makes an event by
 * name, NewCommon adds the shared player parameters, and the Check methods append their own and
 * send. A failure while building yields an inert event, so callers can chain Add and Send without
 * testing. FixedUpdate gathers time and runs Loop about once a second, which updates the counters
 * in CommonRepo and reports online minutes.
 */
#include "ads/RuntimeAnalytics.hpp"

#include <fmt/format.h>

#include <cmath>

#include "ads/AttributionEvtParams.hpp"
#include "ads/AttributionTrackInit.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"

namespace ore {

namespace P = AttributionEvtParams;

namespace {
std::string Bool(bool value) {
    return value ? "True" : "False";
}
// Floors first because the format alone rounds: 59.9 gives "59" and not "60".
std::string Whole(double value) {
    return fmt::format("{:.0f}", std::floor(value));
}
}  // namespace

// The pointers are not owned, so the models have to outlive their use here or be replaced by
// another Bind. A null one makes NewCommon ask RuntimeApp for the model.
void RuntimeAnalytics::Bind(HomeModel* home, CurrencyModel* currency) {
    m_HomeModel = home;
    m_CurrencyModel = currency;
}

// Instance() makes the sink if there is none, but Compose throws until the sink has loaded its
// settings, so an event raised before that is logged and lost.
AttributionComposeObject RuntimeAnalytics::NewRaw(const std::string& eventName) {
    try {
        return AttributionTrackInit::Instance().Compose(eventName);
    } catch (const std::exception& e) {
        plat::Log::Error("[Analytics] event {} is not sent: {}", eventName, e.what());
        return AttributionComposeObject::Inert(eventName);
    }
}

AttributionComposeObject RuntimeAnalytics::NewCommon(const std::string& eventName) {
    AttributionComposeObject event = NewRaw(eventName);
    // An inert event would ignore the parameters, so the models need not be looked up.
    if (event.IsInert()) return event;
    try {
        HomeModel& home = m_HomeModel ? *m_HomeModel : RuntimeApp::Instance().GetModel<HomeModel>();
        CurrencyModel& currency =
            m_CurrencyModel ? *m_CurrencyModel : RuntimeApp::Instance().GetModel<CurrencyModel>();
        // Gems as single precision, rounded half to even (the default rounding mode); written without a cast
        // so any size stays defined.
        const float gems = currency.Gems().Value().ToFloat();
        event.Add(P::Version, CommonRepo::Version())
            .Add(P::InstallVersion, CommonRepo::InstallVersion())
            .Add(P::DeviceId, CommonRepo::DeviceId())
            .Add(P::TotalGameLength, Whole(CommonRepo::TotalGameLength()))
            .Add(P::TotalLoginTimes, std::to_string(CommonRepo::TotalLoginTimes()))
            .Add(P::PlayerUuid, CommonRepo::PlayerUuid())
            .Add(P::Gems,
                 std::isfinite(gems) ? fmt::format("{:.0f}", std::nearbyint(gems)) : std::string("0"))
            .Add(P::LoginGameLength, Whole(CommonRepo::LoginGameLength()))
            .Add(P::CurrentLevel, std::to_string(home.CurrentLv.Value() + 1))
            .Add(P::CurrentChapter, std::to_string(home.CurrentChapter.Value() + 1))
            .Add(P::GameLanguage, CommonRepo::GameLanguage())
            .Add(P::RegistrationTime, std::to_string(CommonRepo::RegistrationTime()));
    } catch (const std::exception& e) {
        // The partly filled event is dropped whole, so none goes out with some of the shared
        // parameters missing.
        plat::Log::Error("[Analytics] event {} is not sent: {}", eventName, e.what());
        return AttributionComposeObject::Inert(eventName);
    }
    return event;
}

// Launch steps use NewRaw: they carry no player parameters and do not need the models to exist
// yet.
void RuntimeAnalytics::CheckLaunchSplash() {
    NewRaw(kSplashEnd).Send();
}

void RuntimeAnalytics::CheckLaunchLoading() {
    // Counts a login, so call it once per launch; events built by NewCommon afterwards report the
    // raised number.
    CommonRepo::Instance().SetValue(CommonRepo::Keys::TotalLoginTimes, CommonRepo::TotalLoginTimes() + 1);
    NewRaw("ad_loading").Send();
}

void RuntimeAnalytics::CheckLaunchMainInterface() {
    NewRaw("ad_maininterface").Send();
}
void RuntimeAnalytics::CheckLaunchAdDisplay() {
    NewRaw("ad_ADdisplay").Send();
}
void RuntimeAnalytics::CheckLaunchAdCompletion() {
    NewRaw("ad_ADcompletion").Send();
}

void RuntimeAnalytics::CheckOnline(int days, int minutes) {
    NewCommon("pelvon_online_min")
        .Add(P::LoginDays, std::to_string(days))
        .Add(P::LoginMinutes, std::to_string(minutes))
        .Send();
}

void RuntimeAnalytics::CheckSummon(int summonCount) {
    NewCommon("pelvon_summon_times").Add(P::SummonTimes, std::to_string(summonCount)).Send();
}

// Adds 2 where the completion adds 1: index 4 gives "6" here and "5" there.
void RuntimeAnalytics::CheckNextLevelStart(int levelIndex) {
    NewCommon("pelvon_pass_level")
        .Add(P::NextLevel, std::to_string(levelIndex + 2))
        .Add(P::PassStatus, "START")
        .Send();
}

void RuntimeAnalytics::CheckNextLevelComplete(int levelIndex) {
    NewCommon("pelvon_pass_level")
        .Add(P::NextLevel, std::to_string(levelIndex + 1))
        .Add(P::PassStatus, "COMPLETE")
        .Send();
}

void RuntimeAnalytics::CheckGuideStart(const std::string& groupId, int stepIndex) {
    NewCommon("pelvon_tutorial_level")
        .Add(P::GuideGroup, groupId)
        .Add(P::GuideId, fmt::format("{},START", stepIndex))
        .Send();
}

void RuntimeAnalytics::CheckGuideComplete(const std::string& groupId, int stepIndex) {
    NewCommon("pelvon_tutorial_level")
        .Add(P::GuideGroup, groupId)
        .Add(P::GuideId, fmt::format("{},COMPLETE", stepIndex))
        .Send();
}

// An offer without a loaded ad is reported, but sends no ad display step.
void RuntimeAnalytics::CheckRVImpression(const std::string& placement, bool isLoaded) {
    NewCommon("pelvon_rv_impression").Add(P::AdUnit, placement).Add(P::IsLoaded, Bool(isLoaded)).Send();
    if (isLoaded) CheckLaunchAdDisplay();
}

void RuntimeAnalytics::CheckRVClick(const std::string& placement) {
    NewCommon("pelvon_rv_click").Add(P::AdUnit, placement).Send();
}

// A failed ad stops after the first event; a rewarded one goes on to the total and the launch
// completion step.
void RuntimeAnalytics::CheckRVRewarded(const std::string& placement, bool isRewarded) {
    NewCommon("pelvon_rv_rewarded").Add(P::AdUnit, placement).Add(P::IsRewarded, Bool(isRewarded)).Send();
    if (isRewarded) {
        CheckRVTotal(placement);
        CheckLaunchAdCompletion();
    }
}

void RuntimeAnalytics::CheckRVTotal(const std::string& placement) {
    NewCommon("pelvon_rv_total").Add(P::AdUnit, placement).Send();
}

// Steps are summed until a second has passed. At 0.02 s a step, Loop runs about once in 50 steps
// and gets the real sum, so the excess over one second is not lost.
void RuntimeAnalytics::FixedUpdate() {
    m_DeltaTime += plat::Time::fixedDeltaTime();
    if (m_DeltaTime < 1.0f) return;
    try {
        Loop(m_DeltaTime);
    } catch (const std::exception& e) {
        plat::Log::Error("打点循环异常: {}|{}", e.what(), "");
    }
    // Reset even when Loop threw, so it is tried again after another second and not on the next
    // step.
    m_DeltaTime = 0;
}

void RuntimeAnalytics::Loop(float dt) {
    CommonRepo& repo = CommonRepo::Instance();
    repo.SetValue(CommonRepo::Keys::TotalGameLength, CommonRepo::TotalGameLength() + dt);
    const int64_t day = CommonRepo::DaySinceRegistration();
    // A later day restarts the online counters before they are read below. A day number that goes
    // backwards leaves them alone.
    if (CommonRepo::LastOnlineDays() < day) {
        repo.SetValue(CommonRepo::Keys::LastOnlineDays, static_cast<int32_t>(day));
        repo.SetValue(CommonRepo::Keys::OnlineLength, 0.0f);
        repo.SetValue(CommonRepo::Keys::OnlineLengthMinutes, int32_t{0});
    }
    const int32_t reported = CommonRepo::OnlineLengthMinutes();
    const float before = CommonRepo::OnlineLength();
    repo.SetValue(CommonRepo::Keys::OnlineLength, before + dt);
    // Minutes come from the length before dt is added. With 59.5 stored and dt 1.0 the result is 0
    // and 60.5 is stored; the next pass starts from 60.5 and gives 1.
    const int32_t minutes = static_cast<int32_t>(std::floor(before / 60.0f));
    if (minutes > reported) {
        // Storing the minute first keeps it from being reported again on the next pass, and the
        // report reads the stored values back.
        repo.SetValue(CommonRepo::Keys::OnlineLengthMinutes, minutes);
        CheckOnline(CommonRepo::LastOnlineDays(), CommonRepo::OnlineLengthMinutes());
    }
    // Saved once a pass, after the counters have been brought up to date together.
    repo.Save();
}

}  // namespace ore
