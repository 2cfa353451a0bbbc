/*
 * Reads strings such as ShowDialog(1001, 'Up') and runs the function registered under that name.
 * Split separates the name from the text in parentheses, ParseParameters cuts that text into typed
 * values, and ExecuteFunction looks the name up and calls it. Malformed text and exceptions thrown
 * by functions end as a log line and an empty result, while empty names or strings throw to the
 * caller. The two compiled patterns are shared by all calls on a resolver and hold the state of
 * their last match, so results are copied out before the next one.
 */
#include "guide/SimpleFunctionResolver.hpp"

#include "guide/LogUtil.hpp"
#include "platform/core/Blanks.hpp"

// Must come before the include, because pcre2.h uses it to choose the 8-bit functions behind the
// generic names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace ore::Lintor {

namespace {

// One compiled PCRE2 pattern (UTF, Unicode properties) with its match data.
class Pcre {
public:
    Pcre(const char* pattern, uint32_t options) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                              options | PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
        if (!code_) throw std::logic_error("tutorial regular expression does not compile");
        // Sized from the pattern, so there is room for every group and pcre2_match never returns 0
        // for lack of it.
        data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    }
    ~Pcre() {
        pcre2_match_data_free(data_);
        pcre2_code_free(code_);
    }
    Pcre(const Pcre&) = delete;
    Pcre& operator=(const Pcre&) = delete;

    // Matches from `start`; false when there is no match (invalid UTF-8 included).
    bool Match(std::string_view subject, size_t start) {
        // Only a view is kept, so the subject must outlive the calls to Group that follow.
        subject_ = subject;
        return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0,
                           data_, nullptr) > 0;
    }
    // Group n of the last match, nullopt when it did not take part.
    std::optional<std::string_view> Group(int n) const {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_);
        if (ov[2 * n] == PCRE2_UNSET) return std::nullopt;
        return subject_.substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]);
    }
    std::optional<std::string_view> Group(const char* name) const {
        return Group(pcre2_substring_number_from_name(code_, reinterpret_cast<PCRE2_SPTR>(name)));
    }
    // Counted from the beginning of the subject, not from the start offset, so it can serve
    // directly as the next start.
    size_t End() const { return pcre2_get_ovector_pointer(data_)[1]; }

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_data* data_ = nullptr;
    std::string_view subject_;
};

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Accepts an optional sign and digits only, so blanks or trailing letters that strtoll would
// tolerate are refused beforehand.
std::optional<int32_t> ParseInt(std::string_view s) {
    std::string_view digits = s;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    if (!IsDigits(digits)) return std::nullopt;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise reject
    // a good number.
    errno = 0;
    const std::string text(s);
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<bool> ParseBool(std::string_view s) {
    const auto eq = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
        return true;
    };
    if (eq("true")) return true;
    if (eq("false")) return false;
    return std::nullopt;
}

// The order decides the type: integers go first because a float parser would take them too. 1001
// becomes an integer, 2147483648 exceeds int32_t and moves on to the float test, and what nothing
// accepts stays text.
Value BareValue(std::string_view piece) {
    if (auto i = ParseInt(piece)) return *i;
    if (auto f = ParseInvariantFloat(piece)) return *f;
    if (auto b = ParseBool(piece)) return *b;
    return std::string(piece);
}

// Three bytes are enough, as the callers pass at most four hexadecimal digits (0xFFFF). For 0xE9
// the two-byte branch gives 0xC3 and 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Copies the body of a quoted argument and replaces its backslash escapes. Incomplete or unknown
// numeric and control forms throw ArgumentError, which the resolving methods turn into a format
// error.
std::string UnescapeArgument(std::string_view body) {
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= body.size()) throw ArgumentError("illegal \\ at end of argument");
        const char e = body[i];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'e':
                out += '\x1b';
                break;
            case 'x':
            case 'u': {
                const size_t n = e == 'x' ? 2 : 4;
                uint32_t cp = 0;
                for (size_t k = 0; k < n; ++k) {
                    const int d = i + 1 + k < body.size() ? HexDigit(body[i + 1 + k]) : -1;
                    if (d < 0)
                        throw ArgumentError(std::string("insufficient hexadecimal digits after \\") + e);
                    cp = cp * 16 + static_cast<uint32_t>(d);
                }
                // i stands on the letter, so this lands on the last digit and the loop's own
                // increment steps past it.
                i += n;
                AppendUtf8(out, cp);
                break;
            }
            case 'c': {
                if (i + 1 >= body.size()) throw ArgumentError("missing control character after \\c");
                const char x = body[++i];
                const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(x)));
                // After upper-casing, '@' to '_' map to codes 0 to 31, so \cA and \ca both give 1.
                if (u < '@' || u > '_') throw ArgumentError("unrecognized control character after \\c");
                out += static_cast<char>(u - '@');
                break;
            }
            default:
                // Takes up to three octal digits: \101 is 65, the letter A. The mask keeps the low
                // eight bits, so \777 (511) becomes 255.
                if (e >= '0' && e <= '7') {
                    uint32_t cp = 0;
                    size_t k = 0;
                    while (k < 3 && i + k < body.size() && body[i + k] >= '0' && body[i + k] <= '7')
                        cp = cp * 8 + static_cast<uint32_t>(body[i + k++] - '0');
                    // The first digit is e itself, so k is at least 1 and i ends on the last digit
                    // used.
                    i += k - 1;
                    AppendUtf8(out, cp & 0xFF);
                } else {
                    out += e;  // any other escaped character stands for itself
                }
        }
    }
    return out;
}

struct SimpleFunctionResolver::Regexes {
    // The greedy params group runs to the closing parenthesis at the end, so F(a(b)) yields a(b).
    // Blanks before the name or before the opening parenthesis make the match fail.
    Pcre function{R"re(^(?<name>\w+)\((?<params>.*)\)$)re", 0};
    // Quoted forms are tried before the bare one, so a comma inside quotes doesn't split an
    // argument. Each match also consumes the comma behind it.
    Pcre param{R"re(\s*(?:"((?:\\.|[^"])*)"|'((?:\\.|[^'])*)'|([^,]+?))\s*(?:,|$))re", PCRE2_DOTALL};
};

SimpleFunctionResolver::SimpleFunctionResolver() : regexes_(std::make_unique<Regexes>()) {}
// Defaulted here, where Regexes is a complete type, because destroying it through the smart
// pointer needs its definition.
SimpleFunctionResolver::~SimpleFunctionResolver() = default;

std::optional<std::pair<std::string, std::string>> SimpleFunctionResolver::Split(const std::string& s) const {
    if (s.empty()) throw std::invalid_argument("functionString");
    Pcre& re = regexes_->function;
    if (!re.Match(s, 0)) return std::nullopt;
    // Copied into strings because the groups are views into s and the match data is overwritten by
    // the next match.
    return std::make_pair(std::string(*re.Group("name")), std::string(re.Group("params").value_or("")));
}

// Matches one argument after another, each from where the last one ended. Empty places are skipped
// rather than counted: "1,,2" gives two values, as the second search passes over the lone comma.
Params SimpleFunctionResolver::ParseParameters(std::string_view text) const {
    Params out;
    if (plat::TrimBlanks(text).empty()) return out;
    Pcre& re = regexes_->param;
    size_t start = 0;
    while (start < text.size() && re.Match(text, start)) {
        if (auto dq = re.Group(1)) {
            // Quoted text stays text whatever it looks like, so '12' is a string while a bare 12
            // is an integer.
            out.emplace_back(UnescapeArgument(*dq));
        } else if (auto sq = re.Group(2)) {
            out.emplace_back(UnescapeArgument(*sq));
        } else if (auto bare = re.Group(3)) {
            const std::string_view piece = plat::TrimBlanks(*bare);
            if (!piece.empty()) out.push_back(BareValue(piece));
        }
        const size_t end = re.End();
        // Moves on by at least one character, so the loop ends even if a match didn't advance.
        start = end > start ? end : start + 1;
    }
    return out;
}

std::optional<ParsedFunction> SimpleFunctionResolver::ResolveFunction(const std::string& functionString) {
    auto parts = Split(functionString);
    if (parts) {
        try {
            // When ParseParameters throws, the empty handler falls through to the same log line
            // that serves a failed Split.
            return ParsedFunction{std::move(parts->first), ParseParameters(parts->second)};
        } catch (const ArgumentError&) {
        }
    }
    LogUtil::LogError("Invalid function format: " + functionString);
    return std::nullopt;
}

Result SimpleFunctionResolver::ResolveAndExecute(const std::string& functionString) {
    auto parts = Split(functionString);
    if (!parts) {
        LogUtil::LogError("Invalid function format: " + functionString);
        return std::nullopt;
    }
    // Checked before the arguments are parsed, so an unknown name is reported as such even if its
    // arguments are malformed too.
    if (!IsFunctionRegistered(parts->first)) {
        LogUtil::LogError("Function " + parts->first + " is not registered.");
        return std::nullopt;
    }
    Params params;
    try {
        params = ParseParameters(parts->second);
    } catch (const ArgumentError&) {
        LogUtil::LogError("Invalid function format: " + functionString);
        return std::nullopt;
    }
    // Parsing has finished and params owns its values, so the function may itself resolve another
    // string with the same patterns.
    return ExecuteFunction(parts->first, params);
}

void SimpleFunctionResolver::RegisterFunction(const std::string& functionName, TutorialFunction function) {
    if (functionName.empty()) throw std::invalid_argument("functionName");
    if (!function) throw std::invalid_argument("function");
    if (IsFunctionRegistered(functionName))
        LogUtil::LogWarning("Function " + functionName + " is already registered, it will be overwritten.");
    m_Functions[functionName] = std::move(function);
}

bool SimpleFunctionResolver::IsFunctionRegistered(const std::string& functionName) const {
    return m_Functions.find(functionName) != m_Functions.end();
}

Result SimpleFunctionResolver::ExecuteFunction(const std::string& functionName, const Params& parameters) {
    auto it = m_Functions.find(functionName);
    if (it == m_Functions.end()) {
        LogUtil::LogError("Function " + functionName + " is not registered.");
        return std::nullopt;
    }
    // Copied: a function may register (replace) itself while it runs.
    TutorialFunction function = it->second;
    // Turns any standard exception, including the ArgumentError of a wrong argument, into a logged
    // empty result, so a bad configuration string doesn't stop the caller.
    try {
        return function(parameters);
    } catch (const std::exception& e) {
        LogUtil::LogError("Error executing function " + functionName + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace ore::Lintor
