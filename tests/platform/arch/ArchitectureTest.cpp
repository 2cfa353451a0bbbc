/*
 * Exercises application start, model registration and initialisation, and commands that run on the
 * caller's stack. TestApp registers three models whose OnInit appends to g_calls, so a test can
 * compare the whole start order. PlainApp takes its registrations from a function instead, which
 * lets a test start an application that fails part way. The fixture resets the TestApp singleton
 * around each test, because its models and their listeners would otherwise carry over.
 */
#include "platform/arch/Architecture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/arch/Bindable.hpp"

namespace {

std::vector<std::string> g_calls;

class FirstModel : public plat::Model {
public:
    plat::Bindable<int> Count;

protected:
    void OnInit() override;
};

class SecondModel : public plat::Model {
public:
    int initCount = 0;

protected:
    void OnInit() override {
        ++initCount;
        g_calls.push_back("Second");
    }
};

class ThirdModel : public plat::Model {
protected:
    void OnInit() override { g_calls.push_back("Third"); }
};

// Adds nothing to its base. It shows that a lookup fails for a type that was not registered, even
// though its base class was.
struct UnregisteredModel : SecondModel {};

void FirstModel::OnInit() {
    g_calls.push_back("First");
    // Reaching a later model initialises it at once; reaching itself hands itself out as it is.
    GetModel<ThirdModel>();
    GetModel<FirstModel>();
    Count.SetSilently(10);
}

class TestApp : public plat::AppArchitecture<TestApp> {
protected:
    void Init() override {
        g_calls.push_back("Init");
        RegisterModel(std::make_unique<FirstModel>());
        RegisterModel(std::make_unique<SecondModel>());
        RegisterModel(std::make_unique<ThirdModel>());
    }
};

class ArchitectureTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        TestApp::ResetForTests();
    }
    void TearDown() override { TestApp::ResetForTests(); }
};

TEST_F(ArchitectureTest, StartsOnFirstUseAndInitialisesEachModelOnceInOrder) {
    TestApp& app = TestApp::Instance();
    // ThirdModel is registered last but logs before SecondModel, because FirstModel asks for it
    // during its own OnInit. When its turn comes it is not initialised again, so the log stays at
    // four entries.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Init", "First", "Third", "Second"}));
    EXPECT_EQ(&TestApp::Instance(), &app);
    EXPECT_EQ(app.GetModel<FirstModel>().Count.Value(), 10);
    EXPECT_EQ(app.GetModel<SecondModel>().initCount, 1);
    EXPECT_EQ(&app.GetModel<SecondModel>().GetArchitecture(), &app);
    EXPECT_EQ(g_calls.size(), 4u);
    EXPECT_THROW(app.GetModel<UnregisteredModel>(), std::logic_error);  // only the exact registered type
}

class PlainApp : public plat::Architecture {
public:
    std::function<void(PlainApp&)> init;

protected:
    void Init() override {
        // Calling an empty std::function would throw, so without a function the application simply
        // registers nothing.
        if (init) init(*this);
    }
};

TEST_F(ArchitectureTest, RegistrationErrorsAreProgrammingErrors) {
    PlainApp app;
    app.init = [](PlainApp& a) {
        a.RegisterModel(std::make_unique<SecondModel>());
        a.RegisterModel(std::make_unique<SecondModel>());
    };
    EXPECT_THROW(app.Start(), std::logic_error);
    // The duplicate registration throws out of Init, yet the application counts as started. That
    // lets the lookup below reach the one model that was registered.
    EXPECT_TRUE(app.IsStarted());
    EXPECT_EQ(app.GetModel<SecondModel>().initCount, 1);  // the first one still works, initialised on use
}

class ThrowingModel : public plat::Model {
public:
    static inline int runs = 0;

protected:
    void OnInit() override {
        ++runs;
        throw std::runtime_error("bad save");
    }
};

TEST_F(ArchitectureTest, AModelInitThatThrowsReachesTheCallerRunsOnceAndIsNeverHandedOutHalfBuilt) {
    ThrowingModel::runs = 0;
    PlainApp app;
    app.init = [](PlainApp& a) {
        a.RegisterModel(std::make_unique<ThrowingModel>());
        a.RegisterModel(std::make_unique<SecondModel>());
    };
    // Start passes on the original exception. Later lookups get a ModelInitError that carries its
    // text, and OnInit is not run again, so runs stays at 1.
    EXPECT_THROW(app.Start(), std::runtime_error);
    for (int i = 0; i < 2; ++i) {
        try {
            app.GetModel<ThrowingModel>();
            ADD_FAILURE() << "a model whose initialisation threw was handed out";
        } catch (const plat::ModelInitError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("bad save"));
        }
    }
    EXPECT_EQ(ThrowingModel::runs, 1);
    EXPECT_EQ(app.GetModel<SecondModel>().initCount, 1);
}

// Commands: run at once on the caller's thread, may send commands, may return values.
struct Trace {
    std::vector<std::string> lines;
};

class AddCmd : public plat::Command<> {
public:
    int Amount = 0;
    Trace* trace = nullptr;

protected:
    void OnExecute() override {
        auto& first = GetModel<FirstModel>();
        // Listeners run inside Set, before the trace line below is written. A command sent by a
        // listener is therefore logged ahead of the command that set it off.
        first.Count.Set(first.Count.Value() + Amount);
        trace->lines.push_back("add " + std::to_string(Amount));
    }
};

class SkipCmd : public plat::Command<std::tuple<bool, int, long>> {
public:
    int Times = 0;
    Trace* trace = nullptr;

protected:
    std::tuple<bool, int, long> OnExecute() override {
        trace->lines.push_back("skip " + std::to_string(Times));
        int nested = 0;
        if (Times > 0) {
            SkipCmd inner;
            inner.Times = Times - 1;
            inner.trace = trace;
            // The inner command finishes before this one goes on. Times 0 returns 0 + 1, and each
            // level above adds one, so Times 2 gives 3. The adds start only once the innermost
            // level is reached, which puts all the skip lines first.
            nested = std::get<1>(SendCommand(inner));
        }
        AddCmd add;
        add.Amount = 1;
        add.trace = trace;
        SendCommand(add);
        return {true, nested + 1, 60L * Times};
    }
};

TEST_F(ArchitectureTest, CommandsRunAtOnceReentrantlyAndReturnValues) {
    TestApp& app = TestApp::Instance();
    Trace trace;
    // A listener of a bindable, run inside a command, sends a command of its own.
    auto& first = app.GetModel<FirstModel>();
    bool fromListener = false;
    first.Count.Register([&](const int& v) {
        // Count goes from 10 to 11 and then 12, where this listener adds 100 in the middle of the
        // second add. The third add then makes 113.
        if (v == 12 && !fromListener) {
            fromListener = true;
            AddCmd extra;
            extra.Amount = 100;
            extra.trace = &trace;
            TestApp::Instance().SendCommand(extra);
        }
    });

    SkipCmd cmd;
    cmd.Times = 2;
    cmd.trace = &trace;
    auto [done, count, seconds] = app.SendCommand(cmd);
    EXPECT_TRUE(done);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(seconds, 120);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"skip 2", "skip 1", "skip 0", "add 1", "add 100", "add 1", "add 1"}));
    EXPECT_EQ(first.Count.Value(), 113);

    // A temporary command works the same way.
    AddCmd temp;
    temp.Amount = 1;
    temp.trace = &trace;
    app.SendCommand(std::move(temp));
    EXPECT_EQ(first.Count.Value(), 114);
}

TEST_F(ArchitectureTest, ModelsAndCommandsOutsideTheArchitectureFailClearly) {
    // Neither object was given to an architecture: the model was not registered and the command
    // was not sent. Both must throw, as there is nothing to return.
    SecondModel loose;
    EXPECT_THROW(loose.GetArchitecture(), std::logic_error);
    AddCmd cmd;
    EXPECT_THROW(cmd.GetArchitecture(), std::logic_error);
}

}  // namespace
