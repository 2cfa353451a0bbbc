/*
 * Turns a GuidanceConfig into sheet text and back. ExportToCsv writes three header and value
 * blocks, quoting each value through EscapeCsvField; ImportFromCsv cuts the text into lines,
 * compares the headers with the same lists the export writes, and fills the config by column
 * position. The column order therefore lives in a header list, an export row and a parse function,
 * which must change together. A format failure in a helper travels as a SheetError up to
 * ImportFromCsv, which turns it into a log line and nullopt. Apart from the static header lists,
 * nothing is kept between calls.
 */
#include "guide/CsvUtil.hpp"

#include "guide/TutorialValue.hpp"
#include "platform/core/Blanks.hpp"
#include "platform/core/Log.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace ore::Lintor {

namespace {

// A type of its own lets ImportFromCsv catch format failures alone; other exceptions, such as
// std::bad_alloc, go on to the caller.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ParseBool reads both words back, since it ignores case.
std::string Bool(bool v) {
    return v ? "True" : "False";
}
std::string Num(float v) {
    return InvariantFloatText(v);
}

// Elements are joined without escaping, so they must not contain "|". Empty elements do not
// survive the way back either: {"a", "", "b"} is written "a||b", which SplitList reads as a and b.
std::string ListToString(const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += '|';
        out += list[i];
    }
    return out;
}
// The commas stay inside one cell because ExportToCsv quotes each value; ParseColor splits them
// again after the line has been parsed.
std::string ColorToString(const plat::Color& c) {
    return fmt::format("{},{},{},{}", Num(c.r), Num(c.g), Num(c.b), Num(c.a));
}
std::string Vector2ToString(const glm::vec2& v) {
    return fmt::format("{},{}", Num(v.x), Num(v.y));
}

// Keeps empty parts, so n separators give n + 1 parts: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> Split(std::string_view text, char at) {
    std::vector<std::string> out;
    size_t start = 0;
    // Running one place past the end lets the same branch close the last part. The end test comes
    // first below, so text[i] is not read there.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == at) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Unlike Split it drops empty parts, so an empty cell means an empty list and not a list with one
// empty name. Parts are not trimmed: "a | b" keeps the blanks.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    for (auto& e : Split(text, '|'))
        if (!e.empty()) out.push_back(std::move(e));
    return out;
}

// Returns nullopt for other words, numbers included, so each caller picks its own fallback; "1" is
// not taken as true.
std::optional<bool> ParseBool(std::string_view s) {
    s = plat::TrimBlanks(s);
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII text can have as plain char.
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}
// Never fails the import, in contrast to ParseNumbers: a single bad number costs that one value
// only.
float ParseFloat(std::string_view s, float fallback) {
    return ParseInvariantFloat(plat::TrimBlanks(s)).value_or(fallback);
}

// Fits enumerations whose two names stand for the values 0 and 1, in the order given. The match is
// case-sensitive after trimming: " World " gives 1, while "world" falls through to 0.
template <typename E>
E ParseEnum(std::string_view s, const char* name0, const char* name1) {
    s = plat::TrimBlanks(s);
    if (s == name1 || s == "1") return static_cast<E>(1);
    (void)name0;
    return static_cast<E>(0);  // name0, "0" and anything that does not parse
}

// The numbers of a "a,b,..." field; the import fails when a part is not a number (an empty field too).
std::vector<float> ParseNumbers(const std::string& text, const char* what) {
    std::vector<float> n;
    for (const auto& p : Split(text, ',')) {
        auto v = ParseInvariantFloat(plat::TrimBlanks(p));
        // The message quotes the whole cell and not just the bad part, so that it can be found in
        // the sheet.
        if (!v) throw SheetError(std::string(what) + "格式不正确: " + text);
        n.push_back(*v);
    }
    return n;
}

// The numbers are parsed before they are counted, so "1,0" gives white while "1,x" throws and ends
// the import.
plat::Color ParseColor(const std::string& text) {
    const auto n = ParseNumbers(text, "颜色");
    if (n.size() != 4) return plat::Color::White();
    return {n[0], n[1], n[2], n[3]};
}

// "10,20" gives (10, 20) and "10" gives (0, 0). An empty cell is no shortcut for zero: its one
// empty part is not a number, so the import fails.
glm::vec2 ParseVector2(const std::string& text) {
    const auto n = ParseNumbers(text, "向量");
    if (n.size() != 2) return {0, 0};
    return {n[0], n[1]};
}

// Used for header lines only. It can do without quoting because the header names hold no comma,
// quote or backslash, so ParseCsvLine gives them back unchanged.
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ',';
        out += names[i];
    }
    return out;
}

// The exact column count is checked before any cell is indexed, which is what keeps f[0] to f[6]
// in range.
void ParseCommonSettings(const std::string& line, GuidanceConfig& c) {
    const auto f = CsvUtil::ParseCsvLine(line);
    if (f.size() != 7) throw SheetError("CommonSettings数据列数不匹配");
    c.groupId = f[0];
    c.customStepId = ParseBool(f[1]).value_or(false);
    c.isEnabled = ParseBool(f[2]).value_or(false);
    c.triggerFunction = f[3];
    c.startConditionFunction = f[4];
    c.restoreConditionFunction = f[5];
    c.startFunction = SplitList(f[6]);
}

// Cells 0 to 5 fill the highlight and 6 to 11 the hand. Size comes from cell 2 and offset from
// cell 3, the order ExportToCsv writes; changing one side alone would swap the two on a round
// trip.
void ParseTemplateSettings(const std::string& line, GuidanceConfig& c) {
    const auto f = CsvUtil::ParseCsvLine(line);
    if (f.size() != 12) throw SheetError("TemplateSettings数据列数不匹配");
    InteractionConfig& h = c.templateHighlight;
    h.highlightPrefab = f[0];
    h.highlightColor = ParseColor(f[1]);
    h.highlightSize = ParseVector2(f[2]);
    h.highlightOffset = ParseVector2(f[3]);
    h.highlightRadius = ParseFloat(f[4], 0);
    h.delay = ParseFloat(f[5], 0);
    FingerConfig& g = c.templateFinger;
    g.fingerPrefab = f[6];
    g.offset = ParseVector2(f[7]);
    g.rotation = ParseFloat(f[8], 0);
    g.delay = ParseFloat(f[9], 0);
    g.animation = f[10];
    g.scale = ParseFloat(f[11], 0);
}

// Cells 0 to 3 belong to the step itself, 4 to the trigger, 5 to 8 to the executor, 9 to 20 to the
// interaction and 21 to 29 to the hand. A step exported without one of these records comes back
// with that record present and holding the defaults.
StepConfig ParseStep(const std::string& line) {
    const auto f = CsvUtil::ParseCsvLine(line);
    if (f.size() != 30)
        throw SheetError(fmt::format("步骤数据列数不匹配，应为{0}列，实际{1}列", 30, f.size()));
    StepConfig s;
    s.stepId = f[0];
    s.delay = ParseFloat(f[1], 0);
    s.completeDelay = ParseFloat(f[2], 0);
    s.waitForComplete = ParseBool(f[3]).value_or(false);
    s.trigger = TriggerConfig{f[4]};
    ExecutorConfig e;
    e.startFunction = SplitList(f[5]);
    e.completeConditionFunction = f[6];
    e.completeConditionDelay = ParseFloat(f[7], 0);
    e.completeFunction = SplitList(f[8]);
    s.executor = std::move(e);
    InteractionConfig i;
    i.blockAll = ParseBool(f[9]).value_or(false);
    i.areaType = ParseEnum<AreaType>(f[10], "UI", "World");
    i.followType = ParseEnum<FollowType>(f[11], "Follow", "Fixed");
    i.allowInteractAreas = SplitList(f[12]);
    i.highlightPrefab = f[13];
    i.highlightColor = ParseColor(f[14]);
    i.highlightSize = ParseVector2(f[15]);
    i.highlightOffset = ParseVector2(f[16]);
    i.highlightRadius = ParseFloat(f[17], 0);
    i.delay = ParseFloat(f[18], 0);
    i.showMask = ParseBool(f[19]).value_or(false);
    i.maskColor = ParseColor(f[20]);
    s.interaction = std::move(i);
    FingerConfig g;
    g.areaType = ParseEnum<AreaType>(f[21], "UI", "World");
    g.followType = ParseEnum<FollowType>(f[22], "Follow", "Fixed");
    g.targetArea = f[23];
    g.offset = ParseVector2(f[24]);
    g.rotation = ParseFloat(f[25], 0);
    g.fingerPrefab = f[26];
    g.delay = ParseFloat(f[27], 0);
    g.animation = f[28];
    // The fallback is 1 and not 0 because a scale of 0 would shrink the hand to nothing.
    g.scale = ParseFloat(f[29], 1);
    s.finger = std::move(g);
    return s;
}

}  // namespace

// Built on the first call and shared by reference afterwards. The import compares the whole list,
// so spelling, case and order all count.
const std::vector<std::string>& CsvUtil::CommonHeaders() {
    static const std::vector<std::string> h{
        "groupId",         "customStepId",           "isEnabled",
        "triggerFunction", "startConditionFunction", "restoreConditionFunction",
        "startFunction"};
    return h;
}

// "delay" appears twice, sixth for the highlight and tenth for the hand, so a name does not
// identify a column; the cells are read by position.
const std::vector<std::string>& CsvUtil::TemplateHeaders() {
    static const std::vector<std::string> h{
        "highlightPrefab", "highlightColor", "highlightOffset", "highlightSize", "highlightRadius", "delay",
        "fingerPrefab",    "offset",         "rotation",        "delay",         "animation",       "scale"};
    return h;
}

// The position here is the cell index in ParseStep. Renaming an entry makes the import reject
// sheets that were exported with the old name.
const std::vector<std::string>& CsvUtil::StepHeaders() {
    static const std::vector<std::string> h{"stepId",
                                            "delay",
                                            "completeDelay",
                                            "waitForComplete",
                                            "trigger.function",
                                            "executor.startFunction",
                                            "executor.completeConditionFunction",
                                            "executor.completeConditionDelay",
                                            "executor.completeFunction",
                                            "interaction.blockAll",
                                            "interaction.areaType",
                                            "interaction.followType",
                                            "interaction.allowInteractAreas",
                                            "interaction.highlightPrefab",
                                            "interaction.highlightColor",
                                            "interaction.highlightSize",
                                            "interaction.highlightOffset",
                                            "interaction.highlightRadius",
                                            "interaction.delay",
                                            "interaction.showMask",
                                            "interaction.maskColor",
                                            "interaction.areaType",
                                            "interaction.followType",
                                            "finger.targetArea",
                                            "finger.offset",
                                            "finger.rotation",
                                            "finger.fingerPrefab",
                                            "finger.delay",
                                            "finger.animation",
                                            "finger.scale"};
    return h;
}

// The value a"b\c becomes "a""b\\c". Backslashes need doubling because ParseCsvLine takes a single
// one as an escape. Values must hold no line break, since ImportFromCsv cuts lines before it looks
// at quotes.
std::string CsvUtil::EscapeCsvField(const std::string& field) {
    std::string out = "\"";
    for (char c : field) {
        if (c == '"' || c == '\\') out += c;
        out += c;
    }
    return out + "\"";
}

// Walks the line once with two flags, and the order of the tests matters: an escaped character is
// taken before it can act as comma or quote, and a doubled quote is tested before the single one
// that toggles inQuotes. The line "a,b",c gives the fields a,b and c. An open quote or a trailing
// backslash at the end raises no error.
std::vector<std::string> CsvUtil::ParseCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false, escape = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (escape) {
            field += c;
            escape = false;
        } else if (c == '\\') {
            escape = true;
        } else if (c == ',' && !inQuotes) {
            fields.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is cleared before the next field
            // is collected.
            field.clear();
        } else if (c == '"' && inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            // Steps over the second quote of the pair, which would otherwise end the quoted part.
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else {
            field += c;
        }
    }
    // The last field has no comma behind it. An empty line thus gives one empty field, and "a,"
    // gives "a" and "".
    fields.push_back(std::move(field));
    return fields;
}

std::string CsvUtil::ExportToCsv(const GuidanceConfig& c) {
    const auto row = [](std::initializer_list<std::string> values) {
        std::string out;
        bool first = true;
        for (const auto& v : values) {
            if (!first) out += ',';
            out += EscapeCsvField(v);
            first = false;
        }
        return out;
    };
    std::vector<std::string> lines;
    lines.push_back(Join(CommonHeaders()));
    lines.push_back(
        row({c.groupId, Bool(c.customStepId), Bool(c.isEnabled), c.triggerFunction, c.startConditionFunction,
             c.restoreConditionFunction, ListToString(c.startFunction)}));
    lines.push_back(Join(TemplateHeaders()));
    const InteractionConfig& h = c.templateHighlight;
    const FingerConfig& g = c.templateFinger;
    lines.push_back(
        row({h.highlightPrefab, ColorToString(h.highlightColor), Vector2ToString(h.highlightSize),
             Vector2ToString(h.highlightOffset), Num(h.highlightRadius), Num(h.delay), g.fingerPrefab,
             Vector2ToString(g.offset), Num(g.rotation), Num(g.delay), g.animation, Num(g.scale)}));
    lines.push_back(Join(StepHeaders()));
    for (const StepConfig& s : c.steps) {
        // Copies with defaults stand in for absent records, so each row has its 30 cells and
        // passes the column check in ParseStep.
        const TriggerConfig t = s.trigger.value_or(TriggerConfig{});
        const ExecutorConfig e = s.executor.value_or(ExecutorConfig{});
        const InteractionConfig i = s.interaction.value_or(InteractionConfig{});
        const FingerConfig f = s.finger.value_or(FingerConfig{});
        // The order of these values must match the cell indices in ParseStep.
        lines.push_back(row({s.stepId,
                             Num(s.delay),
                             Num(s.completeDelay),
                             Bool(s.waitForComplete),
                             t.function,
                             ListToString(e.startFunction),
                             e.completeConditionFunction,
                             Num(e.completeConditionDelay),
                             ListToString(e.completeFunction),
                             Bool(i.blockAll),
                             AreaTypeName(i.areaType),
                             FollowTypeName(i.followType),
                             ListToString(i.allowInteractAreas),
                             i.highlightPrefab,
                             ColorToString(i.highlightColor),
                             Vector2ToString(i.highlightSize),
                             Vector2ToString(i.highlightOffset),
                             Num(i.highlightRadius),
                             Num(i.delay),
                             Bool(i.showMask),
                             ColorToString(i.maskColor),
                             AreaTypeName(f.areaType),
                             FollowTypeName(f.followType),
                             f.targetArea,
                             Vector2ToString(f.offset),
                             Num(f.rotation),
                             f.fingerPrefab,
                             Num(f.delay),
                             f.animation,
                             Num(f.scale)}));
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

// Fills a local config, so the caller gets a complete one or none. On success `error` is left
// untouched.
std::optional<GuidanceConfig> CsvUtil::ImportFromCsv(std::string_view text, std::string* error) {
    try {
        std::vector<std::string> lines;
        size_t start = 0;
        // Both break characters end a line, so "\r\n" yields an empty piece between them, which is
        // dropped.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
                const std::string_view piece = plat::TrimBlanks(text.substr(start, i - start));
                if (!piece.empty()) lines.emplace_back(piece);
                start = i + 1;
            }
        }
        // Five lines are two header and value pairs plus the step header; a group without steps is
        // accepted.
        if (lines.size() < 5) throw SheetError("CSV格式不正确，数据行数不足");
        GuidanceConfig c;
        if (ParseCsvLine(lines[0]) != CommonHeaders()) throw SheetError("CommonSettings表头格式不匹配");
        ParseCommonSettings(lines[1], c);
        if (ParseCsvLine(lines[2]) != TemplateHeaders()) throw SheetError("TemplateSettings表头格式不匹配");
        ParseTemplateSettings(lines[3], c);
        if (ParseCsvLine(lines[4]) != StepHeaders()) throw SheetError("Steps表头格式不匹配");
        for (size_t i = 5; i < lines.size(); ++i) c.steps.push_back(ParseStep(lines[i]));
        return c;
    } catch (const SheetError& e) {
        plat::Log::Error(std::string("导入CSV失败: ") + e.what());
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace ore::Lintor
