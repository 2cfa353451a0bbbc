// Building the design tables, against a bare simdjson parse of the same sheet bytes: the shipped sheets, and
// a large generated set with realistic rows (many levels with full layouts, long card and building ladders).
#include "config/Tables.hpp"
#include "platform/core/Log.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using SheetBytes = std::map<std::string, std::string, std::less<>>;

// A copy with the spare capacity the parser wants, so it parses in place.
std::string Padded(std::string_view text) {
    // The capacity is reserved before the text is appended, because appending alone may leave less
    // than SIMDJSON_PADDING bytes spare and simdjson would then make its own copy. A plain copy of
    // the returned string need not keep the spare capacity, so code that hands out another copy
    // has to pad it again.
    std::string copy;
    copy.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    copy.append(text);
    return copy;
}

SheetBytes ShippedSheets() {
    const std::filesystem::path dir = std::filesystem::path(ORE_SOURCE_DIR) /
                                      "content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets";
    SheetBytes sheets;
    for (std::string_view name : ore::Tables::SheetNames()) {
        std::ifstream in(dir / (std::string(name) + ".json"), std::ios::binary);
        // One unreadable sheet empties the whole result. The benchmarks take an empty map as
        // missing sheets and skip, so a partial set is never measured.
        if (!in) return {};
        std::stringstream text;
        text << in.rdbuf();
        sheets[std::string(name)] = Padded(text.str());
    }
    return sheets;
}

std::string Reward(int type, int subtype, const std::string& num) {
    // Doubled braces are how fmt writes a literal brace. Num goes in as quoted text, so it can
    // carry a unit such as 12.7K, but nothing here escapes it: a quote or backslash in the
    // argument would break the JSON.
    return fmt::format(R"({{"Type":{},"Subtype":{},"Num":"{}"}})", type, subtype, num);
}
std::string Icon(const std::string& atlas, const std::string& name) {
    return fmt::format(R"({{"IconAtlas":"{}","IconName":"{}"}})", atlas, name);
}

// Rows shaped like the shipped ones, in numbers a long-running game would hold.
SheetBytes LargeSheets() {
    SheetBytes sheets;
    // Every known sheet starts as an empty array. Sheets not filled below therefore still parse,
    // and the lookups by name, which dereference the result of find without a check, always hit an
    // entry.
    for (std::string_view name : ore::Tables::SheetNames()) sheets[std::string(name)] = "[]";
    const std::string atlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";

    std::string levels = "[";
    for (int lv = 1; lv <= 600; ++lv) {
        if (lv > 1) levels += ',';
        levels += fmt::format(R"({{"GameLv":{},"Info":[)", lv);
        for (int u = 1; u <= 60; ++u) {
            // The position decides the type: unit 1 is 101, unit 2 is 102, units 3 to 5 are 204,
            // units 6 to 58 are 201, unit 59 is 203 and unit 60 is 202.
            int type = u == 1 ? 101 : u == 2 ? 102 : u <= 5 ? 204 : u == 59 ? 203 : u == 60 ? 202 : 201;
            if (u > 1) levels += ',';
            // Each entry is a pair of key and object, with the unit number as both key and UnitId.
            // Level 12, unit 57 gives type 201, sub id 0, unit level 2, HP 684000 and a reward of
            // type 1 with Num 12.7K. Types from 202 up switch the reward to type 4, subtype 2.
            levels += fmt::format(
                R"([{},{{"UnitId":{},"UnitType":{},"UnitSubId":{},"UnitLevel":{},"HP":{},"Reward":{}}}])", u,
                u, type, type == 204 ? u : 0, 1 + lv / 10, 1000LL * lv * u,
                Reward(type >= 202 ? 4 : 1, type >= 202 ? 2 : 0, fmt::format("{}.{}K", lv, u % 10)));
        }
        levels += R"(],"Automation":[)";
        // Units 3 to 5 are the ones given type 204 above, so the automation rows point at units
        // that exist in the same level. The card level runs from 1 to 5: level 4 gives 5 and level
        // 5 gives 1.
        for (int u = 3; u <= 5; ++u)
            levels += fmt::format(R"({}[{},{{"Id":{},"CardId":{},"CardLv":{}}}])", u > 3 ? "," : "", u, u, u,
                                  1 + lv % 5);
        levels += R"(],"Effect":[)";
        // The raw string needs its own delimiter j because the text holds a closing parenthesis
        // followed by a quote, which would end a plain raw string early. Segment 0 becomes
        // Door(1.5,2,9,1,0) with the value 1.5 and the text Coins x1.5.
        for (int s = 0; s < 3; ++s)
            levels +=
                fmt::format(R"j({}{{"Segment":{},"BonusEffect":"Door({}.5,2,9,1,{})","BonusValue":{}.5,)j"
                            R"("BonusIcon":{},"BonusText":"Coins x{}.5"}})",
                            s ? "," : "", s, s + 1, s, s + 1, Icon(atlas, "Icon_Door"), s + 1);
        levels += "]}";
    }
    sheets["Level_TbLevelUnit"] = Padded(levels + "]");

    // PlayType groups the chapters by the hundred: ids 1 to 100 give 1, id 101 gives 2 and id 600
    // gives 6.
    std::string chapters = "[";
    for (int id = 1; id <= 600; ++id)
        chapters += fmt::format(R"({}{{"Id":{},"PlayType":{},"LevelId":{},"LevelNumber":{},"NextLevelId":{},)"
                                R"("NextLevelPreview":[{{"ContentIcon":"Icon_3","ContentName":"Gems"}},)"
                                R"({{"ContentIcon":"Icon_4","ContentName":"Chest"}}],)"
                                R"("LevelAsset":"Assets/MorvaneAssets/Modules/Levels/Level_{}.asset"}})",
                                id > 1 ? "," : "", id, 1 + (id - 1) / 100, id, id, id + 1, id);
    sheets["Level_TbChapter"] = Padded(chapters + "]");

    // Cards and their level ladders grow in one loop, so both sheets cover the same 120 card ids.
    std::string cards = "[", cardLevels = "[";
    for (int id = 1; id <= 120; ++id) {
        cards += fmt::format(R"({}{{"Id":{},"Play":1,"Icon":"Card_{}","Quality":{},"QualityFrame":{},)"
                             R"("Type":{{"TypeText":{},"TypeIconAtlas":"{}","TypeIcon":"Tag_{}"}},)"
                             R"("CardName":"Card {}","CardDesc":"Raises the output of mineshaft {}",)"
                             R"("LevelTitle":"Card {}","BonusText":"+{}%","UnlockMine":{}}})",
                             id > 1 ? "," : "", id, id, 1 + id % 6, 1 + id % 6, 1 + id % 8, atlas, id, id, id,
                             id, id, id % 4);
        cardLevels += fmt::format(R"({}{{"CardId":{},"LevelInfo":[)", id > 1 ? "," : "", id);
        // Forty levels per card make 4,800 level rows. The cost grows with the square of the level
        // and the item count by 3 a level: level 40 costs 16000 and 120 items.
        for (int l = 1; l <= 40; ++l)
            cardLevels += fmt::format(R"({}{{"CardLevel":{},"CardCost":{},"ItemCost":{},)"
                                      R"j("BonusEffect":"CardBonus({}.25,2,2,1,{})","BonusValue":{}.25}})j",
                                      l > 1 ? "," : "", l, 10LL * l * l,
                                      Reward(6, 101, std::to_string(l * 3)), l, id, l);
        cardLevels += "]}";
    }
    sheets["Card_TbCardMould"] = Padded(cards + "]");
    sheets["Card_TbCardLevelUp"] = Padded(cardLevels + "]");

    std::string costs = "[", buildings = "[";
    for (int type = 0; type <= 40; ++type) {
        costs += fmt::format(R"({}{{"Type":{},"LevelInfo":[)", type ? "," : "", type);
        // The cost text mixes digits and unit letters to exercise number parsing, and does not
        // rise with the level. Level 7 gives 8.7T and level 205 gives 8.5M. Indexing the literal
        // yields a single char, which fmt prints as a letter.
        for (int l = 0; l < 300; ++l)
            costs += fmt::format(R"({}{{"Level":{},"CoinCost":"{}.{}{}"}})", l ? "," : "", l, 1 + l % 9,
                                 l % 100, "KMBT"[l % 4]);
        costs += "]}";
        // Type counts from 0 but Id from 1, so type 0 is row 1, with a produce time of 5 and a
        // production of 1.5K.
        buildings += fmt::format(
            R"({}{{"Id":{},"Type":{},"BuildingName":"Mineshaft {}","BuildingModel":"Shaft_{}",)"
            R"("BuildingIcon":{},"ProduceTime":{},"BasicProduction":"{}.5K","LevelProgress":[)",
            type ? "," : "", type + 1, type, type, type, Icon("IconAtlas", "Shaft"), 5 + type, type + 1);
        // Twelve ranks start at levels 1, 26, 51 and so on up to 276, within the 300 levels of the
        // cost ladder. BonusAll doubles each time, from 1 to 2048.
        for (int r = 0; r < 12; ++r)
            buildings +=
                fmt::format(R"({}[{},{{"ProgressLv":{},"ProductionBonus":0,"BonusAll":"{}",)"
                            R"("ProgressReward":{}}}])",
                            r ? "," : "", r, 1 + 25 * r, 1 << r, Reward(2, 0, std::to_string(5 * r)));
        buildings += "]}";
    }
    sheets["Building_TbBuildingLevelUp"] = Padded(costs + "]");
    sheets["Building_TbBuildingMould"] = Padded(buildings + "]");

    std::string moulds = "[", summons = "[", mortars = "[";
    for (int lv = 1; lv <= 400; ++lv) {
        moulds += fmt::format(
            R"({}{{"Id":{},"ZombieLevel":{},"ZombieModel":"Miner_{}","MergeId":{},"ZombieAtk":{},)"
            R"("CritRate":0.05,"CritDamage":1.5,"ZombieIcon":{}}})",
            lv > 1 ? "," : "", lv, lv, lv, lv + 1, 10LL * lv * lv, Icon(atlas, "Miner"));
        // Eight progress steps make one level: row 20 has level 3 and progress 4, and row 24
        // starts level 4 at progress 0.
        summons += fmt::format(R"({}{{"Id":{},"ZombieLevel":{},"LevelProgress":{},"NeedCoin":"{}.25M",)"
                               R"("ProduceZombieId":{}}})",
                               lv > 1 ? "," : "", lv, 1 + lv / 8, lv % 8, lv, lv);
        // The two collect ranges meet without a gap, 0 to 2 and then 3 to the largest 32-bit
        // signed integer, which leaves the last one open-ended.
        mortars += fmt::format(
            R"({}{{"Id":{},"ZombieCd":{},"ZombieLv":{},"ResetCd":86400,"CapsuleRewardInfo":[)"
            R"({{"CollectTimes":{{"NumMin":0,"NumMax":2}},"CollectCd":300,"GroupId":1}},)"
            R"({{"CollectTimes":{{"NumMin":3,"NumMax":2147483647}},"CollectCd":900,"GroupId":2}}],)"
            R"("ExpressRate":0.1,"GuaranteCd":0,"ExpressDuration":0}})",
            lv > 1 ? "," : "", lv, 10 + lv % 20, lv / 20);
    }
    sheets["Zombie_TbZombieMould"] = Padded(moulds + "]");
    sheets["Zombie_TbZombieSummon"] = Padded(summons + "]");
    sheets["Building_TbMortar"] = Padded(mortars + "]");

    std::string texts = "[";
    // The zh column puts multi-byte UTF-8 into every row, so the parser also meets text that is
    // not plain ASCII.
    for (int i = 0; i < 3000; ++i)
        texts += fmt::format(
            R"({}{{"id":"text_{}","module":"ui","desc":"label {}","zh":"金币 {}","en":"Coins {}"}})",
            i ? "," : "", i, i, i, i);
    sheets["TbTextInfo"] = Padded(texts + "]");

    // This literal does not go through fmt, so its braces are single. The line breaks fall between
    // keys, where JSON allows whitespace.
    sheets["Config_TbDataConfig"] =
        Padded(R"([{"Newbie_Gold_Num":100,"Mortar_Capsule_Num":0,"Zombie_Limit_Num":20,
"Free_Chest_Max_Num":0,"Free_Main_Chest_Cd":0,"Free_Event_Chest_Cd":0,"Game_Time_Zone":0,"Offline_Production_Rate":1,
"Ad_Production_Rate":2,"Offline_Time_Limit":7200,"Vip_Offline_Time_Limit":0,"Offline_Time_Min":300,
"Ad_Double_Time":1800,"Ad_Double_Time_Max":3600,"Ad_Double_Time_Min":600,"Wheel_Free_Times":1,"Wheel_Free_Cd":0,
"Wheel_Ad_Times":3,"Wheel_Ad_Cd":300,"Store_Chest_Ad_Times":1,"Store_Chest_Free_Times":1,"Store_Chest_Free_Cd":3600,
"Store_Chest_Ad_Cd":0,"PiggyBank_Mid_Gem":100,"PiggyBank_Final_Gem":500,"Offline_Relogin_Cd":600}])");
    return sheets;
}

// Counts the text itself and not the spare capacity, so the reported throughput refers to real
// JSON bytes.
std::int64_t TotalBytes(const SheetBytes& sheets) {
    std::int64_t total = 0;
    for (const auto& [name, text] : sheets) total += static_cast<std::int64_t>(text.size());
    return total;
}

void BuildTables(benchmark::State& state, const SheetBytes& sheets) {
    if (sheets.empty()) {
        state.SkipWithError("sheets missing");
        return;
    }
    plat::Log::SetTerminalEnabled(false);
    // The loader hands out a copy of the sheet's bytes, as a file or asset read would.
    ore::SheetLoader loader = [&sheets](std::string_view name) -> std::optional<std::string> {
        // The string is padded again for each call, and copies made while the tables are built
        // count in the measured time. The bare parse reads the stored strings directly and has no
        // such copy.
        return Padded(sheets.find(name)->second);
    };
    for (auto _ : state) {
        auto tables = std::make_unique<ore::Tables>(loader);
        // Using a value from the finished tables keeps the compiler from dropping the build as
        // unused work.
        benchmark::DoNotOptimize(tables->TbLevelUnit()->DataList().size());
        state.PauseTiming();  // releasing the holder is not part of building it
        // The reset has to happen while the clock is paused. Left to the end of the scope, the
        // tables would be destroyed after timing resumes and their release would be measured.
        tables.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(sheets));
}

void BareParse(benchmark::State& state, const SheetBytes& sheets) {
    if (sheets.empty()) {
        state.SkipWithError("sheets missing");
        return;
    }
    // One parser serves the whole run, so its buffers are reused once they have grown to the
    // largest sheet. An element points into the parser and is valid until the next parse, which is
    // why root is not kept beyond its turn.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (std::string_view name : ore::Tables::SheetNames()) {
            // With exceptions enabled, value() throws on malformed JSON, so a broken sheet cannot
            // pass as a fast parse.
            simdjson::dom::element root = parser.parse(sheets.find(name)->second).value();
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(sheets));
}

// The library may call a benchmark function several times while it settles the iteration count.
// The static loads the sheets on the first call, before the timed loop, and later calls reuse
// them.
const SheetBytes& Shipped() {
    static const SheetBytes sheets = ShippedSheets();
    return sheets;
}
// Kept apart from the shipped set, so a run filtered to the shipped sheets does not generate the
// large ones.
const SheetBytes& Large() {
    static const SheetBytes sheets = LargeSheets();
    return sheets;
}

void BM_BuildTables_Shipped(benchmark::State& state) {
    BuildTables(state, Shipped());
}
void BM_BareParse_Shipped(benchmark::State& state) {
    BareParse(state, Shipped());
}
void BM_BuildTables_Large(benchmark::State& state) {
    BuildTables(state, Large());
}
// Parses the same strings that BM_BuildTables_Large copies from, so the gap between the two
// results is the cost of the tables plus the loader's copies.
void BM_BareParse_Large(benchmark::State& state) {
    BareParse(state, Large());
}

BENCHMARK(BM_BuildTables_Shipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareParse_Shipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildTables_Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParse_Large)->Unit(benchmark::kMillisecond);

}  // namespace
