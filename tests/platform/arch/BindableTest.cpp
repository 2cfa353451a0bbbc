/*
 * Tests an observable value and an observable dictionary: what counts as a change, who hears of it
 * and in which order, and what happens when a listener makes a change itself. Listeners write to
 * locals of the test, mostly logs that are compared whole, so a missing, extra or reordered
 * notification fails. Approx and StoredCount cover the two places where a type can alter the
 * outcome, its own equality and its own store step.
 */
#include "platform/arch/Bindable.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/arch/BindableDictionary.hpp"

using plat::Bindable;
using plat::BindableDictionary;
using plat::Registration;

namespace {

// A value whose own equality is looser than ==, as big numbers compare within their precision.
struct Approx {
    double v = 0;
    bool Equals(const Approx& o) const { return std::fabs(v - o.v) < 1e-9; }
    // Exact, unlike Equals. A bindable that compared with this operator would report the 1e-12
    // step in the test as a change.
    bool operator==(const Approx& o) const { return v == o.v; }
};

TEST(BindableTest, SetNotifiesOnlyChangesInRegistrationOrderAndSilentSetNotifiesNobody) {
    Bindable<int> b(1);
    std::vector<std::string> calls;
    b.Register([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
    b.Register([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(calls.empty());  // registering does not notify

    b.Set(1);
    EXPECT_TRUE(calls.empty());
    b.Set(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    b.SetSilently(5);
    EXPECT_EQ(b.Value(), 5);
    EXPECT_EQ(calls.size(), 2u);
    b.Set(5);  // equal to the silently set value
    EXPECT_EQ(calls.size(), 2u);
}

TEST(BindableTest, ComparesWithTheTypesOwnEquals) {
    Bindable<Approx> b(Approx{1.0});
    int notified = 0;
    b.Register([&](const Approx&) { ++notified; });
    b.Set(Approx{1.0 + 1e-12});
    EXPECT_EQ(notified, 0);
    // A value that counts as equal is not stored either, so small steps do not creep into the held
    // value.
    EXPECT_EQ(b.Value().v, 1.0);
    b.Set(Approx{2.0});
    EXPECT_EQ(notified, 1);
}

// A store step that keeps what its store answers, and reports a refused change as no change.
class StoredCount : public Bindable<long> {
public:
    long stored = 0;
    bool refuse = false;
    int storeCalls = 0;

protected:
    bool SetValue(const long& value) override {
        ++storeCalls;
        // Returning false leaves value_ untouched, and Set then tells no listener.
        if (refuse) return false;
        stored = value > 100 ? 100 : value;  // the store caps
        // Holds what was stored, not what was asked for: Set(150) leaves 100 here, and listeners
        // hear 100.
        value_ = stored;
        return true;
    }
};

TEST(BindableTest, TheStoreStepDecidesWhatIsHeldAndWhetherListenersHear) {
    StoredCount c;
    std::vector<long> heard;
    c.Register([&](const long& v) { heard.push_back(v); });
    c.Set(150);
    EXPECT_EQ(c.Value(), 100);
    EXPECT_EQ(heard, (std::vector<long>{100}));
    c.Set(100);  // equal: the store step is not run
    EXPECT_EQ(c.storeCalls, 1);
    c.refuse = true;
    c.Set(7);
    EXPECT_EQ(c.Value(), 100);
    EXPECT_EQ(heard.size(), 1u);
    c.SetSilently(3);  // a silent set bypasses the store step
    EXPECT_EQ(c.stored, 100);
    EXPECT_EQ(c.Value(), 3);
}

TEST(BindableTest, ListenersOfOneChangeAllHearItEvenWhenOneSetsAgain) {
    Bindable<int> b(0);
    std::vector<std::string> calls;
    Registration first = b.Register([&](const int& v) {
        calls.push_back("a" + std::to_string(v));
        if (v == 1) b.Set(2);
    });
    b.Register([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
    b.Set(1);
    // Listener a answers 1 by setting 2 before b has heard 1. The nested Set runs through both
    // listeners, then the outer one goes on to b with its own value. So b hears 1 last although
    // the bindable already holds 2, and a listener must not take its argument for the current
    // value.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    EXPECT_EQ(b.Value(), 2);

    first.Unregister();
    calls.clear();
    b.Set(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3"}));
    EXPECT_EQ(b.ListenerCount(), 1u);
}

TEST(BindableTest, AHandleOutlivingItsBindableIsHarmless) {
    Registration r;
    {
        Bindable<std::string> b;
        r = b.Register([](const std::string&) {});
        EXPECT_TRUE(r.IsRegistered());
    }
    // The handle notices that the bindable is gone, so the Unregister below has nothing to touch.
    EXPECT_FALSE(r.IsRegistered());
    r.Unregister();
}

struct Cell {
    int s, r, c;
    bool operator==(const Cell&) const = default;
};
struct CellHash {
    // Agrees with the comparison above, since equal cells give equal sums: {0, 1, 2} gives 101 + 2
    // = 103. Different cells may share a sum, which equality then settles.
    size_t operator()(const Cell& k) const { return std::hash<int>()(k.s * 10007 + k.r * 101 + k.c); }
};

TEST(BindableDictionaryTest, NotifiesEachKindOfChangeWithTheValuesInvolved) {
    BindableDictionary<Cell, std::string, CellHash> d;
    std::vector<std::string> log;
    // Joins the parts without a separator, so {0, 1, 2} reads "012". This is unambiguous only
    // while each part has one digit.
    auto name = [](const Cell& k) { return std::to_string(k.s) + std::to_string(k.r) + std::to_string(k.c); };
    d.RegisterOnAdd([&](const Cell& k, const std::string& v) { log.push_back("add " + name(k) + "=" + v); });
    d.RegisterOnReplace([&](const Cell& k, const std::string& o, const std::string& n) {
        log.push_back("replace " + name(k) + " " + o + "->" + n);
    });
    d.RegisterOnRemove(
        [&](const Cell& k, const std::string& v) { log.push_back("remove " + name(k) + "=" + v); });
    d.RegisterOnClear([&] { log.push_back("clear"); });

    d.Add({0, 1, 2}, "ore");
    // Set on a missing key is reported as an add, and on a present key as a replace with the old
    // and new values.
    d.Set({0, 1, 3}, "miner");
    d.Set({0, 1, 2}, "coin");
    d.Set({0, 1, 2}, "coin");  // a replace notifies even when equal
    EXPECT_TRUE(d.Remove({0, 1, 2}));
    EXPECT_FALSE(d.Remove({0, 1, 2}));
    // The refused Add must change nothing: the entry keeps "miner" and the log gains no line.
    EXPECT_THROW(d.Add({0, 1, 3}, "again"), std::invalid_argument);
    EXPECT_EQ(d.At({0, 1, 3}), "miner");
    // Clearing is reported once as a whole. The remaining "miner" entry gets no remove
    // notification of its own.
    d.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"add 012=ore", "add 013=miner", "replace 012 ore->coin",
                                             "replace 012 coin->coin", "remove 012=coin", "clear"}));
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_THROW(d.At({0, 1, 3}), std::out_of_range);
}

TEST(BindableDictionaryTest, KeepsInsertionOrderThroughRemovalsAndReplaces) {
    BindableDictionary<int, int> d;
    for (int k : {5, 3, 9, 1}) d.Set(k, k * 10);
    d.Remove(3);
    d.Set(9, 0);
    d.Set(3, 30);
    // Key 3 was removed and set again, so it moves to the end. Key 9 was only replaced and keeps
    // its place.
    EXPECT_EQ(d.Keys(), (std::vector<int>{5, 9, 1, 3}));
    int v = -1;
    EXPECT_TRUE(d.TryGetValue(1, v));
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(d.TryGetValue(4, v));
    EXPECT_EQ(d.Find(4), nullptr);
    std::vector<int> values;
    for (const auto& [k, val] : d) values.push_back(val);
    EXPECT_EQ(values, (std::vector<int>{50, 0, 10, 30}));
}

TEST(BindableDictionaryTest, AListenerMayChangeTheDictionaryAgain) {
    BindableDictionary<int, int> d;
    std::vector<int> removed;
    // Removing an entry from inside the add notification of another: both notifications see sound values.
    d.RegisterOnAdd([&](const int& k, const int&) {
        // Runs while Set(2, 22) is still in progress. The removal of key 1 is logged as 1 * 100 +
        // 11 = 111, and entry 2 must survive it.
        if (k == 2) d.Remove(1);
    });
    d.RegisterOnRemove([&](const int& k, const int& v) { removed.push_back(k * 100 + v); });
    d.Set(1, 11);
    d.Set(2, 22);
    EXPECT_EQ(removed, (std::vector<int>{111}));
    EXPECT_EQ(d.Keys(), (std::vector<int>{2}));
    EXPECT_EQ(d.At(2), 22);
}

}  // namespace
