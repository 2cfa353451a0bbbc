/*
 * Turns tutorial values into text, reads floats in a strict format, and fetches typed arguments by
 * index.
 */
#include "guide/TutorialValue.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace ore::Lintor {

std::string ValueText(const Value& value) {
    struct Visitor {
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return InvariantFloatText(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Texts are joined without quotes or escapes, so the one text "a,b" and the two texts "a" and "b"
// give the same result.
std::string ParamsText(const Params& params) {
    std::string out;
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) out += ',';
        out += ValueText(params[i]);
    }
    return out;
}

namespace {
// No conversion takes place: an integer 1 asked for as a boolean throws. Messages count from 1, so
// index 0 is reported as argument 1. The reference points into params and is valid no longer than
// that list.
template <typename T>
const T& Arg(const Params& params, size_t index, const char* what) {
    if (index >= params.size()) throw ArgumentError(fmt::format("argument {} is missing", index + 1));
    const T* v = std::get_if<T>(&params[index]);
    if (!v) throw ArgumentError(fmt::format("argument {} is not {}", index + 1, what));
    return *v;
}
}  // namespace

// Checks the shape by hand first, as strtof would also take leading blanks, hex, inf and nan, and
// ignore trailing text. "-.5e2" has one mantissa digit and gives -50; ".", "1e" and "2x" give
// nullopt.
std::optional<float> ParseInvariantFloat(std::string_view s) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    const float v = std::strtof(std::string(s).c_str(), nullptr);
    // A number too large for a float, such as 1e39, comes back from strtof as infinity and is
    // refused.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::string InvariantFloatText(float value) {
    return fmt::format("{}", value);
}

int32_t IntArg(const Params& params, size_t index) {
    return Arg<int32_t>(params, index, "an integer");
}
bool BoolArg(const Params& params, size_t index) {
    return Arg<bool>(params, index, "a boolean");
}
const std::string& TextArg(const Params& params, size_t index) {
    return Arg<std::string>(params, index, "a text");
}

}  // namespace ore::Lintor
