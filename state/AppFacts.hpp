#pragma once
// What the saved state needs to know about the running application: its identifier and version, the device's
// identifier and system language, the real time since the process started, and fresh UUIDs. The defaults read
// the host: the version is ORE_APP_VERSION, the device identifier is generated once and kept in the
// preferences store under "DeviceId", the language comes from LANG. Tests install their own facts. Main
// thread only.
#include <functional>
#include <string>

namespace ore {

struct AppFactsSource {
    std::function<std::string()> ApplicationId;
    std::function<std::string()> Version;
    std::function<std::string()> DeviceId;
    std::function<std::string()> SystemLanguage;
    std::function<float()> RealtimeSinceStartup;
    // A random UUID in its canonical 36-character lower-case form.
    std::function<std::string()> NewUuid;
};

class AppFacts {
public:
    static std::string ApplicationId();
    static std::string Version();
    static std::string DeviceId();
    static std::string SystemLanguage();
    static float RealtimeSinceStartup();
    static std::string NewUuid();

    // Installs facts; members left empty keep the host's default.
    static void Set(AppFactsSource source);
    static void ResetForTests();

    // The host's defaults, exposed for tests of the mapping.
    static std::string LanguageFromLocale(const std::string& locale);
    static std::string RandomUuid();
};

}  // namespace ore
