// Function strings as the tutorial reads them: the grammar and argument types as a parse table, the faults it
// logs, the registry's execution guard, and how trigger listeners match raised events.
#include "guide/LogUtil.hpp"
#include "guide/SimpleFunctionResolver.hpp"
#include "guide/TriggerEventCenter.hpp"
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

using namespace ore::Lintor;

namespace {

// Gathers integers, floats, booleans and strings into one Params, so a table row can spell out the
// type it expects for each argument.
Params P(std::initializer_list<Value> v) {
    return Params(v);
}

// `name` and `params` are read only when `parses` is true. Refused rows leave `name` null and
// `params` empty.
struct ParseCase {
    const char* text;
    bool parses;
    const char* name;
    Params params;
};

// The expected types matter as much as the values. An unquoted argument becomes an int, a float, a
// bool or, failing those, text: 1 stays an int, 1e3 is a float although it is whole, 2147483648 is
// one past the largest 32-bit int and so turns into a float, and 1001a is text.
TEST(FunctionStringTest, ParseTable) {
    // Raw string literals carry the backslashes to the resolver unchanged, so it is the resolver
    // that decodes the escapes. A comma splits arguments only outside quotes, an empty argument
    // between two commas is dropped, and blanks around an argument are trimmed. A newline after
    // the closing parenthesis is accepted, while a space there is refused.
    const std::vector<ParseCase> cases{
        {"ShowDialog(1001001, 'Up', false)", true, "ShowDialog", P({1001001, std::string("Up"), false})},
        {"GuideEnterGame()", true, "GuideEnterGame", {}},
        {"GuideEnterGame( )", true, "GuideEnterGame", {}},
        {"F(a,,b)", true, "F", P({std::string("a"), std::string("b")})},
        {"F('a,b')", true, "F", P({std::string("a,b")})},
        {R"(F("say \"hi\""))", true, "F", P({std::string("say \"hi\"")})},
        {R"(F('tab\there', "\u00e9", '\x41'))", true, "F",
         P({std::string("tab\there"), std::string("é"), std::string("A")})},
        {"F(1.5)", true, "F", P({1.5f})},
        {"F(1)", true, "F", P({1})},
        {"F(-7, +3)", true, "F", P({-7, 3})},
        {"F(2147483648)", true, "F", P({2147483648.0f})},
        {"F(1e3)", true, "F", P({1000.0f})},
        {"F(TRUE, False)", true, "F", P({true, false})},
        {"F(1001a)", true, "F", P({std::string("1001a")})},
        {"F(inf, nan)", true, "F", P({std::string("inf"), std::string("nan")})},
        {"GuideNotComplete('1001')", true, "GuideNotComplete", P({std::string("1001")})},
        {"F(  spaced out  ,x)", true, "F", P({std::string("spaced out"), std::string("x")})},
        {"F(x)\n", true, "F", P({std::string("x")})},
        {"F((x))", true, "F", P({std::string("(x)")})},
        {"步骤(1)", true, "步骤", P({1})},
        // Not of the grammar's shape.
        {"F(x) ", false, nullptr, {}},
        {" F(x)", false, nullptr, {}},
        {"F (x)", false, nullptr, {}},
        {"F", false, nullptr, {}},
        {"F(x", false, nullptr, {}},
        {"(x)", false, nullptr, {}},
        {"F(a\nb)", false, nullptr, {}},
        {"F-G(x)", false, nullptr, {}},
        // A quoted argument with an escape that does not resolve.
        {R"(F('bad \x4'))", false, nullptr, {}},
        {R"(F('bad \u12G4'))", false, nullptr, {}},
    };
    // Nothing is registered here: parsing yields a name and its arguments whether or not such a
    // function exists.
    SimpleFunctionResolver resolver;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row keeps the errors of a refused row out of the zero count
        // expected from an accepted one.
        plat::LogCapture log;
        auto parsed = resolver.ResolveFunction(c.text);
        // Fatal on purpose, because the accepted branch dereferences `parsed`. One mismatch
        // therefore also ends the rows after it.
        ASSERT_EQ(parsed.has_value(), c.parses);
        if (c.parses) {
            EXPECT_EQ(parsed->name, c.name);
            EXPECT_EQ(parsed->parameters, c.params);
            EXPECT_EQ(log.Count(plat::LogLevel::Error), 0);
        } else {
            EXPECT_TRUE(log.Contains(plat::LogLevel::Error,
                                     std::string("[Guide] Invalid function format: ") + c.text));
        }
    }
}

// An empty string or a null function throws to the caller, unlike a malformed string, which is
// logged and answered with nothing. The null function is refused at registration and not at its
// first call.
TEST(FunctionStringTest, EmptyStringsAndNamesAreProgrammingErrors) {
    SimpleFunctionResolver resolver;
    EXPECT_THROW(resolver.ResolveFunction(""), std::invalid_argument);
    EXPECT_THROW(resolver.ResolveAndExecute(""), std::invalid_argument);
    EXPECT_THROW(resolver.RegisterFunction("", [](const Params&) { return Result(true); }),
                 std::invalid_argument);
    EXPECT_THROW(resolver.RegisterFunction("F", nullptr), std::invalid_argument);
}

// Whatever goes wrong while a string is executed, the caller gets nullopt and one error line; an
// exception thrown by the function does not escape.
TEST(FunctionStringTest, ExecutionFaultsAreLoggedAndAnswerNothing) {
    SimpleFunctionResolver resolver;
    // IntArg counts from 0 but its messages count from 1: Add(2) lacks index 1 and is reported as
    // "argument 2 is missing".
    resolver.RegisterFunction("Add", [](const Params& p) -> Result { return IntArg(p, 0) + IntArg(p, 1); });
    resolver.RegisterFunction("Boom", [](const Params&) -> Result { throw std::runtime_error("kaputt"); });

    EXPECT_EQ(resolver.ResolveAndExecute("Add(2, 3)"), Result(5));
    struct Fault {
        const char* text;
        const char* line;
    };
    // The rows fail at different points: a missing argument, one of the wrong type, a throw from
    // the body, a failed lookup and a failed parse.
    for (const Fault& f : std::vector<Fault>{
             {"Add(2)", "[Guide] Error executing function Add: argument 2 is missing"},
             {"Add('2', 3)", "[Guide] Error executing function Add: argument 1 is not an integer"},
             {"Boom()", "[Guide] Error executing function Boom: kaputt"},
             {"Missing(1)", "[Guide] Function Missing is not registered."},
             {"Add 2", "[Guide] Invalid function format: Add 2"},
         }) {
        SCOPED_TRACE(f.text);
        plat::LogCapture log;
        EXPECT_EQ(resolver.ResolveAndExecute(f.text), std::nullopt);
        EXPECT_TRUE(log.Contains(plat::LogLevel::Error, f.line));
    }
    // A name that does not parse is reported before the lookup; an unregistered one before its arguments.
    plat::LogCapture log;
    EXPECT_EQ(resolver.ResolveAndExecute(R"(Missing('\x'))"), std::nullopt);
    EXPECT_TRUE(log.Contains("Function Missing is not registered."));
}

TEST(FunctionStringTest, RegisteringAgainWarnsAndKeepsTheNewerFunction) {
    SimpleFunctionResolver resolver;
    resolver.RegisterFunction("ClickDialog", [](const Params&) { return Result(1); });
    // The capture begins after the first registration, so the warning can only come from the
    // second.
    plat::LogCapture log;
    resolver.RegisterFunction("ClickDialog", [](const Params&) { return Result(2); });
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning,
                             "[Guide] Function ClickDialog is already registered, it will be overwritten."));
    // ExecuteFunction takes the name and arguments directly, without parsing a string. The answer
    // 2 identifies the second function; the first would give 1.
    EXPECT_EQ(resolver.ExecuteFunction("ClickDialog", {}), Result(2));
    // Names are looked up with their case.
    EXPECT_FALSE(resolver.IsFunctionRegistered("clickdialog"));
}

TEST(FunctionStringTest, LogLines) {
    plat::LogCapture log;
    LogUtil::Log("引导默认函数注册成功");
    LogUtil::LogWarning("w");
    LogUtil::LogError("e");
    const auto e = log.Entries();
    // Fatal because the entries are indexed below. They come in the order of logging, and only the
    // plain log line is wrapped in a colour tag.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].message, "<color=#f13a22>[Guide] 引导默认函数注册成功</color>");
    EXPECT_EQ(e[1].level, plat::LogLevel::Warning);
    EXPECT_EQ(e[1].message, "[Guide] w");
    EXPECT_EQ(e[2].level, plat::LogLevel::Error);
    EXPECT_EQ(e[2].message, "[Guide] e");
}

// A listener registered from X(1) against raised events, matched by type and value.
TEST(TriggerMatchTest, MatchTable) {
    SimpleFunctionResolver resolver;
    struct Case {
        const char* registered;
        const char* raised;
        bool fires;
    };
    // Both sides pass through the same resolver, so quotes and blanks are gone before the
    // comparison: 'a' and a are the same text, and 1.5 and 1.50 the same float. An int never
    // equals a float or a text here, so X(1) ignores X(1.0) and X('1'). Argument count and order
    // must agree too.
    const std::vector<Case> cases{
        {"X(1)", "X(1)", true},          {"X(1)", "X(1.0)", false},
        {"X(1)", "X('1')", false},       {"X(1)", "X()", false},
        {"X(1)", "X(1, 1)", false},      {"X(1)", "X( 1 )", true},
        {"X('a')", "X(a)", true},        {"X('a')", "X(A)", false},
        {"X(true)", "X(True)", true},    {"X(1.5)", "X(1.50)", true},
        {"X()", "X( )", true},           {"X()", "Y()", false},
        {"X(1, 'Up')", "X(1,Up)", true}, {"X(1, 'Up')", "X(Up, 1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.registered) + " / " + c.raised);
        // A separate center for each row, otherwise the X listeners of earlier rows would still be
        // registered.
        TriggerEventCenter center;
        int fired = 0;
        auto reg = resolver.ResolveFunction(c.registered);
        center.RegisterListener(
            reg->name, std::make_shared<TriggerListener>(reg->name, reg->parameters, [&] { ++fired; }));
        auto raised = resolver.ResolveFunction(c.raised);
        center.TriggerEvent(raised->name, raised->parameters);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
    }
}

TEST(TriggerMatchTest, WalksACopyInRegistrationOrderAndDropsEmptyNames) {
    TriggerEventCenter center;
    std::vector<std::string> calls;
    // Declared ahead of the lambdas because the one in `a` captures `b` and `late` by reference
    // and uses them when it runs.
    std::shared_ptr<TriggerListener> a, b, late;
    late = std::make_shared<TriggerListener>("T", Params{}, [&] { calls.push_back("late"); });
    b = std::make_shared<TriggerListener>("T", Params{}, [&] { calls.push_back("b"); });
    // Limits the change of listeners to the first walk. Without it the second walk would register
    // `late` again.
    bool first = true;
    a = std::make_shared<TriggerListener>("T", Params{}, [&] {
        calls.push_back("a");
        if (!first) return;
        first = false;
        center.UnregisterListener("T", b);   // still called in this walk
        center.RegisterListener("T", late);  // not called in this walk
    });
    center.RegisterListener("T", a);
    center.RegisterListener("T", b);
    center.TriggerEvent("T", {});
    // The first walk goes over the list as it stood at its start, {a, b}. The list left behind is
    // {a, late}, which is what the second walk calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    center.TriggerEvent("T", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));

    center.UnregisterListener("T", a);
    center.UnregisterListener("T", late);
    EXPECT_FALSE(center.HasListeners("T"));
    calls.clear();
    // Raising an event that has no listeners left does nothing.
    center.TriggerEvent("T", {});
    EXPECT_TRUE(calls.empty());
}

}  // namespace
