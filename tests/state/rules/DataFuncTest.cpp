// Parsing of call strings, and the registry's routing between value functions and progress events.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "state/rules/DataFuncService.hpp"

namespace ore {
namespace {

// Checks how a call string such as "Main_Unlocked(3)" is split into name and arguments, and how
// the registry runs it. Value functions compute their result from game inputs, while progress
// events return 0 and call the listeners filed under the same name and arguments. The fixture
// supplies inputs that read its own fields, so a test changes the game state by assigning a field.
// Log captures are created before the calls they watch, because several failures are logged
// instead of thrown.
TEST(DataFuncParse, CallFormsAndTheirParts) {
    struct Case {
        const char* text;
        const char* signature;
        std::vector<std::string> args;
        const char* raw;
        const char* form;
    };
    // Arguments are trimmed. Nothing at all between two commas is dropped, so "a,,b" has two
    // arguments, but a blank between commas stays as an empty argument, so "a, ,b" has three. A
    // nested call remains one argument and is not parsed further.
    const Case cases[] = {
        {"F( a , b )", "F", {"a", "b"}, "a,b", "F(a, b)"},
        {"F()", "F", {}, "", "F()"},
        {"F(   )", "F", {}, "", "F()"},
        {"F(a,,b)", "F", {"a", "b"}, "a,b", "F(a, b)"},
        {"F(a, ,b)", "F", {"a", "", "b"}, "a,,b", "F(a, , b)"},
        {"Main_Unlocked(3)", "Main_Unlocked", {"3"}, "3", "Main_Unlocked(3)"},
        {"Bonus(0.1,1,2,0)", "Bonus", {"0.1", "1", "2", "0"}, "0.1,1,2,0", "Bonus(0.1, 1, 2, 0)"},
        {"G(f(x))", "G", {"f(x)"}, "f(x)", "G(f(x))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataFunc f(c.text);
        EXPECT_EQ(f.Signature(), c.signature);
        EXPECT_EQ(f.Args(), c.args);
        // The raw form is rejoined from the trimmed parts with bare commas and ToString adds a
        // space after each comma, so neither repeats the spacing of the source text.
        EXPECT_EQ(f.ArgsRaw(), c.raw);
        EXPECT_EQ(f.ToString(), c.form);
    }
}

TEST(DataFuncParse, RefusesTextsThatAreNotCalls) {
    // The empty text is an argument error, unlike the other malformed texts, which are format
    // errors.
    EXPECT_THROW(DataFunc(""), ArgumentException);
    // The name must start the text and touch its opening bracket, and the closing bracket must end
    // the text. A hyphen in the name and a line break among the arguments are refused as well.
    for (const char* text : {" F()", "F", "F(", "(a)", "F (a)", "F(a) ", "F(a)x", "F-G()", "F(a\nb)"}) {
        SCOPED_TRACE(text);
        try {
            DataFunc f(text);
            ADD_FAILURE() << "parsed";
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "函数字符串格式不正确，应为FunctionName(param1, param2, ...)");
        }
    }
}

TEST(DataFuncParse, TypedArgumentsAndComparisons) {
    // Arguments stay text until they are read as a type, so "x" does no harm here and fails only
    // when asked for as a number.
    DataFunc f("F(12, -3000000000, 0.25, 1.5K, x)");
    EXPECT_EQ(f.ArgAsInt(0), 12);
    EXPECT_EQ(f.ArgAsLong(1), -3000000000LL);
    EXPECT_FLOAT_EQ(f.ArgAsFloat(2), 0.25f);
    // The suffix K stands for a thousand: 1.5 * 1000 = 1500.
    EXPECT_EQ(f.ArgAsBn(3), BNumber(1500.0));
    EXPECT_EQ(f.ArgAsStr(4), "x");
    // -3000000000 is below the int32_t minimum of -2147483648, so it reads as a long but overflows
    // as an int.
    EXPECT_THROW(f.ArgAsInt(1), OverflowException);
    EXPECT_THROW(f.ArgAsInt(4), FormatException);
    EXPECT_THROW(f.ArgAsStr(5), std::out_of_range);
    // Equality works on the trimmed arguments, so spacing does not matter; signature equality
    // ignores the arguments altogether.
    EXPECT_TRUE(DataFunc::IsEqual(DataFunc("F(a,b)"), DataFunc("F( a, b )")));
    EXPECT_FALSE(DataFunc::IsEqual(DataFunc("F(a)"), DataFunc("F(b)")));
    EXPECT_TRUE(DataFunc::IsSignatureEqual(DataFunc("F(a)"), DataFunc("F(b)")));
}

class DataFuncServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ArchSingleton<DataFuncService>::ResetForTests();
        DataFuncInputs inputs;
        // The lambdas read the fixture's fields at call time, so a test may change a field after
        // SetUp and the next call sees it.
        inputs.CurrentChapter = [this] { return chapter; };
        inputs.CurrentLv = [this] { return level; };
        inputs.IsAdsFree = [this] { return adsFree; };
        inputs.IsPiggyGemsBuy = [this] { return piggy; };
        inputs.IsLevelGiftOn = [this] { return giftOn; };
        inputs.ResourceDesc = [](int32_t t, int32_t s) {
            return "desc " + std::to_string(t) + "/" + std::to_string(s);
        };
        DataFuncService::SetInputs(inputs);
    }
    void TearDown() override {
        plat::ArchSingleton<DataFuncService>::ResetForTests();
        // The inputs hold a pointer to this fixture, so they have to be replaced before it is
        // destroyed.
        DataFuncService::SetInputs(DataFuncService::GameInputs());
    }
    DataFuncService& Service() { return DataFuncService::Instance(); }

    int32_t chapter = 0;
    int32_t level = 0;
    bool adsFree = false;
    bool piggy = false;
    bool giftOn = true;
};

TEST_F(DataFuncServiceTest, ValueFunctionsReadTheGame) {
    struct Case {
        int32_t chapter, level;
        bool adsFree, piggy, giftOn;
        const char* call;
        bool expected;
    };
    // Main_Unlocked counts levels from 1 while the level input is an index from 0: index 2
    // satisfies level 3, index 1 does not. In chapter 1 the condition is false even at index 9.
    const Case cases[] = {
        {0, 2, false, false, true, "Main_Unlocked(3)", true},
        {0, 1, false, false, true, "Main_Unlocked(3)", false},
        {1, 9, false, false, true, "Main_Unlocked(3)", false},
        {0, 0, false, false, true, "AdsFreeNotClaimed()", true},
        {0, 0, true, false, true, "AdsFreeNotClaimed()", false},
        {0, 0, false, false, true, "PiggyGemsNotClaimed()", true},
        {0, 0, false, true, true, "PiggyGemsNotClaimed()", false},
        {0, 0, false, false, true, "LevelGiftNotClaimed()", true},
        {0, 0, false, false, false, "LevelGiftNotClaimed()", false},
        {0, 2, false, false, true, "GuideGroup_Complete(g1)", true},
        {0, 1, false, false, true, "GuideGroup_Complete(g1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        chapter = c.chapter;
        level = c.level;
        adsFree = c.adsFree;
        piggy = c.piggy;
        giftOn = c.giftOn;
        EXPECT_EQ(Service().Invoke<bool>(c.call), c.expected);
    }
    // The two parts reach the function as integers, so the space before 201 has no effect on the
    // text.
    EXPECT_EQ(Service().Invoke<std::string>("ResourceDesc(6, 201)"), "desc 6/201");
}

TEST_F(DataFuncServiceTest, RegistersTheGameCatalogueInOrder) {
    std::vector<std::string> names = Service().GetAllNames();
    // Equal sizes together with every catalogue name being found leave no room for an extra
    // registration.
    EXPECT_EQ(names.size(), DataFuncService::SystemFunctions().size());
    for (const DataFuncSignature& f : DataFuncService::SystemFunctions())
        EXPECT_TRUE(Service().Has(std::string(f.Name)));
    EXPECT_FALSE(Service().Has(""));
}

TEST_F(DataFuncServiceTest, ProgressEventsReachListenersOfTheSameArguments) {
    std::vector<std::string> heard;
    Service().AddListener(DataFunc("EntryLevel(5)"), [&](FuncContext&) { heard.push_back("5a"); });
    Service().AddListener(DataFunc("EntryLevel(5)"), [&](FuncContext&) { heard.push_back("5b"); });
    Service().AddListener(DataFunc("EntryLevel(6)"), [&](FuncContext&) { heard.push_back("6"); });
    // Both listeners for argument 5 run in the order they were added; the one for 6 is not called.
    EXPECT_EQ(Service().Invoke<int32_t>("EntryLevel(5)"), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"5a", "5b"}));

    heard.clear();
    Service().AddListener(DataFunc("PassLevel(2)"), [&](FuncContext&) { heard.push_back("pass"); });
    // Listeners are matched by their arguments, so a bare PassLevel() does not reach the one
    // waiting for PassLevel(2).
    EXPECT_EQ(Service().Invoke<int32_t>("PassLevel()"), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DataFuncServiceTest, EveryProgressEventCarriesItsPassInValues) {
    for (const DataFuncSignature& f : DataFuncService::SystemFunctions()) {
        // Only events accept listeners, so the value functions of the catalogue are skipped.
        if (f.Kind != DataFuncKind::Event) continue;
        SCOPED_TRACE(std::string(f.Name));
        // The catalogue states how many arguments an event takes; 7 is an arbitrary argument used
        // alike for the listener and the raise.
        std::string call = std::string(f.Name) + (f.ArgCount == 1 ? "(7)" : "()");
        std::vector<std::pair<glm::vec3, bool>> heard;
        Service().AddListener(DataFunc(call), [&](FuncContext& c) {
            heard.emplace_back(c.PassInPosition(), c.PassInIsScreen());
        });
        EXPECT_EQ(Service().Invoke<int32_t>(call, {glm::vec3(1, 2, 3), false}), 0);
        EXPECT_EQ(Service().Invoke<int32_t>(call), 0);
        // This has to stop the test on failure, since the checks below index both entries.
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].first, glm::vec3(1, 2, 3));
        EXPECT_FALSE(heard[0].second);
        // A bare raise reads as the zero vector in screen space.
        EXPECT_EQ(heard[1].first, glm::vec3(0));
        EXPECT_TRUE(heard[1].second);
    }
}

TEST_F(DataFuncServiceTest, AnEventNobodyListensToLogsTheMismatchAndYieldsZero) {
    plat::LogCapture log;
    // BreakGate expects one argument. With no listener to route to, the call has its arguments
    // checked, logs both findings and still returns 0 instead of throwing.
    EXPECT_EQ(Service().Invoke<int32_t>("BreakGate()"), 0);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "参数数量不匹配。期望 1 个参数，但提供了 0 个"));
    EXPECT_TRUE(log.Contains("调用函数 BreakGate 触发监听器，但没有注册的监听"));
}

TEST_F(DataFuncServiceTest, RaisingAnEventNobodyListensToPassesQuietlyAndAListenedOneIsHeard) {
    plat::LogCapture log;
    // The game raises every progress event whether or not its data listens to it.
    for (const DataFuncSignature& f : DataFuncService::SystemFunctions()) {
        if (f.Kind != DataFuncKind::Event) continue;
        // Raise stays silent where Invoke logs that nobody listens, so the game can announce
        // progress without checking for listeners first.
        Service().Raise(std::string(f.Name) + (f.ArgCount == 1 ? "(11)" : "()"), {glm::vec3(1), false});
    }
    EXPECT_TRUE(log.Entries().empty());
    std::vector<glm::vec3> heard;
    Service().AddListener(DataFunc("FinishMineshaft(11)"),
                          [&](FuncContext& c) { heard.push_back(c.PassInPosition()); });
    // A listener for 11 exists, but a raise with 12 neither reaches it nor leaves a log line.
    Service().Raise("FinishMineshaft(12)");
    Service().Raise("FinishMineshaft(11)", {glm::vec3(1, 2, 3), false});
    EXPECT_EQ(heard, (std::vector<glm::vec3>{glm::vec3(1, 2, 3)}));
    EXPECT_TRUE(log.Entries().empty());
    // Names that are not events keep the plain call's rules.
    EXPECT_THROW(Service().Raise("Nothing()"), KeyNotFoundException);
    EXPECT_THROW(Service().Raise("Main_Unlocked(x)"), FormatException);
}

TEST_F(DataFuncServiceTest, UnregisteredNamesThrowWithoutALogLine) {
    plat::LogCapture log;
    try {
        Service().Invoke<bool>("Nothing()");
        ADD_FAILURE();
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "函数 Nothing 未注册");
    }
    // The exception is the only report of an unknown name; a log line as well would report it
    // twice.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DataFuncServiceTest, ReRegisteringWarnsAndTheLastCallableWins) {
    plat::LogCapture log;
    Service().Register("Twice", [] { return 1; });
    Service().Register("Twice", [] { return 2; });
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "函数 Twice 已存在，将被覆盖"));
    // The replaced callable is gone: the call gives 2, and only the warning tells of the earlier
    // one.
    EXPECT_EQ(Service().Invoke<int32_t>("Twice()"), 2);
    // An empty name and an empty std::function are refused on registering, so the mistake does not
    // surface later at some call.
    EXPECT_THROW(Service().Register("", [] { return 1; }), ArgumentException);
    EXPECT_THROW(Service().Register("Null", std::function<bool()>()), ArgumentException);
}

TEST_F(DataFuncServiceTest, ValueCallsCheckTheirArguments) {
    plat::LogCapture log;
    // Through the call interface a mismatch is logged and reads as the default.
    EXPECT_FALSE(Service().Invoke<bool>("Main_Unlocked()"));
    EXPECT_TRUE(log.Contains("参数数量不匹配。期望 1 个参数，但提供了 0 个"));
    // By name without a context it throws, and the failure is logged before it leaves.
    EXPECT_THROW(Service().InvokeByName<bool>("Main_Unlocked", {std::any(3)}), ArgumentException);
    EXPECT_TRUE(log.Contains("参数 0 类型不匹配。期望 String，但提供了 Int32"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error,
                             "调用函数 Main_Unlocked 时发生错误: 参数与函数 Main_Unlocked 的签名不匹配"));
    // The fixture's level index is 0, which already satisfies level 1.
    EXPECT_TRUE(Service().InvokeByName<bool>("Main_Unlocked", {std::string("1")}));
    // An error of the function itself is logged with its message and rethrown unchanged.
    EXPECT_THROW(Service().Invoke<bool>("Main_Unlocked(x)"), FormatException);
    EXPECT_TRUE(log.Contains("调用函数 Main_Unlocked 时发生错误: 输入字符串的格式不正确"));
}

TEST_F(DataFuncServiceTest, ListenerModeNeedsAContext) {
    ::plat::LogCapture expectedErrors;  // the call without a context is reported
    // With a listener in place the event goes to the listener path, which hands a context to each
    // listener. InvokeByName gets none here, so it throws instead of returning 0.
    Service().AddListener(DataFunc("Launch()"), [](FuncContext&) {});
    EXPECT_THROW(Service().InvokeByName<int32_t>("Launch", {}), ArgumentException);
}

TEST_F(DataFuncServiceTest, ValueFunctionsRefuseListeners) {
    plat::LogCapture log;
    int heard = 0;
    // Refusing the listener is logged and not thrown, so the test goes on to check that nothing
    // was filed.
    Service().AddListener(DataFunc("Main_Unlocked(3)"), [&](FuncContext&) { ++heard; });
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "Main_Unlocked"));
    EXPECT_EQ(Service().FindListener("Main_Unlocked", "3"), nullptr);
    level = 5;
    // The condition still computes its value as usual: index 5 is past level 3, and the refused
    // listener stays unheard.
    EXPECT_TRUE(Service().Invoke<bool>("Main_Unlocked(3)"));
    EXPECT_EQ(heard, 0);
}

TEST_F(DataFuncServiceTest, UnregisterAndClear) {
    Service().Unregister("Launch");
    EXPECT_FALSE(Service().Has("Launch"));
    // This removes the built-in functions as well. TearDown drops the instance, so the next test
    // starts with the full catalogue again.
    Service().ClearAllFunctions();
    EXPECT_TRUE(Service().GetAllNames().empty());
}

TEST(DataFuncCheck, CallStringsOfTheData) {
    // nullopt means there is nothing to object to. The check needs only the string and the
    // expected kind, so data can be tested without running the call.
    EXPECT_EQ(DataFuncService::CheckCallString("Main_Unlocked(3)", DataFuncKind::Condition), std::nullopt);
    EXPECT_EQ(DataFuncService::CheckCallString("EntryLevel(2)", DataFuncKind::Event), std::nullopt);
    EXPECT_EQ(DataFuncService::CheckCallString("ResourceDesc(6, 201)", DataFuncKind::Text), std::nullopt);
    // Each text is wrong in its own way: a missing argument, a valid call of another kind, an
    // unknown name, a leading space and an empty string.
    for (auto [text, kind] :
         std::vector<std::pair<const char*, DataFuncKind>>{{"Main_Unlocked()", DataFuncKind::Condition},
                                                           {"Main_Unlocked(3)", DataFuncKind::Event},
                                                           {"Nope(1)", DataFuncKind::Condition},
                                                           {" Launch()", DataFuncKind::Event},
                                                           {"", DataFuncKind::Event}}) {
        SCOPED_TRACE(text);
        EXPECT_NE(DataFuncService::CheckCallString(text, kind), std::nullopt);
    }
}

}  // namespace
}  // namespace ore
