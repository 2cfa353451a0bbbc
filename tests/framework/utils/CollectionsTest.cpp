// The type-keyed cache, signals and their hub, the serialisable collections and the preference encoder.
#include <gtest/gtest.h>

#include "framework/utils/CustomData.hpp"
#include "framework/utils/CustomDataTypeEncoder.hpp"
#include "framework/utils/DataAssets.hpp"
#include "framework/utils/SerializableDictionary.hpp"
#include "framework/utils/SerializableList.hpp"
#include "framework/utils/Signals.hpp"
#include "platform/core/Log.hpp"

namespace ore {
namespace {

// Equality is by value, so a freshly built Gem{1} can stand for a stored one in Remove and in the
// vector comparisons.
struct Gem {
    int value = 0;
    bool operator==(const Gem&) const = default;
};

TEST(DataAssets, StoresByTypeAndKeepsOrder) {
    // The cache is shared by the whole process, so the test empties it first; otherwise the checks
    // for missing types could meet old entries.
    DataAssets::DataCache().clear();
    EXPECT_FALSE(DataAssets::Get<Gem>());
    EXPECT_FALSE(DataAssets::GetItem<Gem>());
    DataAssets::Add(Gem{1});
    DataAssets::Add(Gem{2});
    // Items are filed by the type held in each std::any: the gem joins the Gem list as its third
    // entry, the string starts a list of its own.
    DataAssets::AddAll({std::any(Gem{1}), std::any(std::string("text"))});
    EXPECT_EQ(DataAssets::Get<Gem>()->size(), 3u);
    EXPECT_EQ(DataAssets::GetItem<Gem>()->value, 1);
    EXPECT_EQ(*DataAssets::GetItem<std::string>(), "text");
    EXPECT_TRUE(DataAssets::Remove(Gem{1}));  // the first occurrence only
    // The list was 1, 2, 1. Only the leading 1 is gone and the others keep their order.
    EXPECT_EQ(*DataAssets::Get<Gem>(), (std::vector<Gem>{{2}, {1}}));
    EXPECT_FALSE(DataAssets::Remove(Gem{9}));
    // Storing does not check the value against the given type. The int surfaces only on reading,
    // where it makes the whole Gem list throw, valid gems included.
    DataAssets::Add(std::any(5), std::type_index(typeid(Gem)));  // stored under another type
    EXPECT_THROW(DataAssets::Get<Gem>(), std::bad_any_cast);
    // Clears away the mismatched int too, which would make a later read of the Gem list throw.
    DataAssets::DataCache().clear();
}

struct LevelUp : ASignal<int, std::string> {};
struct Ping : ASignal<> {};

TEST(Signals, DispatchAddRemoveAndHub) {
    SignalHub hub;
    std::vector<std::string> got;
    // The action is kept in a variable because removal has to be given the same action that was
    // added.
    auto a = MakeSignalAction<int, std::string>(
        [&](int l, std::string who) { got.push_back(who + std::to_string(l)); });
    LevelUp& s = hub.Get<LevelUp>();
    s.AddListener(a);
    // Adding an action twice makes it run twice per dispatch, and one removal takes away one
    // entry: two calls for "x", then one for "y", three in all.
    s.AddListener(a);
    s.Dispatch(3, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"x3", "x3"}));
    s.RemoveListener(a);
    s.Dispatch(4, "y");
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(&hub.Get<LevelUp>(), &s);

    plat::LogCapture log;
    // Binding a type that is already present logs an error and hands back the existing signal. The
    // expected text contains the full type name, so moving LevelUp to another namespace changes
    // it.
    EXPECT_EQ(&hub.Bind<LevelUp>(), &s);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error,
                             "Signal already registered for type ore::(anonymous namespace)::LevelUp"));

    // The hash is the type name; hash operations reach only no-argument signals.
    int pings = 0;
    auto p = MakeSignalAction<>([&] { ++pings; });
    Ping& ping = hub.Get<Ping>();
    EXPECT_EQ(hub.GetSignalByHash(ping.Hash()), &ping);
    EXPECT_EQ(hub.GetSignalByHash("nothing"), nullptr);
    hub.AddListenerToHash(ping.Hash(), p);
    hub.AddListenerToHash(s.Hash(), p);  // takes arguments: ignored
    hub.AddListenerToHash("nothing", p);
    ping.Dispatch();
    EXPECT_EQ(pings, 1);
    hub.RemoveListenerFromHash(ping.Hash(), p);
    ping.Dispatch();
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(&Signals::Get<Ping>(), &Signals::Get<Ping>());
}

// Listeners run in the order added, so a removes b before b's turn. The running dispatch still
// reaches b, giving 1; the next one no longer does, and removing b again does no harm.
TEST(Signals, ListenerRemovedDuringDispatchStillSeesThatDispatch) {
    Ping ping;
    int second = 0;
    auto b = MakeSignalAction<>([&] { ++second; });
    auto a = MakeSignalAction<>([&] { ping.RemoveListener(b); });
    ping.AddListener(a);
    ping.AddListener(b);
    ping.Dispatch();
    EXPECT_EQ(second, 1);
    ping.Dispatch();
    EXPECT_EQ(second, 1);
}

TEST(SerializableDictionary, HooksFillAndRebuildTheLists) {
    SerializableDictionary<int, std::string> d;
    // Inserted as 2, 1 but written as 1, 2: the lists follow key order, and a key and its value
    // share the same index.
    d[2] = "two";
    d[1] = "one";
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.values, (std::vector<std::string>{"one", "two"}));

    nlohmann::json j = d;
    auto back = j.get<SerializableDictionary<int, std::string>>();
    EXPECT_EQ(back.at(2), "two");
    EXPECT_EQ(back.size(), 2u);

    SerializableDictionary<int, std::string> broken;
    // Two keys and one value are set by hand, as damaged data would be. The hook must throw
    // instead of dropping key 2.
    broken.keys = {1, 2};
    broken.values = {"one"};
    try {
        broken.OnAfterDeserialize();
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Number of keys and values in dictionary does not match.");
    }
}

TEST(SerializableList, CountAndItemMembers) {
    SerializableList<int> list{4, 5, 6};
    nlohmann::json info;
    // Writes the count and one numbered member per element, counted from zero: 4, 5, 6 become
    // Count 3 and Item0 to Item2, so Item2 is 6.
    list.GetObjectData(info);
    EXPECT_EQ(info["Count"], 3);
    EXPECT_EQ(info["Item2"], 6);
    EXPECT_EQ(SerializableList<int>::FromObjectData(info), list);
}

TEST(CustomDataTypeEncoder, SupportsItsOwnTypeAndRoundTrips) {
    CustomDataTypeEncoder<CustomData> encoder(3);
    EXPECT_EQ(encoder.Priority(), 3);
    EXPECT_TRUE(encoder.IsSupport(typeid(CustomData)));
    EXPECT_FALSE(encoder.IsSupport(typeid(std::string)));
    std::string text = encoder.Encode(CustomData("n", "说明"));
    // Compared as parsed JSON, so member order and spacing in the text do not matter.
    EXPECT_EQ(nlohmann::json::parse(text), (nlohmann::json{{"name", "n"}, {"description", "说明"}}));
    EXPECT_EQ(std::any_cast<CustomData>(encoder.Decode(typeid(CustomData), text)), CustomData("n", "说明"));
}

}  // namespace
}  // namespace ore
