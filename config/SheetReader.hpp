#pragma once
// Reading design-sheet JSON (simdjson DOM) into record fields, with the conversion rules of the data format:
// - int, long, enum: a JSON number with no fractional part inside the type's range; missing, null, a
// fraction, an
//   out-of-range value or another JSON kind is a conversion error.
// - float: any JSON number inside float range; bool: true or false; otherwise the same conversion error.
// - text: a string as it is; absent or null gives no text; a number becomes its exact decimal digits
// (integers as
//   digits, reals in shortest round-trip fixed notation, never with an exponent); other kinds are conversion
//   errors.
// Every error carries the sheet, row and field path (SheetPath), so authors can find the value.
#include "config/ConfigError.hpp"
#include "config/ConfigText.hpp"

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ore {

// Where a value sits: a chain of nodes on the caller's stack, root first. The root names the sheet and the
// row.
struct SheetPath {
    const SheetPath* parent = nullptr;
    std::string_view field;  // JSON key at this level (empty for a list element or map pair)
    int index = -1;          // position in a list, array or map at this level, or the row at the root
    std::string_view sheet;  // root only

    static SheetPath Row(std::string_view sheetName, int row) {
        return SheetPath{nullptr, {}, row, sheetName};
    }
    SheetPath Field(std::string_view key) const { return SheetPath{this, key, -1, {}}; }
    SheetPath Element(int position) const { return SheetPath{this, {}, position, {}}; }

    std::string_view SheetName() const;
    // "row 3, field Info[1].HP" (or "row 3" at the root, or "" outside any row).
    std::string Describe() const;
};

[[noreturn]] void ThrowConfigError(ConfigErrorKind kind, const SheetPath& path, std::string message);

// A JSON value together with its place in the sheet; what record constructors take.
struct SheetNode {
    simdjson::dom::element value;
    const SheetPath* path;
};

// The members of one JSON object, found by key. Sheets usually list keys in field order, so the search starts
// after the member found last. An object that names one member twice is refused (a duplicate-key error at
// `path`, naming the key): which of the two a reader would see is not defined, and the content check refuses
// it the same way.
class ObjectView {
public:
    ObjectView(simdjson::dom::object object, const SheetPath& path);
    ObjectView(const ObjectView&) = delete;
    ObjectView& operator=(const ObjectView&) = delete;

    // The member's value, or nullptr when the key is absent.
    const simdjson::dom::element* Find(std::string_view key);

private:
    struct Member {
        std::string_view key;
        simdjson::dom::element value;
    };
    static constexpr std::size_t kInline = 32;
    // Left uninitialised: only the first count_ members are ever written and read.
    alignas(Member) unsigned char inline_[kInline * sizeof(Member)];
    std::vector<Member> spill_;
    Member* members_;
    std::size_t count_ = 0;
    std::size_t cursor_ = 0;
};

// Field readers. `value` is nullptr when the key is absent.
void ReadValue(std::int32_t& out, const simdjson::dom::element* value, const SheetPath& path);
void ReadValue(std::int64_t& out, const simdjson::dom::element* value, const SheetPath& path);
void ReadValue(float& out, const simdjson::dom::element* value, const SheetPath& path);
void ReadValue(bool& out, const simdjson::dom::element* value, const SheetPath& path);
void ReadValue(ConfigText& out, const simdjson::dom::element* value, const SheetPath& path);

// The text form of a JSON number used for text fields: exact digits, no exponent.
std::string NumberText(simdjson::dom::element number);
// Float text for debug output: shortest form that reads back to the same float.
std::string FloatText(float value);

}  // namespace ore
