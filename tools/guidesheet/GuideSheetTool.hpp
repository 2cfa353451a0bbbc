#pragma once
// orefall-guidesheet: converts tutorial configuration assets to guide sheets (one CSV per group) and back.
//
//   orefall-guidesheet to-sheets <config.asset> <out-dir>       writes <out-dir>/<groupId>.csv for every
//   group orefall-guidesheet to-config <out.asset> <sheet.csv>...     writes one asset holding the sheets'
//   groups
//
// A sheet that does not import is reported with its file and the reader's message, and nothing is written.
// Exit code 0 on success, 1 on a data fault, 2 on a usage fault.
#include <ostream>
#include <string>
#include <vector>

namespace ore::tools {

int RunGuideSheetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ore::tools
