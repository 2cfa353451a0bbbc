/*
 * Formats a finding as one line of text, and appends new findings to a list, each stamped with the
 * rule name last given to SetRule.
 */
#include "tools/contentcheck/Issue.hpp"

#include <utility>

namespace ore::contentcheck {

std::string Issue::ToString() const {
    std::string text = sheet;
    if (!row.empty()) text += " " + row;
    if (!field.empty()) text += ", " + field;
    text += ": " + message;
    if (!family.empty()) text += " [" + family + "]";
    return text;
}

void IssueList::Add(std::string family, std::string sheet, std::string row, std::string field,
                    std::string message) {
    // m_Rule is copied, not moved, because it also marks the findings that follow.
    m_Issues.push_back(
        {std::move(family), std::move(sheet), std::move(row), std::move(field), std::move(message), m_Rule});
}

}  // namespace ore::contentcheck
