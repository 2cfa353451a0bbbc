/*
 * Holds the ordered table of rules and runs a package through it, collecting the findings in one
 * list that Check returns by value.
 */
#include "tools/contentcheck/ContentCheck.hpp"

#include "tools/contentcheck/LevelFileRules.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/SheetSchema.hpp"
#include "tools/contentcheck/TemplateRules.hpp"

#include <string>

namespace ore::contentcheck {

const std::vector<Rule>& AllRules() {
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::vector<Rule> rules = {
        {"shape", &CheckShape},
        {"config", &CheckConstants},
        {"required", &CheckRequiredRows},
        {"rewards", &CheckRewards},
        {"store", &CheckStore},
        {"bands", &CheckBands},
        {"features", &CheckFeatures},
        {"bonus", &CheckBonuses},
        {"units", &CheckUnits},
        {"levels", &CheckLevels},
        {"level files", &CheckLevelFiles},
        {"templates", &CheckTemplates},
    };
    return rules;
}

IssueList Check(const ContentPackage& package) {
    IssueList issues;
    for (const Rule& rule : AllRules()) {
        // Must come before the rule runs, or its findings would carry the previous rule's name.
        issues.SetRule(std::string(rule.name));
        rule.check(package, issues);
    }
    return issues;
}

IssueList CheckDirectory(const std::filesystem::path& packageDir) {
    return Check(ContentPackage::LoadDirectory(packageDir));
}

}  // namespace ore::contentcheck
