// The write-back rule of the repositories, over the real preferences store and a hand-stepped clock.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "state/BaseJsonRepo.hpp"
#include "state/BaseListRepo.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

// Checks when a repository writes its content to the preferences store. Small concrete
// repositories stand over the JSON, dictionary and list bases, and one table of timed steps runs
// against both the key/value and the dictionary kind, so the two must follow the same rule. The
// clock is a plain variable that the tests set before each step, and the interval starts when the
// repository is constructed. The remaining tests cover seeding on reads, exact values after a
// restart, key and list order, and saving on lifecycle events.
class TestJsonRepo final : public BaseJsonRepo {
public:
    TestJsonRepo() : BaseJsonRepo("TestJsonRepo") {}
    int onInitCalls = 0;

protected:
    void OnInit() override { ++onInitCalls; }
};

class TestDictRepo final : public BaseDictRepo<std::string, GuideData> {
public:
    TestDictRepo() : BaseDictRepo("TestDictRepo") {}
    int onInitCalls = 0;

protected:
    void OnInit() override { ++onInitCalls; }
};

class TestIntDictRepo final : public BaseDictRepo<int32_t, CardData> {
public:
    TestIntDictRepo() : BaseDictRepo("TestIntDictRepo") {}
};

class TestListRepo final : public BaseListRepo<GuideData> {
public:
    TestListRepo() : BaseListRepo("TestListRepo") {}
};

// "a=1,b=2" from a stored key/value text or dictionary text (StepIndex of each record); "-" when nothing is
// stored.
std::string Summary(const std::string& key) {
    // A missing key gives "-", while a stored empty object gives an empty string; the cases rely
    // on that difference to tell "not written" from "written empty".
    if (!plat::Prefs::HasKey(key)) return "-";
    // The ordered variant keeps members in text order, so the expected strings also check
    // insertion order; the default nlohmann object would sort them.
    auto j = nlohmann::ordered_json::parse(plat::Prefs::GetString(key));
    std::string out;
    for (auto& [k, v] : j.items()) {
        if (!out.empty()) out += ",";
        // Dictionary records are objects and yield their StepIndex, key/value members are bare
        // integers. This lets both kinds of repository share one expected string.
        out += k + "=" + std::to_string(v.is_object() ? v["StepIndex"].get<int>() : v.get<int>());
    }
    return out;
}

struct Step {
    // An absolute clock reading, not a delay since the previous step.
    float t;
    enum Op { Set, SetAndSave, Remove, Save } op;
    std::string key;
    int value = 0;
};

struct WriteBackCase {
    const char* name;
    std::vector<Step> steps;
    std::string stored;  // Summary after the steps
    // What HasPendingChanges must answer after the last step.
    bool pending;
};

const std::vector<WriteBackCase>& Cases() {
    // The rule has two branches once more than 10 s have passed since the last save. If earlier
    // changes are pending, they are stored first and the new one waits; if none are, the new
    // change is stored at once. In the third case a is set at 5; at 11 a is stored and b waits; at
    // 21.5, 10.5 s later, a and b are stored and c waits. An explicit save restarts the interval
    // even when nothing changed: after a save at 8, a change at 15 is only 7 s old and stays
    // pending.
    static const std::vector<WriteBackCase> cases = {
        {"change within 10 s stays pending", {{5, Step::Set, "a", 1}}, "-", true},
        {"a later change after 10 s stores the earlier one and waits itself",
         {{5, Step::Set, "a", 1}, {11, Step::Set, "b", 2}},
         "a=1",
         true},
        {"and a change after another 10 s stores the rest",
         {{5, Step::Set, "a", 1}, {11, Step::Set, "b", 2}, {21.5f, Step::Set, "c", 3}},
         "a=1,b=2",
         true},
        {"exactly 10 s is not more than 10 s", {{10, Step::Set, "a", 1}}, "-", true},
        {"first change after 10 s is stored at once", {{10.5f, Step::Set, "a", 1}}, "a=1", false},
        {"two changes in one frame after 10 s: the second waits",
         {{11, Step::Set, "a", 1}, {11, Step::Set, "b", 2}},
         "a=1",
         true},
        {"earlier changes are stored without the new one",
         {{3, Step::Set, "a", 1}, {12, Step::Set, "a", 5}},
         "a=1",
         true},
        {"set-and-save closes the gap",
         {{3, Step::Set, "a", 1}, {12, Step::SetAndSave, "a", 5}},
         "a=5",
         false},
        {"remove of an absent key counts as a change", {{11, Step::Remove, "zz"}}, "", false},
        {"save with nothing changed restarts the interval",
         {{8, Step::Save, ""}, {15, Step::Set, "a", 1}},
         "",
         true},
        {"explicit save stores pending changes", {{2, Step::Set, "a", 1}, {3, Step::Save, ""}}, "a=1", false},
    };
    return cases;
}

TEST_F(StateTest, KeyValueRepositoryWriteBackRule) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The store is emptied and the time set to 0 before the repository is built, since the
        // interval counts from its construction.
        plat::Prefs::DeleteAll();
        now = 0;
        TestJsonRepo repo;
        for (const auto& s : c.steps) {
            now = s.t;
            switch (s.op) {
                case Step::Set:
                    repo.SetValue(s.key, s.value);
                    break;
                case Step::SetAndSave:
                    // Takes two calls here. In the case with a at 1 since second 3, SetValue at 12
                    // stores the old 1 and the Save that follows replaces it with 5, leaving
                    // nothing pending.
                    repo.SetValue(s.key, s.value);
                    repo.Save();
                    break;
                case Step::Remove:
                    repo.Remove(s.key);
                    break;
                case Step::Save:
                    repo.Save();
                    break;
            }
        }
        EXPECT_EQ(Summary("TestJsonRepo"), c.stored);
        EXPECT_EQ(repo.HasPendingChanges(), c.pending);
    }
}

TEST_F(StateTest, DictionaryRepositoryWriteBackRule) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        plat::Prefs::DeleteAll();
        now = 0;
        TestDictRepo repo;
        for (const auto& s : c.steps) {
            now = s.t;
            switch (s.op) {
                case Step::Set:
                    repo.Set(s.key, GuideData{s.key, s.value});
                    break;
                case Step::SetAndSave:
                    // One call does both for a dictionary and must end in the same state as the
                    // two calls of the key/value repository.
                    repo.SetAndSave(s.key, GuideData{s.key, s.value});
                    break;
                case Step::Remove:
                    repo.Remove(s.key);
                    break;
                case Step::Save:
                    repo.Save();
                    break;
            }
        }
        EXPECT_EQ(Summary("TestDictRepo"), c.stored);
        EXPECT_EQ(repo.HasPendingChanges(), c.pending);
    }
}

TEST_F(StateTest, SetAndSaveAlwaysLeavesTheStoreEqualToTheContent) {
    TestDictRepo repo;
    // The times cover the branches of the rule. 11 is exactly 10 s after the save at 1, so x
    // waits; the repeated 11 has no time between; at 30 x is stored by Set itself before y is
    // added. The store must match in every round.
    for (float t : {0.5f, 1.0f, 11.0f, 11.0f, 30.0f}) {
        now = t;
        repo.Set("x", GuideData{"x", static_cast<int>(t)});
        repo.SetAndSave("y", GuideData{"y", static_cast<int>(t) + 1});
        EXPECT_EQ(Stored("TestDictRepo"), repo.Serialize({{"x", repo.Get("x")}, {"y", repo.Get("y")}}));
        EXPECT_FALSE(repo.HasPendingChanges());
    }
}

TEST_F(StateTest, ReadsNeverWriteAndSeedUntilTheFirstSave) {
    TestJsonRepo repo;
    // Long past the interval, so a read that counted as a change would be written at once and the
    // key would appear.
    now = 50;
    EXPECT_EQ(repo.GetValue<int32_t>("missing", 7), 7);
    EXPECT_EQ(repo.GetValue<int32_t>("missing", 7), 7);
    EXPECT_EQ(repo.onInitCalls, 2);  // every read seeds while nothing is stored
    EXPECT_FALSE(plat::Prefs::HasKey("TestJsonRepo"));
    // Save writes even though nothing changed. From then on the key exists, so the next read does
    // not seed again and the counter stays at 2.
    repo.Save();
    repo.GetValue<int32_t>("missing", 7);
    EXPECT_EQ(repo.onInitCalls, 2);

    TestDictRepo dict;
    dict.GetAllKeys();
    dict.Count();
    // Listing keys and counting do not seed a dictionary; fetching the records does.
    EXPECT_EQ(dict.onInitCalls, 0);
    dict.GetAll();
    EXPECT_EQ(dict.onInitCalls, 1);
}

TEST_F(StateTest, StoredNullReadsAsTheTypeDefaultAbsentKeyAsTheFallback) {
    plat::Prefs::SetString("TestJsonRepo", R"({"n":null,"s":"12"})");
    TestJsonRepo repo;
    plat::LogCapture log;
    // A stored null is a present key, so the fallback 9 is not used: the result is the type's
    // zero, along with a warning that names the type.
    EXPECT_EQ(repo.GetValue<int32_t>("n", 9), 0);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "Int32"));
    EXPECT_EQ(repo.GetValue<int32_t>("absent", 9), 9);
    EXPECT_EQ(repo.GetValue<int32_t>("s", 0), 12);  // read through the converter
}

TEST_F(StateTest, ValuesSurviveARestartWithTheirValue) {
    {
        TestJsonRepo repo;
        repo.SetValue("i32", std::numeric_limits<int32_t>::min());
        // This is 2^53 + 1, which a double cannot hold; passing through one would bring back a
        // value that is one lower.
        repo.SetValue("i64", int64_t{9'007'199'254'740'993});
        repo.SetValue("f", 0.1f);
        repo.SetValue("d", 0.1);
        repo.SetValue("b", true);
        repo.SetValue("s", std::string("金币 \"quoted\""));
        repo.Save();
    }
    Restart();
    TestJsonRepo repo;
    EXPECT_EQ(repo.GetValue<int32_t>("i32", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(repo.GetValue<int64_t>("i64", 0), 9'007'199'254'740'993);
    // Compared exactly, so the stored text must carry enough digits to rebuild the same float and
    // the same double.
    EXPECT_EQ(repo.GetValue<float>("f", 0), 0.1f);
    EXPECT_EQ(repo.GetValue<double>("d", 0), 0.1);
    EXPECT_TRUE(repo.GetValue<bool>("b", false));
    EXPECT_EQ(repo.GetValue<std::string>("s", ""), "金币 \"quoted\"");
    // 32-bit values are JSON integers in the stored text.
    auto j = nlohmann::json::parse(Stored("TestJsonRepo"));
    EXPECT_TRUE(j["i32"].is_number_integer());
}

TEST_F(StateTest, IntegerKeysAreStoredAsDecimalMemberNames) {
    {
        TestIntDictRepo repo;
        repo.SetAndSave(7, CardData{7, 2, 5, true, false});
        repo.SetAndSave(-3, CardData{-3, 0, 0, false, false});
    }
    // DisplayLv and IsFound are written but are not among the five values given: level 0 is
    // displayed as 1, and a card with level and experience both 0 is not found.
    EXPECT_EQ(
        Stored("TestIntDictRepo"),
        R"({"7":{"Id":7,"Lv":2,"Exp":5,"IsShow":true,"CanLvUp":false,"DisplayLv":2,"IsFound":true},)"
        R"("-3":{"Id":-3,"Lv":0,"Exp":0,"IsShow":false,"CanLvUp":false,"DisplayLv":1,"IsFound":false}})");
    Restart();
    TestIntDictRepo repo;
    // Keys come back in the order they were added, not sorted by number.
    EXPECT_EQ(repo.GetAllKeys(), (std::vector<int32_t>{7, -3}));
    EXPECT_TRUE(RecordEquals(repo.Get(7), CardData{7, 2, 5, true, false}));
}

TEST_F(StateTest, RecordsIgnoreUnknownMembersAndZeroMissingOnes) {
    // The record has one unknown member and a stored DisplayLv of 9; neither may affect Lv, which
    // is missing and so reads as 0.
    plat::Prefs::SetString("TestIntDictRepo", R"({"1":{"Id":1,"Extra":"x","DisplayLv":9}})");
    TestIntDictRepo repo;
    const CardData card = repo.Get(1);
    EXPECT_EQ(card.Id, 1);
    EXPECT_EQ(card.Lv, 0);
    EXPECT_EQ(card.Exp, 0);
    // Unlike the fallback reads of the key/value repository, Get on an absent dictionary key
    // throws.
    EXPECT_THROW(repo.Get(2), std::out_of_range);
}

TEST_F(StateTest, ListRepositoryKeepsOrderAndRefusesBadIndexesWithoutMarking) {
    {
        TestListRepo repo;
        repo.Append(GuideData{"b", 2});
        repo.Prepend(GuideData{"a", 1});
        // Index 2 equals the current length, which is allowed and appends. The list goes from b to
        // a, b, then a, b, c; Replace turns b into B, and Remove finds a by its value, leaving B
        // and c.
        repo.Insert(2, GuideData{"c", 3});
        repo.Replace(1, GuideData{"B", 20});
        repo.Remove(GuideData{"a", 1});
        repo.Save();
        // The bad calls come right after a save, so a refused index that still marked the list as
        // changed would show up as pending.
        EXPECT_THROW(repo.RemoveAt(5), std::out_of_range);
        EXPECT_THROW(repo.Insert(-1, GuideData{}), std::out_of_range);
        EXPECT_FALSE(repo.HasPendingChanges());
    }
    EXPECT_EQ(Stored("TestListRepo"), R"([{"GroupId":"B","StepIndex":20},{"GroupId":"c","StepIndex":3}])");
    Restart();
    TestListRepo repo;
    ASSERT_EQ(repo.Count(), 2);
    EXPECT_EQ(repo.Get(1).GroupId, "c");
}

TEST_F(StateTest, PendingChangesAreSavedOnFocusLossPauseAndQuit) {
    for (auto event :
         {plat::LifecycleEvent::FocusLost, plat::LifecycleEvent::Pause, plat::LifecycleEvent::Quit}) {
        plat::Prefs::DeleteAll();
        now = 0;
        TestDictRepo repo;
        now = 1;
        repo.Set("a", GuideData{"a", 4});
        ASSERT_EQ(Summary("TestDictRepo"), "-");
        // Gaining focus must not save; only the three events of the loop do, although just 1 s has
        // passed.
        plat::FrameHooks::NotifyLifecycle(plat::LifecycleEvent::FocusGained);
        EXPECT_EQ(Summary("TestDictRepo"), "-");
        plat::FrameHooks::NotifyLifecycle(event);
        EXPECT_EQ(Summary("TestDictRepo"), "a=4");
        EXPECT_FALSE(repo.HasPendingChanges());
    }
}

}  // namespace
}  // namespace ore::test
