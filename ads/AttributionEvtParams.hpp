/*
 * Fixes the parameter keys that RuntimeAnalytics puts on its events. The same strings go to the
 * attribution SDK and into the game's own JSON records, so changing one changes the data that
 * readers of either receive.
 */
#pragma once
// The parameter names of the game's analytics events (each equal to its own name) and the launch step names.
namespace ore::AttributionEvtParams {

inline constexpr const char* Version = "Version";
inline constexpr const char* DeviceId = "DeviceId";
inline constexpr const char* TotalGameLength = "TotalGameLength";
inline constexpr const char* TotalLoginTimes = "TotalLoginTimes";
inline constexpr const char* PlayerUuid = "PlayerUuid";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* LoginGameLength = "LoginGameLength";
// Level and chapter are sent counting from one: stored index 0 goes out as "1".
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* CurrentChapter = "CurrentChapter";
inline constexpr const char* GameLanguage = "GameLanguage";
inline constexpr const char* InstallVersion = "InstallVersion";
inline constexpr const char* RegistrationTime = "RegistrationTime";
// Holds the stored day number since registration, not a count of days played.
inline constexpr const char* LoginDays = "LoginDays";
inline constexpr const char* LoginMinutes = "LoginMinutes";
inline constexpr const char* GuideGroup = "GuideGroup";
// Step and phase in one value, such as "3,START".
inline constexpr const char* GuideId = "GuideId";
inline constexpr const char* SummonTimes = "SummonTimes";
// For index 4 a start sends "6" and a completion sends "5".
inline constexpr const char* NextLevel = "NextLevel";
inline constexpr const char* PassStatus = "PassStatus";
inline constexpr const char* AdUnit = "AdUnit";
inline constexpr const char* IsLoaded = "IsLoaded";
inline constexpr const char* IsRewarded = "IsRewarded";
inline constexpr const char* LoadingEnd = "LoadingEnd";
inline constexpr const char* MainInterface = "MainInterface";
inline constexpr const char* GuideInit = "GuideInit";
inline constexpr const char* AdUser = "AdUser";

}  // namespace ore::AttributionEvtParams
