#pragma once
// TypeConverter: turns a loosely typed stored value (a JSON value read back from saved text: 64-bit integers,
// doubles, booleans, text, nested objects and lists) into the type game code asks for.
//
// ConvertTo<T> never throws: an absent (null) value logs the warning "尝试转换空值为 <T>", an unsupported
// target logs "不支持的转换: <value type> -> <T>", a failed conversion logs "转换失败 <value> -> <T>:
// <reason>", and each answers with T's default (0, false, character 0, empty text, BNumber::Zero). The
// per-type converters are its steps: null gives the default; a nested object or list logs "无法将 <value>
// (<type>) 转换为<type>" and gives the default; a scalar that does not convert (text that does not parse, a
// number out of range, a kind the conversion does not allow) raises FormatException, OverflowException or
// InvalidCastException. Text is read with '.' as the decimal separator. Stateless; callable from any thread.
#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/core/BNumber.hpp"
#include "framework/core/TypeName.hpp"
#include "platform/core/Log.hpp"

namespace ore {

// The decimal kind is held as a long double (about 18 significant digits) limited to the decimal range.
using Decimal = long double;

class TypeConverter {
public:
    template <typename T>
    static T ConvertTo(const nlohmann::json& value);

    static int32_t ToInt(const nlohmann::json& value);
    static float ToFloat(const nlohmann::json& value);
    static double ToDouble(const nlohmann::json& value);
    static bool ToBool(const nlohmann::json& value);
    static std::string ToString(const nlohmann::json& value);
    static char16_t ToChar(const nlohmann::json& value);
    static int64_t ToLong(const nlohmann::json& value);
    static int16_t ToShort(const nlohmann::json& value);
    static uint8_t ToByte(const nlohmann::json& value);
    static Decimal ToDecimal(const nlohmann::json& value);
    static BNumber ToBNumber(const nlohmann::json& value);

    // Names used in the log lines: "Int32", "Single", "Double", "Boolean", "String", "Char", "Int64",
    // "Int16", "Byte", "Decimal", "BNumber"; for stored values also "Object" and "Array".
    template <typename T>
    static std::string TypeName();
    static std::string ValueTypeName(const nlohmann::json& value);
};

template <typename T>
std::string TypeConverter::TypeName() {
    if constexpr (std::is_same_v<T, int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else if constexpr (std::is_same_v<T, char16_t>)
        return "Char";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<T, uint8_t>)
        return "Byte";
    else if constexpr (std::is_same_v<T, Decimal>)
        return "Decimal";
    else if constexpr (std::is_same_v<T, BNumber>)
        return "BNumber";
    else
        return ShortTypeName<T>();
}

template <typename T>
T TypeConverter::ConvertTo(const nlohmann::json& value) {
    if (value.is_null()) {
        plat::Log::Warning("尝试转换空值为 " + TypeName<T>());
        return T{};
    }
    // Already of the requested kind: returned as it is.
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return value;
    } else {
        if constexpr (std::is_same_v<T, int64_t>) {
            if (value.is_number_integer() &&
                (!value.is_number_unsigned() || value.get<uint64_t>() <= INT64_MAX)) {
                return value.get<int64_t>();
            }
        } else if constexpr (std::is_same_v<T, double>) {
            if (value.is_number_float()) return value.get<double>();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean()) return value.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) return value.get<std::string>();
        }
        try {
            if constexpr (std::is_same_v<T, int32_t>)
                return ToInt(value);
            else if constexpr (std::is_same_v<T, float>)
                return ToFloat(value);
            else if constexpr (std::is_same_v<T, double>)
                return ToDouble(value);
            else if constexpr (std::is_same_v<T, bool>)
                return ToBool(value);
            else if constexpr (std::is_same_v<T, std::string>)
                return ToString(value);
            else if constexpr (std::is_same_v<T, char16_t>)
                return ToChar(value);
            else if constexpr (std::is_same_v<T, int64_t>)
                return ToLong(value);
            else if constexpr (std::is_same_v<T, int16_t>)
                return ToShort(value);
            else if constexpr (std::is_same_v<T, uint8_t>)
                return ToByte(value);
            else if constexpr (std::is_same_v<T, Decimal>)
                return ToDecimal(value);
            else if constexpr (std::is_same_v<T, BNumber>)
                return ToBNumber(value);
            else {
                plat::Log::Error("不支持的转换: " + ValueTypeName(value) + " -> " + TypeName<T>());
                return T{};
            }
        } catch (const std::exception& e) {
            plat::Log::Error("转换失败 {} -> {}: {}", ToString(value), TypeName<T>(), e.what());
            return T{};
        }
    }
}

}  // namespace ore
