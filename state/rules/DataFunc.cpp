/*
 * Splits a call string into a name and argument texts once, in the constructor, and converts an
 * argument only when a typed getter asks for it. A wrongly typed argument therefore passes
 * construction and throws at its first typed read. The integer getters share ParseInteger, which
 * separates malformed text from a value outside the requested range.
 */
#include "state/rules/DataFunc.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "framework/core/Exceptions.hpp"
#include "platform/core/Blanks.hpp"

namespace ore {

namespace {

bool IsWordChar(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::string_view DataFunc::Trim(std::string_view text) {
    return plat::TrimBlanks(text);
}

int64_t DataFunc::ParseInteger(std::string_view text, int64_t min, int64_t max) {
    std::string_view t = Trim(text);
    // from_chars accepts a leading minus but no plus, so the plus is taken off first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Out-of-range passes this test because from_chars still consumes the whole number then. So
    // "12a" is a format error, while a 30-digit number goes on to the overflow error below.
    if (t.empty() || end != t.data() + t.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        throw FormatException("输入字符串的格式不正确: \"" + std::string(text) + "\"");
    }
    if (ec == std::errc::result_out_of_range || value < min || value > max) {
        throw OverflowException("值对于该整数类型太大或太小: \"" + std::string(text) + "\"");
    }
    return value;
}

DataFunc::DataFunc(std::string_view functionString) {
    if (functionString.empty()) throw ArgumentException("functionString", "函数字符串不能为空");
    std::string_view text = functionString;
    // The final ")" may be followed by one line break, as an end-of-text anchor allows.
    if (text.back() == '\n') text.remove_suffix(1);
    size_t nameEnd = 0;
    while (nameEnd < text.size() && IsWordChar(text[nameEnd])) ++nameEnd;
    const bool shaped =
        nameEnd > 0 && nameEnd + 1 < text.size() && text[nameEnd] == '(' && text.back() == ')';
    // For "Foo(1,2)" nameEnd is 3 and the size 8, so three characters from index 4 are taken:
    // "1,2". "F()" gives an empty text.
    std::string_view inner =
        shaped ? text.substr(nameEnd + 1, text.size() - nameEnd - 2) : std::string_view();
    if (!shaped || inner.find('\n') != std::string_view::npos) {
        throw FormatException("函数字符串格式不正确，应为FunctionName(param1, param2, ...)");
    }
    signature_ = std::string(text.substr(0, nameEnd));
    // Trimmed before the split, so "F( )" has no arguments rather than one blank argument.
    inner = Trim(inner);
    while (!inner.empty()) {
        size_t comma = inner.find(',');
        std::string_view piece = inner.substr(0, comma);
        // Emptiness is tested before trimming, which is what keeps a blank piece and drops an
        // empty one. A trailing comma adds nothing, since the loop ends on the empty rest.
        if (!piece.empty()) args_.emplace_back(Trim(piece));
        if (comma == std::string_view::npos) break;
        inner.remove_prefix(comma + 1);
    }
    // Built from the trimmed pieces, so "F(1, 2)" and "F(1,2)" share the listener key "1,2".
    for (size_t i = 0; i < args_.size(); ++i) {
        if (i > 0) argsRaw_ += ',';
        argsRaw_ += args_[i];
    }
}

const std::string& DataFunc::ArgAsStr(size_t i) const {
    if (i >= args_.size()) throw std::out_of_range("索引超出了数组界限: " + std::to_string(i));
    return args_[i];
}

int32_t DataFunc::ArgAsInt(size_t i) const {
    return static_cast<int32_t>(ParseInteger(ArgAsStr(i), INT32_MIN, INT32_MAX));
}

int64_t DataFunc::ArgAsLong(size_t i) const {
    return ParseInteger(ArgAsStr(i), INT64_MIN, INT64_MAX);
}

float DataFunc::ArgAsFloat(size_t i) const {
    std::string_view t = Trim(ArgAsStr(i));
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars reads "inf" and "nan" as valid floats, so the finite test rejects them. Unlike
    // the integer reads, a float out of range also ends in FormatException.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
        throw FormatException("输入字符串的格式不正确: \"" + args_[i] + "\"");
    }
    return value;
}

BNumber DataFunc::ArgAsBn(size_t i) const {
    return BNumber::Parse(ArgAsStr(i));
}

std::string DataFunc::ToString() const {
    std::string out = signature_ + "(";
    for (size_t i = 0; i < args_.size(); ++i) {
        if (i > 0) out += ", ";
        out += args_[i];
    }
    return out + ")";
}

}  // namespace ore
