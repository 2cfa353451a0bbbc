#pragma once
// Small in-memory sheet sets for the design-data tests: every sheet empty ("[]") except the constants sheet,
// which must hold one row, and a loader over such a set that records the names it was asked for.
#include "config/SheetLoader.hpp"
#include "config/SheetReader.hpp"
#include "config/Tables.hpp"

#include <simdjson.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ore::test {

inline const char* kDataConfigRow = R"({"Newbie_Gold_Num":100,"Mortar_Capsule_Num":0,"Zombie_Limit_Num":20,
"Free_Chest_Max_Num":0,"Free_Main_Chest_Cd":0,"Free_Event_Chest_Cd":0,"Game_Time_Zone":0,"Offline_Production_Rate":1,
"Ad_Production_Rate":2,"Offline_Time_Limit":7200,"Vip_Offline_Time_Limit":0,"Offline_Time_Min":300,
"Ad_Double_Time":1800,"Ad_Double_Time_Max":3600,"Ad_Double_Time_Min":600,"Wheel_Free_Times":1,"Wheel_Free_Cd":0,
"Wheel_Ad_Times":3,"Wheel_Ad_Cd":300,"Store_Chest_Ad_Times":1,"Store_Chest_Free_Times":1,"Store_Chest_Free_Cd":3600,
"Store_Chest_Ad_Cd":0,"PiggyBank_Mid_Gem":100,"PiggyBank_Final_Gem":500,"Offline_Relogin_Cd":600})";

// sheet name -> text; a name mapped to nullopt is a missing asset.
using SheetSet = std::map<std::string, std::optional<std::string>, std::less<>>;

inline SheetSet MinimalSheets() {
    SheetSet sheets;
    for (std::string_view name : Tables::SheetNames()) sheets[std::string(name)] = "[]";
    sheets["Config_TbDataConfig"] = std::string("[") + kDataConfigRow + "]";
    return sheets;
}

struct RecordingLoader {
    SheetSet sheets;
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

    SheetLoader Loader() const {
        return [sheets = sheets, calls = calls](std::string_view name) -> std::optional<std::string> {
            calls->emplace_back(name);
            auto it = sheets.find(name);
            if (it == sheets.end()) return std::nullopt;
            return it->second;
        };
    }
};

inline std::shared_ptr<const Tables> BuildTables(const SheetSet& sheets) {
    return std::make_shared<const Tables>(RecordingLoader{sheets}.Loader());
}

// One table built straight from its sheet text.
template <class Table>
std::shared_ptr<const Table> BuildTable(const std::string& json) {
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(json).value();
    return std::make_shared<const Table>(root.get_array().value());
}

// One record read from a JSON value, with a root path for error messages.
template <class Record>
Record ReadRecord(const std::string& json) {
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(json).value();
    SheetPath path = SheetPath::Row("test", 0);
    return Record(SheetNode{root, &path});
}

}  // namespace ore::test
