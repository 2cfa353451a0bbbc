#pragma once
// The one error type of the design data. Loading a sheet raises it for broken data (the kind tells which rule
// was broken); a table look-up raises it for a key the table lacks. The message names the sheet, the row (the
// index in the sheet's array, from 0) and the field path, e.g. "sheet Level_TbLevelUnit: row 3, field
// Info[1].HP: conversion error: expected an integer, got 3.5".
#include <stdexcept>
#include <string>
#include <string_view>

namespace ore {

enum class ConfigErrorKind {
    NullReference,  // missing asset, empty text, a nested value that is absent or of the wrong JSON kind
    InvalidCast,    // an element of a map table's sheet that is not an object
    Conversion,     // a number or flag that is missing, null or does not convert
    DuplicateKey,   // two rows (or two map pairs) with one key
    ConfigFormat,   // the single-row sheet does not hold exactly one row
    MissingKey,     // Get or the indexer with a key the table lacks
    JsonReader,     // the text is not JSON, the root is not an array, a map pair is not a pair
};

std::string_view ConfigErrorKindName(ConfigErrorKind kind);

class ConfigError : public std::runtime_error {
public:
    // where: "row 3, field Info[1].HP" (may be empty); message: what went wrong.
    ConfigError(ConfigErrorKind kind, std::string sheet, std::string where, std::string message);

    ConfigErrorKind Kind() const { return kind_; }
    const std::string& Sheet() const { return sheet_; }
    const std::string& Where() const { return where_; }
    const std::string& Message() const { return message_; }
    // Everything but the sheet: "row 3, field HP: conversion error: ...".
    std::string Description() const;

private:
    ConfigErrorKind kind_;
    std::string sheet_;
    std::string where_;
    std::string message_;
};

}  // namespace ore
