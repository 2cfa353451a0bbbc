#pragma once
// One finding of the content validator: where it is (sheet or asset, row, field), what is wrong, the family
// of fault it belongs to and the rule that found it. Every rule reports through an IssueList; the check names
// the running rule on the list before it runs it, so each finding can be traced to the rule that raised it.
// The command-line program prints them one per line and fails when any was found.
#include <string>
#include <utility>
#include <vector>

namespace ore::contentcheck {

struct Issue {
    std::string family;  // kind of fault, e.g. "refs", "bands", "weights"
    std::string sheet;   // sheet name ("Item_TbChestMould") or asset location
    std::string row;     // "row 3 (Id 5)", "segment 1 row 4 col 2", or empty for the whole sheet
    std::string field;   // field path inside the row ("RewardGroup[1].DropId"), or empty
    std::string message;
    std::string rule{};  // the rule that raised it ("rewards", "levels"), empty outside a check run

    // "<sheet> <row>, <field>: <message> [<family>]"
    std::string ToString() const;
};

class IssueList {
public:
    // Names the rule whose findings are added from now on.
    void SetRule(std::string rule) { m_Rule = std::move(rule); }
    void Add(std::string family, std::string sheet, std::string row, std::string field, std::string message);
    const std::vector<Issue>& All() const { return m_Issues; }
    bool Empty() const { return m_Issues.empty(); }
    std::size_t Size() const { return m_Issues.size(); }

private:
    std::vector<Issue> m_Issues;
    std::string m_Rule;
};

}  // namespace ore::contentcheck
