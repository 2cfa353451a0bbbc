#pragma once
// The guide sheet: one tutorial group as comma-separated text, for designers' spreadsheets and the authoring
// tool (orefall-guidesheet). The game never reads sheets at run time.
//
// Layout: line 1 the 7 common headers, line 2 the group's values; line 3 the 12 template headers, line 4 the
// template highlight and hand (its columns 3 and 4 hold the size, then the offset, under the headers
// "highlightOffset", "highlightSize"); line 5 the 30 step headers (columns 22 and 23 hold the hand's area and
// follow types under the headers "interaction.areaType", "interaction.followType"); then one line per step.
//
// Writing: headers plain; every value quoted, with quotes and backslashes doubled; booleans "True"/"False",
// numbers as shortest invariant float texts, enumerations by name, lists joined with "|", colours "r,g,b,a",
// vectors "x,y"; an absent step record is written with its defaults; lines joined with "\n", none at the end.
//
// Reading: lines split at "\n" and "\r", trimmed, blank ones dropped; a backslash takes the next character
// literally, "" inside quotes is a quote, a comma outside quotes ends a field. Headers and column counts must
// match exactly; values that do not parse take fallbacks (false, 0, UI, Follow, a hand scale of 1); a colour
// needs four numbers (another count gives white, a part that is not a number fails), a vector two (else
// (0, 0)). Every step read has all four records. A failure logs "导入CSV失败: {message}" and gives nullopt.
#include "guide/GuidanceConfig.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ore::Lintor {

class CsvUtil {
public:
    static const std::vector<std::string>& CommonHeaders();
    static const std::vector<std::string>& TemplateHeaders();
    static const std::vector<std::string>& StepHeaders();

    static std::string ExportToCsv(const GuidanceConfig& config);
    // nullopt on failure, with the failure's message in `error` when given.
    static std::optional<GuidanceConfig> ImportFromCsv(std::string_view text, std::string* error = nullptr);

    static std::string EscapeCsvField(const std::string& field);
    static std::vector<std::string> ParseCsvLine(std::string_view line);
};

}  // namespace ore::Lintor
