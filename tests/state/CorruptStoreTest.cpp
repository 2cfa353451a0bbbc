// Bad data in the store: every repository that meets a stored text it cannot play from keeps that text under
// a backup key of its own, logs one error naming the repository and the field, starts from the seed, and
// saves later progress as usual. Nothing is narrowed or overwritten in silence, and no model is handed out
// half-built.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/CurrencyRepo.hpp"
#include "state/HomeModel.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

// The seed is expected to record this moment as OfflineTs, so it has to agree with the clock the
// fixture sets.
constexpr int64_t kStartTs = 1'700'000'000;

// Nested(3) is "[[[]]]". The brackets balance, so the text is well-formed JSON and depth is the
// only thing wrong with it.
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// One repository: how the game meets it at start, what its seed reads, a change of progress and its check.
struct RepoProbe {
    std::function<void()> start;
    std::function<void()> expectSeed;
    std::function<void()> makeProgress;
    std::function<void()> expectProgress;
};

RepoProbe Probe(const std::string& key) {
    if (key == "InGameRepo") {
        // Started through the model and not the repository, so the check also proves that
        // HomeModel can be built on the seed. Progress is set on the model and read from the
        // repository, which covers the write-through between them.
        return {[] { RuntimeApp::Instance().GetModel<HomeModel>(); },
                [] {
                    EXPECT_EQ(InGameRepo::Main().CurrentLv, 0);
                    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTs);
                    EXPECT_EQ(RuntimeApp::Instance().GetModel<HomeModel>().CurrentLv.Value(), 0);
                },
                [] { RuntimeApp::Instance().GetModel<HomeModel>().SummonCnt.Set(7); },
                [] { EXPECT_EQ(InGameRepo::Main().SummonCnt, 7); }};
    }
    // The seed holds 120 gold coins. Progress sets 4321, a value that neither the seed nor a
    // corrupt case could produce.
    if (key == "CurrencyRepo") {
        return {
            [] { RuntimeApp::Instance().GetModel<CurrencyModel>(); },
            [] {
                EXPECT_EQ(RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins().Value(),
                          BNumber::FromValue(120));
            },
            [] {
                RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins().Set(BNumber::FromValue(4321));
            },
            [] {
                EXPECT_EQ(RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins().Value(),
                          BNumber::FromValue(4321));
            }};
    }
    if (key == "CommonRepo") {
        return {[] { CommonRepo::PlayerUuid(); },
                [] { EXPECT_EQ(CommonRepo::PlayerUuid(), "0f8fad5b-d9cb-469f-a165-70867728950e"); },
                [] {
                    // SetValue alone is not relied on to reach the store; Save follows, because
                    // the value has to survive the Restart before it is checked.
                    CommonRepo::Instance().SetValue(CommonRepo::Keys::TotalLoginTimes, int32_t{5});
                    CommonRepo::Instance().Save();
                },
                [] { EXPECT_EQ(CommonRepo::TotalLoginTimes(), 5); }};
    }
    if (key == "ShopRepo") {
        return {[] { ShopRepo::Main(); }, [] { EXPECT_EQ(ShopRepo::Main().ChestChapter, -1); },
                [] { ShopRepo::Instance().SetAndSave("Main", ShopData{2}); },
                [] { EXPECT_EQ(ShopRepo::Main().ChestChapter, 2); }};
    }
    // This repository's seed is an empty collection, so a recovered start shows a count of 0.
    if (key == "CardRepo") {
        return {[] { CardRepo::Instance().GetAll(); }, [] { EXPECT_EQ(CardRepo::Instance().Count(), 0); },
                [] {
                    CardRepo::Instance().SetAndSave(1, CardData{1, 3, 0, false, false});
                },
                [] { EXPECT_EQ(CardRepo::Instance().Get(1).Lv, 3); }};
    }
    if (key == "SceneGridRepo") {
        // A null entry is enough progress here: the key itself must be stored and found again,
        // whatever its value.
        return {[] { SceneGridRepo::Instance().GetAll(); },
                [] { EXPECT_EQ(SceneGridRepo::Instance().Count(), 0); },
                [] { SceneGridRepo::Instance().SetAndSave("0_1,1", nullptr); },
                [] { EXPECT_TRUE(SceneGridRepo::Instance().Contains("0_1,1")); }};
    }
    // ASSERT macros need a void function, hence ADD_FAILURE. The empty probe returned next throws
    // when start is called, which ExpectRecovered turns into a failure before it goes further.
    ADD_FAILURE() << "no probe for " << key;
    return {};
}

// One bad text and the word its error must contain. The field may be a path such as
// "Main.CurrentLv" or just a term from the message, such as "nested" or "twice".
struct CorruptCase {
    const char* what;
    std::string key;
    std::string text;
    std::string field;  // named in the error line
};

// The numbers are picked so that silent narrowing would give a plausible value: 4294967297 is 2^32
// + 1 and would become 1, and -2147483649 would wrap to 2147483647. 1e300 and 1e308 fit a double
// but not a float. Level 999 and chapter 40 fit their fields and fail only against the game's
// tables, while an empty text or object fails because Main is absent.
std::vector<CorruptCase> Cases() {
    return {
        {"nested past the bound", "InGameRepo", R"({"Main":)" + Nested(50'000) + "}", "nested"},
        {"nested past the bound", "SceneGridRepo", Nested(100'000), "nested"},
        {"not an amount", "CurrencyRepo", R"({"GoldCoins":"NaN","Gems":"0","PiggyGems":"0"})", "GoldCoins"},
        {"infinite amount", "CurrencyRepo", R"({"GoldCoins":"inf"})", "GoldCoins"},
        {"exponent past its range", "CurrencyRepo", R"({"Gems":"1e99999999999"})", "Gems"},
        {"unknown unit", "CurrencyRepo", R"({"PiggyGems":"1.5ZZZ"})", "PiggyGems"},
        {"empty amount", "CurrencyRepo", R"({"GoldCoins":""})", "GoldCoins"},
        {"amount not a text", "CurrencyRepo", R"({"GoldCoins":12})", "GoldCoins"},
        {"32-bit field past its range", "InGameRepo", R"({"Main":{"CurrentLv":4294967297}})",
         "Main.CurrentLv"},
        {"32-bit field below its range", "InGameRepo", R"({"Main":{"SummonCnt":-2147483649}})",
         "Main.SummonCnt"},
        {"64-bit field past its range", "InGameRepo", R"({"Main":{"OfflineTs":18446744073709551615}})",
         "Main.OfflineTs"},
        {"float field past its range", "InGameRepo", R"({"Main":{"CannonDelta":1e300}})", "Main.CannonDelta"},
        {"card level past its range", "CardRepo", R"({"1":{"Id":1,"Lv":4294967297}})", "1.Lv"},
        {"flag of another kind", "CardRepo", R"({"1":{"Id":1,"IsShow":1}})", "1.IsShow"},
        {"member twice", "CardRepo", R"({"1":{"Id":1},"1":{"Id":2}})", "twice"},
        {"count past its range", "CommonRepo", R"({"TotalLoginTimes":4294967297})", "TotalLoginTimes"},
        {"flag of another kind", "CommonRepo", R"({"IsAdsFree":"yes"})", "IsAdsFree"},
        {"length past a float", "CommonRepo", R"({"OnlineLength":1e308})", "OnlineLength"},
        {"empty text", "InGameRepo", "", "Main"},
        {"empty object", "InGameRepo", "{}", "Main"},
        {"empty object", "ShopRepo", "{}", "Main"},
        {"level past the tables", "InGameRepo", R"({"Main":{"CurrentLv":999}})", "Main.CurrentLv"},
        {"chapter past the tables", "InGameRepo", R"({"Main":{"CurrentChapter":40}})", "Main.CurrentChapter"},
    };
}

class CorruptStoreTest : public StateTest {
protected:
    // Writes a value of another SQLite kind than text under the key, behind the store's back.
    void WriteRaw(const std::string& key, const char* sqlValue) {
        // The store is closed first so that the second connection has the file to itself, and
        // reopened at the end so that it reads the changed row.
        plat::Prefs::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefs.Path().c_str(), &db), SQLITE_OK);
        // sqlValue goes in without quotes, so 3.5 or 12 is a SQL number and not a string. The key
        // stands inside quotes and must not contain one.
        const std::string sql =
            "INSERT OR REPLACE INTO prefs(key, value) VALUES('" + key + "', " + sqlValue + ")";
        // An EXPECT, so the connection is still closed and the store reopened when the statement
        // fails.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        prefs.Reopen();
    }

    // The one outcome every corrupt record has.
    void ExpectRecovered(const std::string& key, const std::string& keptText, const std::string& field,
                         const std::string& backup) {
        SCOPED_TRACE(key + " / " + field);
        // Fetched before the capture begins; an unknown key is thus reported by Probe itself.
        const RepoProbe probe = Probe(key);
        // The capture must exist before start runs, since the error is logged during the first
        // load.
        plat::LogCapture log;
        ASSERT_NO_THROW(probe.start());
        EXPECT_EQ(Stored(backup), keptText);
        int errors = 0;
        // Other levels are ignored. Each error must name the repository, the field and the backup
        // key, and the count after the loop catches the case with no error at all, where the loop
        // would check nothing.
        for (const auto& entry : log.Entries()) {
            if (entry.level != plat::LogLevel::Error) continue;
            ++errors;
            EXPECT_NE(entry.message.find(key), std::string::npos) << entry.message;
            EXPECT_NE(entry.message.find(field), std::string::npos) << entry.message;
            EXPECT_NE(entry.message.find(backup), std::string::npos) << entry.message;
        }
        EXPECT_EQ(errors, 1);
        // The seed has to be checked before progress changes it. The Restart then makes the last
        // check read what was saved, not what is still in memory.
        probe.expectSeed();
        probe.makeProgress();
        Restart();
        probe.expectProgress();
        EXPECT_EQ(Stored(backup), keptText);  // the backup outlives later saves
    }

    // The suffix is the fixture's start time, so the expected key can be written down in advance.
    // A second backup of the same repository at that time gets a further suffix.
    std::string Backup(const std::string& key) const { return key + ".corrupt." + std::to_string(kStart); }
};

TEST_F(CorruptStoreTest, EveryCorruptRecordIsKeptReportedSeededAndLaterProgressSaved) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(std::string(c.what));
        // Singletons are reset so that none carries data over from the previous case. DeleteAll
        // also removes that case's backup: many cases share a repository, and a key already taken
        // would push the new backup to a "-2" name.
        ResetStateSingletons();
        plat::Prefs::DeleteAll();
        plat::Prefs::SetString(c.key, c.text);
        plat::Prefs::Save();
        // The bad text is committed first, then the restart makes the repository meet it on a
        // fresh load.
        Restart();
        ExpectRecovered(c.key, c.text, c.field, Backup(c.key));
    }
}

TEST_F(CorruptStoreTest, AStoredValueOfAnotherKindIsKeptAsTextNotOverwritten) {
    // The number is expected back as the text "3.5" under the backup key, with "not a text" as the
    // reason in the error.
    WriteRaw("InGameRepo", "3.5");
    ExpectRecovered("InGameRepo", "3.5", "not a text", Backup("InGameRepo"));
    // The first half has loaded its repository and saved progress, so the singletons are dropped
    // before the store is changed underneath them.
    ResetStateSingletons();
    WriteRaw("CurrencyRepo", "12");
    ExpectRecovered("CurrencyRepo", "12", "not a text", Backup("CurrencyRepo"));
}

TEST_F(CorruptStoreTest, TwoCorruptionsWithinOneSecondKeepBothTexts) {
    ::plat::LogCapture expectedErrors;  // corrupt stored texts are reported
    plat::Prefs::SetString("InGameRepo", "{first");
    // The result is ignored: the call is there to trigger the load, which moves the unfinished
    // JSON to the backup key. The Restart after it makes the next call load again.
    InGameRepo::Main();
    Restart();
    plat::Prefs::SetString("InGameRepo", "{second");
    InGameRepo::Main();
    Restart();
    plat::Prefs::SetString("InGameRepo", "{third");
    InGameRepo::Main();
    // All three backups fall on the same clock value. The first takes the plain name, and later
    // ones count up from "-2" instead of replacing it.
    EXPECT_EQ(Stored(Backup("InGameRepo")), "{first");
    EXPECT_EQ(Stored(Backup("InGameRepo") + "-2"), "{second");
    EXPECT_EQ(Stored(Backup("InGameRepo") + "-3"), "{third");
}

TEST_F(CorruptStoreTest, GoodRecordsAtTheEdgesOfTheirRangesReadAsStored) {
    // The integers are the exact limits of their types, and 3.4e38 lies just below the largest
    // float, about 3.4028e38. They pair with the cases one step outside those limits.
    const std::string text =
        R"({"Main":{"CurrentChapter":0,"CurrentLv":0,"SummonCnt":2147483647,"CannonDeliveryCnt":-2147483648,)"
        R"("OfflineTs":9223372036854775807,"CannonDelta":3.4e38}})";
    plat::Prefs::SetString("InGameRepo", text);
    plat::LogCapture log;
    const InGameData main = InGameRepo::Main();
    // No error means the range checks include both ends; a check that is strict at a limit would
    // send this good record to a backup.
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 0);
    EXPECT_EQ(main.SummonCnt, INT32_MAX);
    EXPECT_EQ(main.CannonDeliveryCnt, INT32_MIN);
    EXPECT_EQ(main.OfflineTs, INT64_MAX);
    EXPECT_FLOAT_EQ(main.CannonDelta, 3.4e38f);
}

}  // namespace
}  // namespace ore::test
