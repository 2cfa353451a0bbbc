#include "framework/utils/Util.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>

#include "framework/utils/Base64.hpp"
#include "framework/utils/Digest.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"

namespace ore {
namespace {

// std::stod skips leading blanks and the loop accepts trailing ones, so " 1.5 " gives 1.5 while
// "1.5x" throws.
double ToDouble(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        size_t used = 0;
        double d = std::stod(s, &used);  // throws std::invalid_argument on a non-number
        while (used < s.size() && std::isspace(static_cast<unsigned char>(s[used]))) ++used;
        if (used != s.size()) throw std::invalid_argument("not a number: " + s);
        return d;
    }
    throw std::invalid_argument("value is not convertible to a number");
}

template <typename T>
T ToInteger(const nlohmann::json& value) {
    double d;
    if (value.is_number_integer()) {
        // Unsigned values are tested apart, since one above the int64_t maximum would turn
        // negative if it were read as signed.
        if (value.is_number_unsigned()) {
            auto u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                throw std::out_of_range("value out of range");
            return static_cast<T>(u);
        }
        auto i = value.get<int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
            throw std::out_of_range("value out of range");
        return static_cast<T>(i);
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        size_t used = 0;
        long long i = std::stoll(s, &used);
        if (used != s.size()) throw std::invalid_argument("not an integer: " + s);
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
            throw std::out_of_range("value out of range");
        return static_cast<T>(i);
    }
    d = std::nearbyint(ToDouble(value));  // the default rounding mode: halves to even
    // The negated form also rejects NaN, for which both comparisons are false.
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())))
        throw std::out_of_range("value out of range");
    return static_cast<T>(d);
}

std::string FileStem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

// Shifts the wanted decimals in front of the point, rounds and shifts back: 1.25 with one digit
// becomes 12.5, then 13, then 1.3.
double Util::toFixed(double value, int digits) {
    double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;  // std::round rounds halves away from zero
}

int Util::Int(const nlohmann::json& value) {
    return ToInteger<int>(value);
}
int64_t Util::Long(const nlohmann::json& value) {
    return ToInteger<int64_t>(value);
}

float Util::Float(const nlohmann::json& value) {
    auto f = static_cast<float>(ToDouble(value));
    // The scaling is done in double, so exact halves stay exact: 0.125 becomes 12.5, rounds to the
    // even 12 and gives 0.12, while 0.375 gives 0.38.
    return static_cast<float>(std::nearbyint(static_cast<double>(f) * 100.0) / 100.0);
}

int Util::Random(int min, int max) {
    return plat::Random::Range(min, max);
}
float Util::Random(float min, float max) {
    return plat::Random::Range(min, max);
}
float Util::Randomf(float min, float max) {
    return plat::Random::Range(min, max);
}

int Util::RandomNum(int min, int max) {
    // An empty or reversed range yields min, which also keeps the distribution below from getting
    // bounds in the wrong order.
    if (max <= min) return min;
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937 engine(static_cast<uint32_t>(ticks));
    // The distribution includes both ends, hence max - 1. The local engine leaves the sequence of
    // plat::Random untouched.
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

// "panel_12_7" gives "7", "panel" comes back whole and "panel_" gives an empty text.
std::string Util::Uid(std::string_view text) {
    size_t at = text.rfind('_');
    return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

int64_t Util::GetTime() {
    return plat::DeviceClock::UtcMilliseconds();
}

std::string Util::GetTimeStamp() {
    int64_t ms = plat::DeviceClock::UtcMilliseconds();
    // Adding half a second before the integer division rounds to nearest: 1499 ms gives "1" and
    // 1500 ms gives "2".
    return std::to_string((ms + 500) / 1000);
}

std::string Util::md5(std::string_view text) {
    return Digest::HexLower(Digest::Md5(ToBytes(text)));
}

std::string Util::md5file(const std::string& path) {
    try {
        return Digest::HexLower(Digest::Md5File(path));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("md5file() fail, error:") + e.what());
    }
}

std::string Util::GetFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open is at its end at once, so a missing file and an empty one give
    // the same result.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Util::NetAvailable() {
    return true;
}
bool Util::IsWifi() {
    return true;
}

void Util::Log(std::string_view text) {
    plat::Log::Info(text);
}
void Util::LogWarning(std::string_view text) {
    plat::Log::Warning(text);
}
void Util::LogError(std::string_view text) {
    plat::Log::Error(text);
}

void Util::ThrowLuaException(std::string_view error, const std::exception*, int) {
    plat::Log::Error(error);
}

std::any Util::CallMethod(std::string_view, std::string_view, const std::vector<std::any>&) {
    return {};
}
bool Util::CheckMd5(const std::string&, std::string_view, bool) {
    return false;
}

bool Util::AssetBundleExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failed query into false instead of an exception. A directory
    // counts as existing too.
    return std::filesystem::exists(path, ec);
}

// The first folder marker found decides, in the order mdata, rdata, ldata. Everything around the
// file name is dropped: "res/ldata/hero.ab" has the stem "hero" and becomes "ldata/aGVybw==.syld".
std::string Util::GetAssetsBundlePath(const std::string& path) {
    const char* folder = nullptr;
    const char* extension = nullptr;
    if (path.find("mdata/") != std::string::npos) {
        folder = "mdata/";
        extension = ".syrd";
    } else if (path.find("rdata/") != std::string::npos) {
        folder = "rdata/";
        extension = ".syrd";
    } else if (path.find("ldata/") != std::string::npos) {
        folder = "ldata/";
        extension = ".syld";
    } else {
        return path;
    }
    return std::string(folder) + Base64::Encode(ToBytes(FileStem(path))) + extension;
}

// Gives back the name alone, without its folder: "mdata/SGVybw==.syrd" decodes to "Hero" and
// returns "hero".
std::string Util::GetAssetsBundlePathFromBase64(const std::string& path) {
    std::string text = ToText(Base64::Decode(FileStem(path)));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace ore
