/*
 * Converts parsed JSON values into typed fields and reports failures with their place in the
 * sheet. ObjectView indexes one object's members, Find hands back a pointer or nullptr, and a
 * ReadValue overload takes that pointer, so a missing key is judged by the target type. Failures
 * go through ThrowConfigError, which walks the SheetPath chain up to its root to name the sheet,
 * row and field. The path nodes point at their parents, so those parents must stay alive while a
 * child is in use.
 */
#include "config/SheetReader.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

namespace ore {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The phrases carry their article because they are put straight into "expected ..., got ..."
// messages.
std::string_view KindName(element_type type) {
    switch (type) {
        case element_type::ARRAY:
            return "an array";
        case element_type::OBJECT:
            return "an object";
        case element_type::INT64:
        case element_type::UINT64:
            return "an integer";
        case element_type::DOUBLE:
            return "a real number";
        case element_type::STRING:
            return "a string";
        case element_type::BOOL:
            return "a boolean";
        case element_type::NULL_VALUE:
            return "null";
    }
    return "a value";
}

// The nullptr test comes first because the later checks dereference the value.
[[noreturn]] void ThrowConversion(const element* value, const SheetPath& path, std::string_view expected) {
    if (value == nullptr)
        ThrowConfigError(ConfigErrorKind::Conversion, path, fmt::format("missing {}", expected));
    if (value->is_null())
        ThrowConfigError(ConfigErrorKind::Conversion, path, fmt::format("null is not {}", expected));
    ThrowConfigError(ConfigErrorKind::Conversion, path,
                     fmt::format("expected {}, got {}", expected, KindName(value->type())));
}

template <class Int>
Int ReadInteger(const element* value, const SheetPath& path, std::string_view typeName) {
    constexpr auto kMin = std::numeric_limits<Int>::min();
    constexpr auto kMax = std::numeric_limits<Int>::max();
    if (value != nullptr) {
        switch (value->type()) {
            // The type was just checked, so value_unsafe is valid here. For a 64-bit target the
            // comparison can never fail; for int, 2147483648 is refused.
            case element_type::INT64: {
                std::int64_t v = value->get_int64().value_unsafe();
                if (v < static_cast<std::int64_t>(kMin) || v > static_cast<std::int64_t>(kMax))
                    ThrowConfigError(ConfigErrorKind::Conversion, path,
                                     fmt::format("{} is out of range of {}", v, typeName));
                return static_cast<Int>(v);
            }
            // The parser uses this kind only for integers above the int64 maximum, so for both int
            // and long the value ends as an out-of-range error.
            case element_type::UINT64: {
                std::uint64_t v = value->get_uint64().value_unsafe();
                if (v > static_cast<std::uint64_t>(kMax))
                    ThrowConfigError(ConfigErrorKind::Conversion, path,
                                     fmt::format("{} is out of range of {}", v, typeName));
                return static_cast<Int>(v);
            }
            // A real number passes when it has no fraction: 3.0 and 1e3 are read as 3 and 1000,
            // while 2.5 is refused.
            case element_type::DOUBLE: {
                double d = value->get_double().value_unsafe();
                if (!std::isfinite(d) || std::trunc(d) != d)
                    ThrowConfigError(
                        ConfigErrorKind::Conversion, path,
                        fmt::format("expected {} (a whole number), got {}", typeName, NumberText(*value)));
                // Both bounds are powers of two (or their negatives), so the comparison is exact.
                if (d < static_cast<double>(kMin) || d >= -static_cast<double>(kMin))
                    ThrowConfigError(ConfigErrorKind::Conversion, path,
                                     fmt::format("{} is out of range of {}", NumberText(*value), typeName));
                // Here d is at least kMin and below -kMin, which for int is 2147483648, so the
                // cast is defined. The upper bound is not taken from kMax because the int64
                // maximum would round up as a double.
                return static_cast<Int>(d);
            }
            default:
                break;
        }
    }
    ThrowConversion(value, path, typeName == "int" ? "an int" : "a long");
}

}  // namespace

// Child nodes leave their sheet empty, so the name is read from the topmost node.
std::string_view SheetPath::SheetName() const {
    const SheetPath* p = this;
    while (p->parent != nullptr) p = p->parent;
    return p->sheet;
}

std::string SheetPath::Describe() const {
    // Collect the chain root first.
    const SheetPath* chain[64];
    std::size_t n = 0;
    // Nodes are stored leaf first, so the root lands at chain[n - 1]; n is at least 1 because this
    // node is stored too.
    for (const SheetPath* p = this; p != nullptr && n < 64; p = p->parent) chain[n++] = p;
    const SheetPath* root = chain[n - 1];
    std::string text;
    if (root->index >= 0) text = fmt::format("row {}", root->index);
    std::string fieldPath;
    // Starts just below the root and counts down to the leaf. For row 3 with Field("Info"),
    // Element(1) and Field("HP"), fieldPath grows from "Info" to "Info[1]" to "Info[1].HP".
    for (std::size_t i = n - 1; i-- > 0;) {
        const SheetPath* p = chain[i];
        if (!p->field.empty()) {
            if (!fieldPath.empty()) fieldPath += '.';
            fieldPath += p->field;
        }
        if (p->index >= 0) fieldPath += fmt::format("[{}]", p->index);
    }
    if (!fieldPath.empty()) {
        if (!text.empty()) text += ", ";
        text += "field ";
        text += fieldPath;
    }
    return text;
}

// The location is copied into strings because the path nodes live on stack frames that unwinding
// destroys.
void ThrowConfigError(ConfigErrorKind kind, const SheetPath& path, std::string message) {
    throw ConfigError(kind, std::string(path.SheetName()), path.Describe(), std::move(message));
}

namespace {
// Declared early because the constructor below uses it before its definition.
bool SameKey(std::string_view a, std::string_view b);
}  // namespace

// members_ points into either inline_ or spill_, which is why the class cannot be copied. The keys
// and values still refer to the parsed document, so the view must not be used after the parser
// takes another sheet.
ObjectView::ObjectView(simdjson::dom::object object, const SheetPath& path)
    : members_(reinterpret_cast<Member*>(inline_)) {
    static_assert(std::is_trivially_copyable_v<Member> && std::is_trivially_destructible_v<Member>);
    std::size_t n = object.size();
    if (n > kInline) {
        // Sized once and never grown afterwards, so members_ and the pointers returned by Find
        // stay valid for the life of the view.
        spill_.resize(n);
        members_ = spill_.data();
    }
    for (auto member : object) {
        if (count_ == n) break;  // size() saturates only past 16M members; never in a sheet row
        // Each new key is compared with those already stored, at most 496 comparisons for 32
        // members.
        for (std::size_t i = 0; i < count_; ++i) {
            if (SameKey(members_[i].key, member.key)) {
                ThrowConfigError(ConfigErrorKind::DuplicateKey, path,
                                 fmt::format("the member \"{}\" appears twice", member.key));
            }
        }
        // The inline storage is raw bytes, so the member is constructed in place rather than
        // assigned.
        std::construct_at(members_ + count_++, Member{member.key, member.value});
    }
}

namespace {

// Keys are short: compare them in word-sized loads (overlapping at the end) instead of calling memcmp.
bool SameKey(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    // memcpy is used because key bytes need not be aligned for a direct word load.
    auto load8 = [](const char* s) {
        std::uint64_t v;
        std::memcpy(&v, s, 8);
        return v;
    };
    auto load4 = [](const char* s) {
        std::uint32_t v;
        std::memcpy(&v, s, 4);
        return v;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            if (load8(p + i) != load8(q + i)) return false;
        // Covers the tail by overlapping: for 11 bytes the loop compares bytes 0 to 7 and this
        // compares 3 to 10, without reading past the end.
        return load8(p + n - 8) == load8(q + n - 8);
    }
    // For 6 bytes the two loads cover bytes 0 to 3 and 2 to 5.
    if (n >= 4) return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

}  // namespace

// Visits each member at most once, starting at cursor_ and wrapping round. A miss leaves the
// cursor where it was, so an absent optional key does not disturb the next search.
const simdjson::dom::element* ObjectView::Find(std::string_view key) {
    for (std::size_t step = 0; step < count_; ++step) {
        std::size_t i = cursor_ + step;
        // One subtraction is enough since cursor_ and step are both below count_: with 5 members,
        // cursor 4 and step 2, 6 becomes 1.
        if (i >= count_) i -= count_;
        if (SameKey(members_[i].key, key)) {
            cursor_ = i + 1 == count_ ? 0 : i + 1;
            return &members_[i].value;
        }
    }
    return nullptr;
}

// A failed conversion throws before the assignment, so out keeps its earlier value.
void ReadValue(std::int32_t& out, const element* value, const SheetPath& path) {
    out = ReadInteger<std::int32_t>(value, path, "int");
}

void ReadValue(std::int64_t& out, const element* value, const SheetPath& path) {
    out = ReadInteger<std::int64_t>(value, path, "long");
}

void ReadValue(float& out, const element* value, const SheetPath& path) {
    if (value != nullptr) {
        double d;
        switch (value->type()) {
            case element_type::INT64:
                d = static_cast<double>(value->get_int64().value_unsafe());
                break;
            case element_type::UINT64:
                d = static_cast<double>(value->get_uint64().value_unsafe());
                break;
            case element_type::DOUBLE:
                d = value->get_double().value_unsafe();
                break;
            default:
                // This call does not return, so d is set whenever the range check is reached.
                ThrowConversion(value, path, "a float");
        }
        // Checked before narrowing, since casting a double beyond float range is undefined; the
        // negated form also refuses NaN.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
            ThrowConfigError(ConfigErrorKind::Conversion, path,
                             fmt::format("{} is out of range of float", NumberText(*value)));
        out = static_cast<float>(d);
        return;
    }
    ThrowConversion(value, path, "a float");
}

// Numbers are not taken as booleans, so 0 and 1 are errors.
void ReadValue(bool& out, const element* value, const SheetPath& path) {
    if (value != nullptr && value->type() == element_type::BOOL) {
        out = value->get_bool().value_unsafe();
        return;
    }
    ThrowConversion(value, path, "a boolean");
}

void ReadValue(ConfigText& out, const element* value, const SheetPath& path) {
    if (value == nullptr) {
        out = ConfigText();
        return;
    }
    switch (value->type()) {
        case element_type::STRING:
            // The text is copied because the parser's string buffer is reused by the next parse.
            out = ConfigText(std::string(value->get_string().value_unsafe()));
            return;
        case element_type::NULL_VALUE:
            out = ConfigText();
            return;
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            // 2.50 becomes "2.5" and 1e3 becomes "1000".
            out = ConfigText(NumberText(*value));
            return;
        default:
            ThrowConversion(value, path, "a text");
    }
}

std::string NumberText(simdjson::dom::element number) {
    char buffer[400];
    std::to_chars_result r{};
    switch (number.type()) {
        case element_type::INT64:
            r = std::to_chars(buffer, buffer + sizeof buffer, number.get_int64().value_unsafe());
            break;
        case element_type::UINT64:
            r = std::to_chars(buffer, buffer + sizeof buffer, number.get_uint64().value_unsafe());
            break;
        case element_type::DOUBLE:
            // Fixed notation with the fewest digits that read back to the same double; at most ~330
            // characters.
            r = std::to_chars(buffer, buffer + sizeof buffer, number.get_double().value_unsafe(),
                              std::chars_format::fixed);
            break;
        default:
            return {};
    }
    // to_chars writes no terminator, so r.ptr marks the end.
    return std::string(buffer, r.ptr);
}

// With no format given, to_chars picks the shorter notation, so an exponent can appear: 1e10 gives
// "1e+10".
std::string FloatText(float value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

}  // namespace ore

namespace ore::detail {

// Makes the file-local KindName wording callable from other source files.
std::string_view JsonKindName(const simdjson::dom::element& value) {
    return KindName(value.type());
}

}  // namespace ore::detail
