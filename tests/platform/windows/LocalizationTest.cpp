// Localization: the layered folders of a culture, the merge of providers in the order they were added
// whatever order their loads finish in, reloads on a culture change, and the XML text format.
#include "platform/core/Log.hpp"
#include "platform/core/TaskCompletionSource.hpp"
#include "platform/windows/Localization.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plat;

namespace {

// Layers run from general to specific. "en" has no region and so stops at the language, while
// "de_AT" adds a third layer, its underscore turned into a hyphen.
TEST(LocalizationLayersTest, NeutralCulturesSkipTheCultureLayerAndRootsGetOneSlash) {
    EXPECT_EQ(LocalizationLayers(CultureInfo("en")), (std::vector<std::string>{"default", "en"}));
    EXPECT_EQ(LocalizationLayers(CultureInfo("de_AT")), (std::vector<std::string>{"default", "de", "de-AT"}));
    EXPECT_EQ(LocalizationLayerPath("Root", "de", "application"), "Root/de/application");
    EXPECT_EQ(LocalizationLayerPath("Root/", "de", "application"), "Root/de/application");
    EXPECT_EQ(StripAssetExtension("application.asset"), "application");
    EXPECT_EQ(StripAssetExtension("application"), "application");
}

TEST(LocaleServiceTest, TheDeviceCultureComesFromTheLocaleVariables) {
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // The values are copied before anything is changed, because setenv and unsetenv may invalidate
    // the pointers from getenv. After that, saved only tells whether a variable was set at all.
    std::string keep[3];
    for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they must be gone for LANG to decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_AT.UTF-8", 1);
    EXPECT_EQ(LocaleService::GetCurrentCulture().Name(), "de-AT");
    // "C" names no language, so the culture falls back to English.
    setenv("LANG", "C", 1);
    EXPECT_EQ(LocaleService::GetCurrentCulture().Name(), "en");
    // LANG is still "C" here, so this result shows that LC_ALL overrides it.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(LocaleService::GetCurrentCulture().Name(), "zh-CN");
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // A variable that was not set is removed again and not left empty. The checks above are EXPECT
    // and not ASSERT, so a failed one still gets here and later tests see the original
    // environment.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

// A provider whose load finishes when the test says so.
class GatedProvider final : public IDataProvider {
public:
    explicit GatedProvider(std::string tag) : tag_(std::move(tag)) {}
    // Each call leaves an unfinished task behind. The copy in pending shares its state with the
    // local source, so completing the copy later completes the task returned here.
    Task<TextTable> Load(CultureInfo culture) override {
        ++loads;
        TaskCompletionSource<TextTable> source;
        pending.push_back(source);
        lastCulture = culture.Name();
        return source.Task();
    }
    // Completes the most recent load, so Load must have been called at least once: back() on an
    // empty vector is undefined.
    void Finish(TextTable table) { pending.back().TrySetResult(std::move(table)); }
    int loads = 0;
    std::string lastCulture;
    // In order of the calls, oldest first; finished loads stay in the list.
    std::vector<TaskCompletionSource<TextTable>> pending;

private:
    std::string tag_;
};

TEST(LocalizationTest, LaterProvidersWinWhateverOrderTheirLoadsFinishIn) {
    Localization& l = Localization::Current();
    // Localization is one shared object, so providers and texts from other tests are cleared here
    // and this test's own at the end.
    l.ResetForTests();
    auto first = std::make_shared<GatedProvider>("first");
    auto second = std::make_shared<GatedProvider>("second");
    l.AddDataProvider(first);
    l.AddDataProvider(second);
    // The later provider finishes first. If the texts were merged as they arrive, "title" would
    // end up as "first".
    second->Finish({{"title", "second"}, {"only2", "b"}});
    first->Finish({{"title", "first"}, {"only1", "a"}});
    EXPECT_EQ(l.GetText("title"), "second");
    EXPECT_EQ(l.GetText("only1"), "a");
    EXPECT_EQ(l.GetText("missing", "fallback"), "fallback");

    l.SetCultureInfo(CultureInfo("zh-CN"));
    // One load came from adding the provider and the second from the change of culture.
    EXPECT_EQ(first->loads, 2);
    EXPECT_EQ(first->lastCulture, "zh-CN");
    first->pending.front().TrySetResult({{"stale", "x"}});  // a superseded load changes nothing
    EXPECT_FALSE(l.Contains("stale"));
    l.ResetForTests();
}

TEST(XmlDocumentParserTest, ReadsStringsWithEntitiesAndRejectsBrokenDocuments) {
    XmlDocumentParser parser;
    auto table = parser.Parse(R"(<?xml version="1.0"?>
<resources>
  <string name="a">Fish &amp; chips &lt;3</string>
  <string name="b"/>
  <string name="c">加载中</string>
</resources>)",
                              CultureInfo("en"));
    EXPECT_EQ(table.at("a"), "Fish & chips <3");
    // A self-closing element is an entry with empty text, not a missing one; at() would throw if
    // it had been skipped.
    EXPECT_EQ(table.at("b"), "");
    EXPECT_EQ(table.at("c"), "加载中");
    // The first and last are not well-formed. The second is, but its root is not resources, and
    // the third has a string without a name, so the parser must check structure as well as syntax.
    for (const char* broken : {"<resources><string name=\"a\">x</resources>", "<string name=\"a\">x</string>",
                               "<resources><string>nameless</string></resources>", "<resources>"}) {
        EXPECT_THROW(parser.Parse(broken, CultureInfo("en")), std::runtime_error) << broken;
    }
}

// What a hand-made scanner gets wrong: other elements that start with "string", comments, CDATA sections and
// single-quoted attributes.
TEST(XmlDocumentParserTest, ReadsOnlyStringElementsAsXmlDefinesThem) {
    XmlDocumentParser parser;
    auto table = parser.Parse(R"(<resources>
  <!-- <string name="commented">no</string> -->
  <strings name="plural">no</strings>
  <string name='single'>quoted</string>
  <string name="cdata"><![CDATA[<b>bold</b> & more]]></string>
</resources>)",
                              CultureInfo("en"));
    // The count is what shows that the commented-out string and the strings element were left out;
    // the lookups below would pass with extra entries.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("single"), "quoted");
    // Inside CDATA, tags and a bare ampersand are plain text and come through unchanged.
    EXPECT_EQ(table.at("cdata"), "<b>bold</b> & more");
}

}  // namespace
