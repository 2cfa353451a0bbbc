/*
 * Answers each question about the application from an installed source function when there is one,
 * otherwise from the host. The source and the cached device identifier are process-wide statics;
 * an installed DeviceId function bypasses both the cache and the preferences.
 */
#include "state/AppFacts.hpp"

#include <cstdlib>
#include <random>

#include <fmt/format.h>

#include "platform/core/TestResets.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"

#ifndef ORE_APP_VERSION
#define ORE_APP_VERSION "1.0.0"
#endif

namespace ore {

namespace {
AppFactsSource& Source() {
    static AppFactsSource source;
    return source;
}
constexpr const char* kDeviceIdKey = "DeviceId";
std::string& CachedDeviceId() {
    static std::string cached;
    return cached;
}
}  // namespace

std::string AppFacts::ApplicationId() {
    return Source().ApplicationId ? Source().ApplicationId() : "orefall";
}

std::string AppFacts::Version() {
    return Source().Version ? Source().Version() : ORE_APP_VERSION;
}

std::string AppFacts::DeviceId() {
    if (Source().DeviceId) return Source().DeviceId();
    std::string& cached = CachedDeviceId();
    if (!cached.empty()) return cached;
    if (plat::Prefs::IsOpen()) {
        cached = plat::Prefs::GetString(kDeviceIdKey);
        if (cached.empty()) {
            cached = RandomUuid();
            // Stored as soon as it is generated, so later reads of the preferences find the same
            // identifier.
            plat::Prefs::SetString(kDeviceIdKey, cached);
        }
        return cached;
    }
    // With the preferences closed the value is deliberately not cached: a cached one would hide
    // the stored identifier once they open. Until then each call returns a different value.
    return RandomUuid();
}

std::string AppFacts::SystemLanguage() {
    if (Source().SystemLanguage) return Source().SystemLanguage();
    const char* lang = std::getenv("LANG");
    return LanguageFromLocale(lang != nullptr ? lang : "");
}

float AppFacts::RealtimeSinceStartup() {
    return Source().RealtimeSinceStartup ? Source().RealtimeSinceStartup()
                                         : plat::Time::realtimeSinceStartup();
}

std::string AppFacts::NewUuid() {
    return Source().NewUuid ? Source().NewUuid() : RandomUuid();
}

void AppFacts::Set(AppFactsSource source) {
    // Replaces the whole set: a member left empty here drops the function installed before. The
    // cached device identifier stays.
    Source() = std::move(source);
}

void AppFacts::ResetForTests() {
    Source() = {};
    CachedDeviceId().clear();
}

std::string AppFacts::LanguageFromLocale(const std::string& locale) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    auto starts = [&](const char* p) { return locale.rfind(p, 0) == 0; };
    // Must precede the plain "zh" test, which would also match these. "zh_TW.UTF-8" gives
    // ChineseTraditional, "zh_CN.UTF-8" falls through to ChineseSimplified.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh-Hant")) return "ChineseTraditional";
    if (starts("zh")) return "ChineseSimplified";
    if (starts("ja")) return "Japanese";
    if (starts("ko")) return "Korean";
    if (starts("de")) return "German";
    if (starts("fr")) return "French";
    if (starts("es")) return "Spanish";
    if (starts("pt")) return "Portuguese";
    if (starts("ru")) return "Russian";
    if (starts("it")) return "Italian";
    if (starts("en") || locale.empty() || locale == "C" || starts("C.") || locale == "POSIX")
        return "English";
    return "Unknown";
}

std::string AppFacts::RandomUuid() {
    static std::mt19937_64 gen{std::random_device{}()};
    uint64_t hi = gen();
    uint64_t lo = gen();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // The high half fills the first three groups, the low half the last two. The masks above make
    // the third group start with 4 and the fourth with 8, 9, a or b; zero padding keeps the length
    // at 36.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF,
                       lo >> 48, lo & 0xFFFFFFFFFFFFull);
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::AppFacts::ResetForTests);
}  // namespace
