#include "tools/contentcheck/SheetSchema.hpp"

#include "tools/contentcheck/TextRules.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// Record shapes in a compact form: "Field[=jsonKey]:kind[<Nested>]", separated by blanks.
// Kinds: i32 i64 f32 bool str key bn fn rec<R> list<R> map<R> opt<R>.
const char* const RecordTexts[][2] = {
    // Shared value records.
    {"CommonReward", "Type:i32 Subtype:i32 Num:str"},
    {"IconResource", "IconAtlas:key IconName:key"},
    {"IntRange", "NumMin:i32 NumMax:i32"},
    {"NumberRange", "NumMin:i64 NumMax:i64 NumUnit:str"},
    {"BuildingLevelCost", "Level:i32 CoinCost:bn"},
    {"CardLevelCost", "CardLevel:i32 CardCost:i64 ItemCost:rec<CommonReward> BonusEffect:fn BonusValue:f32"},
    {"CardTagShow", "TypeText:i32 TypeIconAtlas:key TypeIcon:key"},
    {"CardUnit", "Id:i32 CardId:i32 CardLv:i32"},
    {"CollectCapsule", "CollectTimes:rec<IntRange> CollectCd:i32 GroupId:i32"},
    {"DoorEffect", "Segment:i32 BonusEffect:fn BonusValue:f32 BonusIcon:rec<IconResource> BonusText:str"},
    {"DropGroup", "DropId:i32 Weight:i32"},
    {"LevelProgressPoint", "ProgressLv:i32 ProductionBonus:i32 BonusAll:bn ProgressReward:opt<CommonReward>"},
    {"LevelUnitInfo", "UnitId:i32 UnitType:i32 UnitSubId:i32 UnitLevel:i32 HP:i64 Reward:rec<CommonReward>"},
    {"NextLevelPre", "ContentIcon:key ContentName:str"},
    {"RandomCommonReward", "ResourceType:i32 SubType:i32 NRange:rec<NumberRange>"},
    {"RandomTimesReward", "UniqueId:str Reward:rec<CommonReward> Weight:i32 TriggerTimes:i32"},
    {"RewardDrop", "ResourceType:i32 SubType:i32 NRange:rec<NumberRange> Weight:i32"},
    {"StoreChestInfo", "ChestField:i32 DropId:i32 ChestValue:rec<CommonReward>"},
    {"DailyProgressInfo", "ProgressOrder:i32 ProgressPoint:i32 ProgressReward:rec<CommonReward>"},
    {"DailyTaskInfo", "TaskStage:i32 TaskOrder:i32 TaskReward:rec<CommonReward> TaskPoint:i32 "
                      "TaskInfo:list<SingleTask> TaskEventReward:list<EventReward>"},
    {"SingleTask", "TaskParam:fn Weight:i32"},
    {"EventReward", "EventName:str Reward:rec<CommonReward>"},
    {"HelpStep", "HelpIcon:rec<IconResource> HelpText:str"},
    // Table records.
    {"TextInfo", "Id=id:str Module=module:str Desc=desc:str Zh=zh:str En=en:str"},
    {"StoreGoods", "Id:str Desc:str Name:str GoodsType:i32 EventPageShow:bool HomePageShow:bool Mount:f32 "
                   "ExchangeCost:rec<CommonReward> RewardMould:list<CommonReward> ExtraReward:list<CommonReward> "
                   "IconId:rec<IconResource> DiscountShow:str LimitTimes:i32 EndTime:i64 PrefabName:key "
                   "RechargeId:i32"},
    {"AchievementMould", "Id:i32 Module:i32 Name:str Desc:str Level:i32 LevelMax:i32 ConditionType:str "
                         "ConditionParam:str Reward:str Icon:rec<IconResource> IconFrame:rec<IconResource> "
                         "LimitTime:str"},
    {"FunctionOpen", "Id:i32 Name:str UnlockedCond=Unlocked_Cond:fn TriggerCond=Trigger_Cond:str PromptText:str "
                     "Icon:rec<IconResource>"},
    {"DailyTask", "LevelMin:i32 LevelMax:i32 TaskInfo:list<DailyTaskInfo> ProgressInfo:list<DailyProgressInfo>"},
    {"StoreChest", "LevelMin:i32 LevelMax:i32 ChestInfo:list<StoreChestInfo>"},
    {"WheelFortune", "LevelMin:i32 LevelMax:i32 RandomRewardId:i32"},
    {"FunctionHelp", "FunctionName:str HelpTitle:str HelpStapInfo:list<HelpStep>"},
    {"FunctionPublicity", "Id=id:str ShowChance:fn RankFirst:i32 Prefab:key"},
    {"RechargeTier", "Id:i32 Money:f32 Google:str Apple:str"},
    {"PiggyBank", "Id=id:i32 TriggerCond:fn AddGem:rec<CommonReward> FunOpenId:i32"},
    {"ChestMould", "Id:i32 Desc:str Icon:key DropModel:key NameText:str DropId:i32 RewardGuarante:list<CommonReward>"},
    {"PropMould", "Id:i32 PropName:str PropDes:str PropType:i32 PropModel:key IconId:rec<IconResource> Quality:i32 "
                  "QualityFrame:str DropReward:str ItemParam:str UseType:str"},
    {"ResourceType", "Id:i32 Desc:str Name:str Describe:str QualityColor:i32 IconId:key Model:key"},
    {"SceneReward", "Id:i32 RewardName:str RewardItems:list<RandomCommonReward> RandomValue:i32 RewardType:i32 "
                    "RewardGroup:list<DropGroup>"},
    {"SceneRewardDrop", "DropGroupId:i32 DropType:i32 RandomTimes:i32 DropRewardItems:list<RewardDrop>"},
    {"RandomReward", "Id:i32 GroupReward:list<RandomTimesReward>"},
    {"LevelUnit", "GameLv:i32 Info:map<LevelUnitInfo> Automation:map<CardUnit> Effect:list<DoorEffect>"},
    {"Chapter", "Id:i32 PlayType:i32 LevelId:i32 LevelNumber:i32 NextLevelId:i32 NextLevelPreview:list<NextLevelPre> "
                "LevelAsset:key"},
    {"CardLevelUp", "CardId:i32 LevelInfo:list<CardLevelCost>"},
    {"CardMould", "Id:i32 Play:i32 Icon:key Quality:i32 QualityFrame:i32 Type:rec<CardTagShow> CardName:str "
                  "CardDesc:str LevelTitle:str BonusText:str UnlockMine:i32"},
    {"DataConfig",
     "NewbieGoldNum=Newbie_Gold_Num:i32 MortarCapsuleNum=Mortar_Capsule_Num:i32 ZombieLimitNum=Zombie_Limit_Num:i32 "
     "FreeChestMaxNum=Free_Chest_Max_Num:i32 FreeMainChestCd=Free_Main_Chest_Cd:i64 "
     "FreeEventChestCd=Free_Event_Chest_Cd:i64 GameTimeZone=Game_Time_Zone:i32 "
     "OfflineProductionRate=Offline_Production_Rate:f32 AdProductionRate=Ad_Production_Rate:f32 "
     "OfflineTimeLimit=Offline_Time_Limit:i64 VipOfflineTimeLimit=Vip_Offline_Time_Limit:i64 "
     "OfflineTimeMin=Offline_Time_Min:i64 AdDoubleTime=Ad_Double_Time:i64 AdDoubleTimeMax=Ad_Double_Time_Max:i64 "
     "AdDoubleTimeMin=Ad_Double_Time_Min:i64 WheelFreeTimes=Wheel_Free_Times:i32 WheelFreeCd=Wheel_Free_Cd:i64 "
     "WheelAdTimes=Wheel_Ad_Times:i32 WheelAdCd=Wheel_Ad_Cd:i64 StoreChestAdTimes=Store_Chest_Ad_Times:i32 "
     "StoreChestFreeTimes=Store_Chest_Free_Times:i32 StoreChestFreeCd=Store_Chest_Free_Cd:i64 "
     "StoreChestAdCd=Store_Chest_Ad_Cd:i64 PiggyBankMidGem=PiggyBank_Mid_Gem:i32 "
     "PiggyBankFinalGem=PiggyBank_Final_Gem:i32 OfflineReloginCd=Offline_Relogin_Cd:i32"},
    {"ZombieSummon", "Id:i32 ZombieLevel:i32 LevelProgress:i32 NeedCoin:bn ProduceZombieId:i32"},
    {"ZombieMould", "Id:i32 ZombieLevel:i32 ZombieModel:key MergeId:i32 ZombieAtk:i64 CritRate:f32 CritDamage:f32 "
                    "ZombieIcon:rec<IconResource>"},
    {"BuildingLevelUp", "Type:i32 LevelInfo:list<BuildingLevelCost>"},
    {"BuildingMould", "Id:i32 Type:i32 BuildingName:str BuildingModel:key BuildingIcon:rec<IconResource> "
                      "ProduceTime:i32 BasicProduction:bn LevelProgress:map<LevelProgressPoint>"},
    {"Mortar", "Id:i32 ZombieCd:i64 ZombieLv:i32 ResetCd:i64 CapsuleRewardInfo:list<CollectCapsule> ExpressRate:f32 "
               "GuaranteCd:i64 ExpressDuration:i32"},
};

FieldKind ParseKind(const std::string& kind, std::string& nested) {
    const auto lt = kind.find('<');
    const std::string head = kind.substr(0, lt);
    if (lt != std::string::npos) nested = kind.substr(lt + 1, kind.size() - lt - 2);
    if (head == "i32") return FieldKind::Int32;
    if (head == "i64") return FieldKind::Int64;
    if (head == "f32") return FieldKind::Float;
    if (head == "bool") return FieldKind::Bool;
    if (head == "str") return FieldKind::Text;
    if (head == "key") return FieldKind::AssetKey;
    if (head == "bn") return FieldKind::BigNumber;
    if (head == "fn") return FieldKind::Call;
    if (head == "rec") return FieldKind::Record;
    if (head == "list") return FieldKind::List;
    if (head == "map") return FieldKind::Map;
    if (head == "opt") return FieldKind::Optional;
    throw std::logic_error("unknown field kind in the sheet schema: " + kind);
}

const std::map<std::string, RecordSpec>& Records() {
    static const std::map<std::string, RecordSpec> records = [] {
        std::map<std::string, RecordSpec> out;
        for (const auto& [name, text] : RecordTexts) {
            RecordSpec spec{name, {}};
            std::istringstream in(text);
            std::string token;
            while (in >> token) {
                const auto colon = token.find(':');
                std::string head = token.substr(0, colon);
                FieldSpec field;
                const auto eq = head.find('=');
                field.name = head.substr(0, eq);
                field.jsonKey = eq == std::string::npos ? field.name : head.substr(eq + 1);
                field.kind = ParseKind(token.substr(colon + 1), field.nested);
                spec.fields.push_back(std::move(field));
            }
            out.emplace(name, std::move(spec));
        }
        return out;
    }();
    return records;
}

std::string KeyText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

class ShapeWalker {
public:
    ShapeWalker(IssueList& issues, std::string sheet, std::string row)
        : m_Issues(issues), m_Sheet(std::move(sheet)), m_Row(std::move(row)) {}

    void Walk(const json& object, const RecordSpec& spec, const std::string& prefix) {
        for (const FieldSpec& field : spec.fields) {
            const std::string path = prefix + field.name;
            const auto it = object.find(field.jsonKey);
            const json* value = it == object.end() ? nullptr : &*it;
            CheckField(field, value, path);
        }
    }

private:
    void Report(const std::string& path, const std::string& message, const char* family = "shape") {
        m_Issues.Add(family, m_Sheet, m_Row, path, message);
    }

    void CheckWhole(const json* value, const std::string& path, double lo, double hi) {
        if (value == nullptr || value->is_null()) return Report(path, "missing (a number is required)");
        if (!value->is_number()) return Report(path, "not a number");
        const double d = value->get<double>();
        if (value->is_number_float() && std::floor(d) != d) return Report(path, "not a whole number");
        if (d < lo || d > hi) Report(path, "out of range");
    }

    void CheckField(const FieldSpec& field, const json* value, const std::string& path) {
        const bool absent = value == nullptr || value->is_null();
        switch (field.kind) {
        case FieldKind::Int32:
            return CheckWhole(value, path, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max());
        case FieldKind::Int64:
            return CheckWhole(value, path, -9.2e18, 9.2e18);
        case FieldKind::Float:
            if (absent) return Report(path, "missing (a number is required)");
            if (!value->is_number()) Report(path, "not a number");
            return;
        case FieldKind::Bool:
            if (absent) return Report(path, "missing (true or false is required)");
            if (!value->is_boolean()) Report(path, "not true or false");
            return;
        case FieldKind::Text:
        case FieldKind::Call:
        case FieldKind::AssetKey:
        case FieldKind::BigNumber:
            if (absent) {
                if (field.kind == FieldKind::BigNumber) Report(path, "missing (a big-number text is required)");
                return;
            }
            if (!value->is_string()) return Report(path, "not a text (write it as a JSON string)");
            if (field.kind == FieldKind::AssetKey) {
                const auto text = value->get<std::string>();
                if (!text.empty() && !IsAssetKey(text))
                    Report(path, "\"" + text + "\" is not a plain asset key ([A-Za-z0-9_./-], no \"..\")", "keys");
            }
            if (field.kind == FieldKind::BigNumber && !IsBigNumberText(value->get<std::string>()))
                Report(path, "\"" + value->get<std::string>() + "\" is not a big-number text", "amounts");
            return;
        case FieldKind::Record:
            if (absent || !value->is_object()) return Report(path, "missing or not an object");
            return Walk(*value, FindRecord(field.nested), path + ".");
        case FieldKind::Optional:
            if (value == nullptr) return;
            if (!value->is_object()) return Report(path, "present but not an object");
            return Walk(*value, FindRecord(field.nested), path + ".");
        case FieldKind::List:
            if (absent || !value->is_array()) return Report(path, "missing or not an array");
            for (std::size_t i = 0; i < value->size(); ++i) {
                const std::string item = path + "[" + std::to_string(i) + "]";
                if (!(*value)[i].is_object()) {
                    Report(item, "not an object");
                    continue;
                }
                Walk((*value)[i], FindRecord(field.nested), item + ".");
            }
            return;
        case FieldKind::Map: {
            if (absent || !value->is_array()) return Report(path, "missing or not an array of pairs");
            std::set<std::int64_t> keys;
            for (std::size_t i = 0; i < value->size(); ++i) {
                const json& pair = (*value)[i];
                const std::string item = path + "[" + std::to_string(i) + "]";
                if (!pair.is_array() || pair.size() < 2 || !pair[0].is_number_integer() || !pair[1].is_object()) {
                    Report(item, "not a pair [integer key, object]");
                    continue;
                }
                const auto key = pair[0].get<std::int64_t>();
                if (!keys.insert(key).second) Report(item, "repeated key " + std::to_string(key));
                Walk(pair[1], FindRecord(field.nested), path + "[" + std::to_string(key) + "].");
            }
            return;
        }
        }
    }

    IssueList& m_Issues;
    std::string m_Sheet;
    std::string m_Row;
};

}  // namespace

const std::vector<SheetSpec>& AllSheets() {
    static const std::vector<SheetSpec> sheets = {
        {"TbTextInfo", "TextInfo", "id"},
        {"GSystem_TbStoreGoods", "StoreGoods", "Id"},
        {"GSystem_TbAchievementMould", "AchievementMould", "Id"},
        {"GSystem_TbFunctionOpen", "FunctionOpen", "Id"},
        {"GSystem_TbDailyTask", "DailyTask", "LevelMin"},
        {"GSystem_TbStoreChest", "StoreChest", "LevelMin"},
        {"GSystem_TbWheelFortune", "WheelFortune", "LevelMin"},
        {"GSystem_TbFunctionHelp", "FunctionHelp", "FunctionName"},
        {"GSystem_TbFunctionPublicity", "FunctionPublicity", "id"},
        {"GSystem_TbRechargeTier", "RechargeTier", "Id"},
        {"GSystem_TbPiggyBank", "PiggyBank", "id"},
        {"Item_TbChestMould", "ChestMould", "Id"},
        {"Item_TbPropMould", "PropMould", "Id"},
        {"Item_TbResourceType", "ResourceType", "Id"},
        {"Item_TbSceneReward", "SceneReward", "Id"},
        {"Item_TbSceneRewardDrop", "SceneRewardDrop", "DropGroupId"},
        {"Item_TbRandomReward", "RandomReward", "Id"},
        {"Level_TbLevelUnit", "LevelUnit", "GameLv"},
        {"Level_TbChapter", "Chapter", "Id"},
        {"Card_TbCardLevelUp", "CardLevelUp", "CardId"},
        {"Card_TbCardMould", "CardMould", "Id"},
        {"Config_TbDataConfig", "DataConfig", ""},
        {"Zombie_TbZombieSummon", "ZombieSummon", "Id"},
        {"Zombie_TbZombieMould", "ZombieMould", "Id"},
        {"Building_TbBuildingLevelUp", "BuildingLevelUp", "Type"},
        {"Building_TbBuildingMould", "BuildingMould", "Id"},
        {"Building_TbMortar", "Mortar", "Id"},
    };
    return sheets;
}

const RecordSpec& FindRecord(const std::string& name) {
    const auto it = Records().find(name);
    if (it == Records().end()) throw std::logic_error("no record in the sheet schema: " + name);
    return it->second;
}

std::string RowLabel(const SheetSpec& sheet, std::size_t index, const nlohmann::json& row) {
    std::string label = "row " + std::to_string(index + 1);
    if (!sheet.keyField.empty() && row.is_object()) {
        const auto it = row.find(sheet.keyField);
        if (it != row.end()) {
            // The label names the field, not its JSON key ("Id" for a key read from "id").
            std::string field = sheet.keyField;
            for (const FieldSpec& f : FindRecord(sheet.record).fields)
                if (f.jsonKey == sheet.keyField) field = f.name;
            label += " (" + field + " " + KeyText(*it) + ")";
        }
    }
    return label;
}

void CheckShape(const ContentPackage& package, IssueList& issues) {
    for (const Issue& issue : package.loadIssues)
        issues.Add(issue.family, issue.sheet, issue.row, issue.field, issue.message);
    for (const SheetSpec& spec : AllSheets()) {
        const auto found = package.sheets.find(spec.sheet);
        if (found == package.sheets.end()) {
            bool reported = false;
            for (const Issue& issue : package.loadIssues) reported = reported || issue.sheet == spec.sheet;
            if (!reported) issues.Add("shape", spec.sheet, "", "", "sheet missing");
            continue;
        }
        const json& rows = found->second;
        if (!rows.is_array()) {
            issues.Add("shape", spec.sheet, "", "", "the sheet is not a JSON array");
            continue;
        }
        const RecordSpec& record = FindRecord(spec.record);
        if (spec.keyField.empty() && rows.size() != 1)
            issues.Add("shape", spec.sheet, "", "", "the constants sheet must hold exactly one row (table mode=one)");
        std::set<std::string> keys;
        const json* previous = nullptr;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const json& row = rows[i];
            const std::string label = RowLabel(spec, i, row);
            if (!row.is_object()) {
                issues.Add("shape", spec.sheet, label, "", "not an object");
                continue;
            }
            ShapeWalker(issues, spec.sheet, label).Walk(row, record, "");
            if (spec.keyField.empty()) continue;
            const auto key = row.find(spec.keyField);
            if (key == row.end() || key->is_null()) {
                issues.Add("shape", spec.sheet, label, spec.keyField, "the key is missing");
                continue;
            }
            if (!keys.insert(KeyText(*key)).second)
                issues.Add("shape", spec.sheet, label, spec.keyField, "repeated key " + KeyText(*key));
            // Sheets are authored sorted by their key: several readers enumerate them in sheet order.
            if (previous != nullptr && previous->type() == key->type() &&
                ((key->is_string() && key->get<std::string>() < previous->get<std::string>()) ||
                 (key->is_number() && key->get<double>() < previous->get<double>())))
                issues.Add("shape", spec.sheet, label, spec.keyField, "rows are not sorted by their key");
            previous = &*key;
        }
    }
}

}  // namespace ore::contentcheck
