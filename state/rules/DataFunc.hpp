#pragma once
// DataFunc: a parsed call string of the design data, "Name(arg, ...)": a name of word characters, then every
// character between the first "(" after it and the final ")". The argument texts are split at "," (empty
// pieces dropped) and trimmed, so "F( a , b )" has the arguments "a" and "b", "F(a,,b)" two arguments and
// "F(a, ,b)" three (the blank piece stays as an empty argument). Immutable once built; a plain value.
//
// Parse raises ArgumentException("functionString") for an empty text and FormatException when the text does
// not have the call form (a blank before the name, no parentheses, text after the final ")").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/BNumber.hpp"

namespace ore {

class DataFunc {
public:
    explicit DataFunc(std::string_view functionString);
    static DataFunc Parse(std::string_view functionString) { return DataFunc(functionString); }

    const std::string& Signature() const { return signature_; }
    const std::vector<std::string>& Args() const { return args_; }
    // The arguments joined by "," without blanks; "" when there are none. Listeners are keyed by it.
    const std::string& ArgsRaw() const { return argsRaw_; }

    // Argument i read as text, 32-bit and 64-bit integer, single float or big number. An index past the
    // arguments raises std::out_of_range; a text that does not read as the type raises FormatException
    // (OverflowException for an integer out of range).
    const std::string& ArgAsStr(size_t i) const;
    int32_t ArgAsInt(size_t i) const;
    int64_t ArgAsLong(size_t i) const;
    float ArgAsFloat(size_t i) const;
    BNumber ArgAsBn(size_t i) const;

    static bool IsSignatureEqual(const DataFunc& a, const DataFunc& b) {
        return a.signature_ == b.signature_;
    }
    static bool IsEqual(const DataFunc& a, const DataFunc& b) { return a.ToString() == b.ToString(); }

    // Signature + "(" + the arguments joined by ", " + ")".
    std::string ToString() const;

    // Text helpers shared with the registry: blanks trimmed at both ends, and a strict integer read.
    static std::string_view Trim(std::string_view text);
    static int64_t ParseInteger(std::string_view text, int64_t min, int64_t max);

private:
    std::string signature_;
    std::vector<std::string> args_;
    std::string argsRaw_;
};

}  // namespace ore
