#pragma once
// The dynamically typed values tutorial functions take and give: a 32-bit integer, a 32-bit float, a boolean
// or a text. A function string's arguments become such values (SimpleFunctionResolver); a function answers
// one value or nothing. Functions that answer a question return a boolean, functions that only act return
// true. The argument helpers raise ArgumentError when an argument is missing or of another type; the resolver
// catches that and answers nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ore::Lintor {

using Value = std::variant<int32_t, float, bool, std::string>;
using Params = std::vector<Value>;
using Result = std::optional<Value>;
using TutorialFunction = std::function<Result(const Params&)>;

class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The text form of a value as log lines show it: 1001, 1.5, True, Up.
std::string ValueText(const Value& value);
// The values' texts joined with ",".
std::string ParamsText(const Params& params);

// The argument at `index` as the type, or ArgumentError ("argument 1 is not an integer", "argument 2 is
// missing").
int32_t IntArg(const Params& params, size_t index);
bool BoolArg(const Params& params, size_t index);
const std::string& TextArg(const Params& params, size_t index);

// A number in the invariant notation (sign, digits, optional point and exponent; no blanks), nullopt for
// anything else, infinities and NaN included. Shared by function strings and guide sheets.
std::optional<float> ParseInvariantFloat(std::string_view text);
// The shortest text that reads back as the same float ("0.3", "100", "1e+20").
std::string InvariantFloatText(float value);

}  // namespace ore::Lintor
