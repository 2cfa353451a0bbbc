#pragma once
// The sheets of a package and the shape of their rows, taken from the game's own tables: every table of the
// configuration holder gives its sheet name, its key field and its record, and a record's `Fields()` list
// (JSON key, label, member type) is what the shape check walks, so the check and the game's loader agree on
// every field by construction. The shape check reports each field the loader would refuse (missing, wrong
// JSON kind, a fraction or an out-of-range number in an integer field, a map entry that is not a [key,
// object] pair, a repeated map key), and the authoring rules the loader leaves open: texts written as JSON
// strings, asset keys that pass the platform's key test, amounts the big-number reader reads, unique keys,
// rows sorted by key, and exactly one row in the constants sheet. The other rules read a sheet as having
// passed it.
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"

#include <string>
#include <vector>

namespace ore::contentcheck {

struct SheetSpec {
    std::string sheet;     // file name without extension
    std::string keyField;  // JSON key of the key field, empty for the constants sheet
    std::string keyLabel;  // the key field's name in messages ("Id" for a key read from "id")
    // Walks one row object against the record, reporting under `row`.
    void (*walkRow)(const nlohmann::json& row, const std::string& sheet, const std::string& label,
                    IssueList& issues);
};

// The 27 sheets in the game's load order.
const std::vector<SheetSpec>& AllSheets();
const SheetSpec* FindSheet(const std::string& sheet);

// Label of a row for messages: "row 3 (Id 5)".
std::string RowLabel(const SheetSpec& sheet, std::size_t index, const nlohmann::json& row);

void CheckShape(const ContentPackage& package, IssueList& issues);

}  // namespace ore::contentcheck
