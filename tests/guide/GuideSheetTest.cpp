// The guide sheet: the shipped configurations survive a round trip through sheets (the library and the tool),
// and malformed sheets are refused with the reader's messages.
#include "guide/CsvUtil.hpp"
#include "guide/GuidanceConfigJson.hpp"
#include "platform/core/Log.hpp"
#include "tools/guidesheet/GuideSheetTool.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ore::Lintor;

namespace {

namespace fs = std::filesystem;

// ORE_SOURCE_DIR has to expand to a string literal, because it is joined to the path by literal
// concatenation. The asset is therefore read from the source tree, and the same string is passed
// on as the source name for the reader's errors.
const char* kShipped =
    ORE_SOURCE_DIR "/content/packages/DefaultPackage/Assets/MorvaneAssets/Modules/Configs/Guide/1001.asset";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, so the failure shows up later as an exception from json::parse.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses the file anew on every call, so a test can change or compare one result without touching
// another.
std::vector<GuidanceConfig> Shipped() {
    return GuidanceConfigsFromJson(nlohmann::json::parse(Slurp(kShipped)), kShipped);
}

TEST(GuideSheetTest, ShippedConfigurationsRoundTrip) {
    const auto groups = Shipped();
    // ASSERT rather than EXPECT, because groups[0] and groups[1] are indexed next. The counts and
    // ids are those of the shipped asset, so adding a step or a group there means updating them
    // here.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].groupId, "1001");
    EXPECT_EQ(groups[0].steps.size(), 12u);
    EXPECT_EQ(groups[1].groupId, "1002");
    for (const GuidanceConfig& g : groups) {
        SCOPED_TRACE(g.groupId);
        const std::string sheet = CsvUtil::ExportToCsv(g);
        // A sheet ends without a line break. WithStepField relies on this when it takes everything
        // after the last '\n' as the step line.
        EXPECT_NE(sheet.back(), '\n');
        std::string error;
        auto back = CsvUtil::ImportFromCsv(sheet, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, g);
        // The JSON form is lossless as well.
        EXPECT_EQ(GuidanceConfigFromJson(nlohmann::json::parse(ToJson(g).dump()), "copy"), g);
    }
}

TEST(GuideSheetTest, ToolConvertsTheShippedAssetToSheetsAndBack) {
    ::plat::LogCapture expectedErrors;  // the broken sheet is reported
    // The process id keeps test processes running at the same time out of each other's directory,
    // and remove_all clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("ore_guidesheet_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::ostringstream out, err;
    // The tool returns 0 on success, 1 for a refused sheet and 2 for an incomplete command line.
    // It names each sheet after its group id, which is why 1001.csv and 1002.csv are expected.
    ASSERT_EQ(ore::tools::RunGuideSheetTool({"to-sheets", kShipped, dir.string()}, out, err), 0) << err.str();
    ASSERT_TRUE(fs::exists(dir / "1001.csv"));
    ASSERT_TRUE(fs::exists(dir / "1002.csv"));
    const fs::path asset = dir / "back.asset";
    ASSERT_EQ(ore::tools::RunGuideSheetTool(
                  {"to-config", asset.string(), (dir / "1001.csv").string(), (dir / "1002.csv").string()},
                  out, err),
              0)
        << err.str();
    // Vector equality depends on order, so group 1001 must still come before 1002 in the written
    // asset.
    EXPECT_EQ(GuidanceConfigsFromJson(nlohmann::json::parse(Slurp(asset)), asset.string()), Shipped());

    // A broken sheet names its file and the fault, and writes nothing.
    std::ofstream(dir / "broken.csv") << "groupId\n";
    // A fresh stream, so that text from the earlier calls cannot satisfy the search below.
    std::ostringstream err2;
    EXPECT_EQ(ore::tools::RunGuideSheetTool(
                  {"to-config", (dir / "none.asset").string(), (dir / "broken.csv").string()}, out, err2),
              1);
    EXPECT_NE(err2.str().find("broken.csv: CSV格式不正确，数据行数不足"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "none.asset"));
    EXPECT_EQ(ore::tools::RunGuideSheetTool({"to-sheets"}, out, err2), 2);
    fs::remove_all(dir);
}

// One step whose strings hold what a CSV field finds hardest: commas, double quotes, single quotes
// and backslashes. Keep it at a single step, since WithStepField and ImportErrors count on the
// step being the sheet's last line, at index 5.
GuidanceConfig Sample() {
    GuidanceConfig c;
    c.groupId = "9";
    c.isEnabled = true;
    c.triggerFunction = "GuideEnterGame()";
    c.restoreConditionFunction = "GuideStartedAndNotComplete(9)";
    c.startFunction = {R"(IsUIActive("HomeView"))", "SetCameraDragging(false)"};
    StepConfig s;
    s.stepId = "9_0";
    s.delay = 0.25f;
    // Filled by position, so the order of ExecutorConfig's members matters. The first string has a
    // backslash directly before a quote, which makes both escapes work side by side.
    s.executor = ExecutorConfig{{R"(ShowDialog(1, "a\"b", false))", R"(SetTempBool('C:\path', true))"},
                                "GetTempBool('x,y')",
                                0,
                                {"CloseDialog()"}};
    // The optional part has to be given a value before its members can be set through ->; the
    // finger below follows the same order.
    s.interaction = InteractionConfig{};
    s.interaction->allowInteractAreas = {"HomeView/SummonBtn", "Other"};
    // 3.5 and the delay of 0.25 are exact in binary, so the exact comparison after the trip
    // through text does not hang on rounding.
    s.interaction->highlightOffset = {3.5f, -2};
    s.finger = FingerConfig{};
    s.finger->followType = FollowType::Fixed;
    s.finger->areaType = AreaType::World;
    s.finger->targetArea = "SummonBtn";
    s.trigger = TriggerConfig{"Tap()"};
    c.steps.push_back(s);
    return c;
}

TEST(GuideSheetTest, QuotesBackslashesAndCommasSurvive) {
    const GuidanceConfig c = Sample();
    auto back = CsvUtil::ImportFromCsv(CsvUtil::ExportToCsv(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);
    EXPECT_EQ(back->steps[0].executor->startFunction[1], R"(SetTempBool('C:\path', true))");
    // CRLF line ends and blank lines between steps read the same.
    std::string crlf;
    // Every '\n' becomes two CRLF pairs: the first ends the line, the second adds a blank one.
    // This is only valid because no field of the sample contains a line break itself.
    for (char ch : CsvUtil::ExportToCsv(c)) crlf += ch == '\n' ? std::string("\r\n\r\n") : std::string(1, ch);
    auto again = CsvUtil::ImportFromCsv(crlf);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, c);
}

TEST(GuideSheetTest, CsvLineParsing) {
    using F = std::vector<std::string>;
    // The trailing comma opens a fourth, empty field, and a doubled quote inside quotes stands for
    // one quote.
    EXPECT_EQ(CsvUtil::ParseCsvLine(R"(a,"b,c","d""e",)"), (F{"a", "b,c", "d\"e", ""}));
    // Outside quotes a backslash makes the comma part of the field, so two fields come out instead
    // of three.
    EXPECT_EQ(CsvUtil::ParseCsvLine(R"(a\,b,c)"), (F{"a,b", "c"}));
    // The raw input has two backslashes and the expected ordinary literal has one, so the pair
    // collapses. Spaces around an unquoted field are kept.
    EXPECT_EQ(CsvUtil::ParseCsvLine(R"("x\\y", z )"), (F{"x\\y", " z "}));
    // The reverse of parsing: the field is wrapped in quotes, its quote is doubled and so is its
    // backslash.
    EXPECT_EQ(CsvUtil::EscapeCsvField(R"(a"b\c)"), R"("a""b\\c")");
}

// The sheet of Sample() with one field of the step line replaced.
std::string WithStepField(size_t column, const std::string& value) {
    std::string sheet = CsvUtil::ExportToCsv(Sample());
    // Start of the last line, which is the step because Sample() has one step and the export adds
    // no final line break.
    const size_t at = sheet.rfind('\n') + 1;
    auto fields = CsvUtil::ParseCsvLine(sheet.substr(at));
    // Columns count from zero and are not range-checked here, so the index must stay below the 30
    // columns of a step line.
    fields[column] = value;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + CsvUtil::EscapeCsvField(fields[i]);
    return sheet.substr(0, at) + line;
}

TEST(GuideSheetTest, FallbacksForValuesThatDoNotParse) {
    auto step = [](size_t column, const std::string& value) {
        auto c = CsvUtil::ImportFromCsv(WithStepField(column, value));
        EXPECT_TRUE(c) << column;
        return c ? c->steps[0] : StepConfig{};
    };
    // Three components instead of four fall back to white, whereas four with a non-number among
    // them are refused in ImportErrors.
    EXPECT_EQ(step(14, "1,1,0").interaction->highlightColor, plat::Color::White());
    EXPECT_EQ(step(16, "5").interaction->highlightOffset, glm::vec2(0, 0));
    EXPECT_EQ(step(17, "wide").interaction->highlightRadius, 0);
    // An unreadable flag becomes false, not the member's default of true.
    EXPECT_EQ(step(3, "yes").waitForComplete, false);
    EXPECT_EQ(step(19, "TRUE").interaction->showMask, true);
    EXPECT_EQ(step(19, "").interaction->showMask, false);
    // An enum is accepted by number as well as by name; an unknown name falls back to UI.
    EXPECT_EQ(step(10, "1").interaction->areaType, AreaType::World);
    EXPECT_EQ(step(10, "Sideways").interaction->areaType, AreaType::UI);
    EXPECT_EQ(step(22, "Fixed").finger->followType, FollowType::Fixed);
    // An unreadable scale becomes 1, while radius and delay become 0.
    EXPECT_EQ(step(29, "big").finger->scale, 1);
    EXPECT_EQ(step(1, "soon").delay, 0);
    EXPECT_EQ(step(12, "|A||B|").interaction->allowInteractAreas, (std::vector<std::string>{"A", "B"}));
}

TEST(GuideSheetTest, ImportErrors) {
    const std::string good = CsvUtil::ExportToCsv(Sample());
    // Splits the good sheet into six lines: common header and data at 0 and 1, template header and
    // data at 2 and 3, step header at 4 and the step at 5.
    auto lines = [&] {
        std::vector<std::string> out;
        std::istringstream in(good);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }();
    auto join = [](std::vector<std::string> l) {
        std::string s;
        for (auto& x : l) s += x + "\n";
        return s;
    };
    auto replaced = [&](size_t i, std::string line) {
        auto l = lines;
        l[i] = std::move(line);
        return join(l);
    };
    // Drops the last of the 30 columns. Cutting at the last comma removes exactly one column only
    // while the final field has no comma inside it.
    std::string twentyNine = lines[5].substr(0, lines[5].rfind(','));
    struct Case {
        std::string sheet;
        std::string message;
    };
    const std::vector<Case> cases{
        {join({lines[0], lines[1], lines[2], lines[3]}), "CSV格式不正确，数据行数不足"},
        {replaced(0, "groupId,isEnabled"), "CommonSettings表头格式不匹配"},
        {replaced(1, R"("1","True")"), "CommonSettings数据列数不匹配"},
        {replaced(2, "highlightPrefab"), "TemplateSettings表头格式不匹配"},
        {replaced(3, R"("a","b")"), "TemplateSettings数据列数不匹配"},
        {replaced(4, "stepId"), "Steps表头格式不匹配"},
        {replaced(5, twentyNine), "步骤数据列数不匹配，应为30列，实际29列"},
        {WithStepField(14, ""), "颜色格式不正确: "},
        {WithStepField(21 - 1, "0,0,x,1"), "颜色格式不正确: 0,0,x,1"},
        {WithStepField(24, "1,up"), "向量格式不正确: 1,up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new capture for each case, so a message logged for an earlier sheet cannot make
        // Contains succeed.
        plat::LogCapture log;
        std::string error;
        EXPECT_FALSE(CsvUtil::ImportFromCsv(c.sheet, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "导入CSV失败: " + c.message));
    }
}

TEST(GuideSheetTest, ConfigurationDefaultsAndMissingKeys) {
    const GuidanceConfig fresh;
    EXPECT_FALSE(fresh.isEnabled);
    EXPECT_TRUE(StepConfig{}.waitForComplete);
    EXPECT_EQ(FingerConfig{}.animation, "Tap");
    EXPECT_EQ(FingerConfig{}.scale, 1);
    EXPECT_EQ(InteractionConfig{}.highlightRadius, 10);

    // The js delimiter is needed because the text HasSummoned(1)" would end a plain raw string. An
    // absent trigger and a null finger both leave the part empty, while an empty interaction
    // object creates one with its defaults.
    const auto c = GuidanceConfigFromJson(
        nlohmann::json::parse(R"js({"groupId":"7","steps":[{"stepId":"a","interaction":{},"finger":null,
            "executor":{"completeConditionFunction":"HasSummoned(1)"}}]})js"),
        "test");
    EXPECT_FALSE(c.isEnabled);
    ASSERT_EQ(c.steps.size(), 1u);
    EXPECT_TRUE(c.steps[0].waitForComplete);
    EXPECT_FALSE(c.steps[0].trigger);
    EXPECT_FALSE(c.steps[0].finger);
    EXPECT_EQ(c.steps[0].interaction, InteractionConfig{});
    EXPECT_EQ(c.steps[0].interaction->maskColor, (plat::Color{0, 0, 0, 0.75f}));

    // The inner catch checks the text and rethrows, so that EXPECT_THROW can still check the type.
    // The message is built from the source name, the group id and the path to the faulty value.
    EXPECT_THROW(
        {
            try {
                GuidanceConfigFromJson(
                    nlohmann::json::parse(R"js({"groupId":"7","steps":[{"delay":"soon"}]})js"), "x.asset");
            } catch (const GuideConfigError& e) {
                EXPECT_STREQ(e.what(), "guide configuration x.asset group 7.steps[0].delay: is not a number");
                throw;
            }
        },
        GuideConfigError);
    EXPECT_THROW(GuidanceConfigFromJson(
                     nlohmann::json::parse(R"js({"steps":[{"finger":{"areaType":"Sky"}}]})js"), "x"),
                 GuideConfigError);
}

}  // namespace
