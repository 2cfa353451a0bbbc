#pragma once
// The shape of every sheet: its name, record, key field and the record's fields with their JSON keys and kinds,
// as the table loader reads them, plus the shared value records. The shape check walks each sheet against it
// (required fields, JSON kinds, whole numbers in range, map pairs, duplicate keys, sort order, the one-row
// constants sheet) and the other rules rely on a sheet having passed it.
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"

#include <string>
#include <vector>

namespace ore::contentcheck {

enum class FieldKind {
    Int32,
    Int64,
    Float,
    Bool,
    Text,       // free text (absent or null reads as none)
    AssetKey,   // text naming an asset, sprite or template (a plain key when not empty: no "..", no absolute path)
    BigNumber,  // big-number text
    Call,       // named-function text, checked by the call and bonus rules
    Record,     // nested object, required
    List,       // array of objects
    Map,        // array of [int key, object] pairs
    Optional,   // nested object or absent
};

struct FieldSpec {
    std::string name;
    std::string jsonKey;
    FieldKind kind;
    std::string nested;  // record name for Record, List, Map and Optional
};

struct RecordSpec {
    std::string name;
    std::vector<FieldSpec> fields;
};

struct SheetSpec {
    std::string sheet;     // file name without extension
    std::string record;    // record name
    std::string keyField;  // JSON key of the key field, empty for the constants sheet
};

// The 27 sheets in load order.
const std::vector<SheetSpec>& AllSheets();
const RecordSpec& FindRecord(const std::string& name);

// Label of a row for messages: "row 3 (Id 5)".
std::string RowLabel(const SheetSpec& sheet, std::size_t index, const nlohmann::json& row);

void CheckShape(const ContentPackage& package, IssueList& issues);

}  // namespace ore::contentcheck
