// Every record type: its type id, and its debug text over a row that sets each field to a distinct value
// (field order, labels, nested records, lists, arrays, maps and enumeration names).
#include "SheetFixtures.hpp"
#include "config/Tables.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ore {
namespace {

// Reads one JSON row for each record type and compares the record's debug text and type id with
// literal expectations. The Case template packs the row, the text and the id into a RecordCase
// whose check does the reading only when called, so the first test can put records of different
// types in one list, verify its length and then run them in turn. The second test fixes how
// particular values are printed, such as absent texts and unnamed enumeration values. The third
// calls a record's own factory directly instead of going through the ReadRecord helper.
struct RecordCase {
    // Used only to label failures. It comes from typeid, whose text depends on the compiler and
    // may be mangled, so nothing should compare it with a fixed string.
    std::string name;
    // Hides the record type behind a plain call, which is what lets cases for unrelated types
    // share one vector. It returns nothing: the outcome is reported through the expectations
    // inside it.
    std::function<void()> check;
};

// R cannot be deduced from the arguments, so each call has to name it. A record type fits here if
// ReadRecord can produce it by value and it offers ToString, GetTypeId and a static __ID__. The
// strings are taken by value and kept for later, since nothing is read at this point.
template <class R>
RecordCase Case(std::string json, std::string expectedText, std::int32_t expectedId) {
    // The capture has to be by value. The check runs long after this function has returned, and a
    // reference to one of its parameters would dangle by then. R needs no capture, because it is
    // part of the closure's type.
    return {typeid(R).name(), [=] {
                // Reading happens here and not while the list is being built, so a row that fails
                // to read throws inside the traced call and the failure carries the record's name.
                R record = test::ReadRecord<R>(json);
                // The whole text is compared, separators included. A record opens with a brace and
                // a space and puts a comma after each field, the last one too, as in "{
                // Type:1,Subtype:2,Num:s3,}". A list puts commas only between its elements. A map
                // opens without the space, joins key and value with a colon and puts a comma after
                // each entry: an entry with key 9 starts as "{9:{ UnitId:2,". The JSON row is
                // printed on a mismatch, so the input can be compared with the text.
                EXPECT_EQ(record.ToString(), expectedText) << json;
                // The id as an object reports it. Ids are signed 32-bit numbers, so a negative one
                // is as normal as a positive one.
                EXPECT_EQ(record.GetTypeId(), expectedId);
                // The id as the type itself states it, with no object involved. Checking both
                // against the same literal catches a GetTypeId that disagrees with the constant,
                // and also a change made to both at once, which comparing them with each other
                // would miss.
                EXPECT_EQ(R::__ID__, expectedId);
            }};
}

// The values are picked so that mistakes show. Text and numbers mostly count upwards through the
// row, so two swapped fields change the output. Values such as 5000000024 are above 2147483647,
// the largest 32-bit int, so a field cut to 32 bits would print something else. Fractions end in
// .5, which binary floating point holds exactly, so rounding cannot disturb the expected text.
// Lists of records have two elements, which makes the separator between them visible.
TEST(RecordText, TypeIdsAndDebugTextsOfEveryRecord) {
    // Rows need the json delimiter because a value like "F(3)" contains a bracket followed by a
    // quote, which would end a plain raw string. Labels can differ from the JSON names:
    // Unlocked_Cond is printed as UnlockedCond, and the constants lose their underscores in the
    // same way. Enumerations are given as numbers and printed by name, and the name depends on the
    // field: 2 is UNCOMMON for Quality, WORKER for TypeText and EssenceCave for PlayType. Booleans
    // print with a capital, as True. Amounts such as "4.5K" are texts and come out exactly as
    // given.
    const std::vector<RecordCase> cases = {
        Case<TextInfo>(R"json({"id":"s1","module":"s2","desc":"s3","zh":"s4","en":"s5"})json",
                       R"txt({ id:s1,module:s2,desc:s3,zh:s4,en:s5,})txt", -1767519546),
        Case<StoreGoods>(
            R"json({"Id":"s1","Desc":"s2","Name":"s3","GoodsType":2,"EventPageShow":true,"HomePageShow":true,"Mount":4.5,"ExchangeCost":{"Type":5,"Subtype":6,"Num":"s7"},"RewardMould":[{"Type":8,"Subtype":9,"Num":"s10"},{"Type":11,"Subtype":12,"Num":"s13"}],"ExtraReward":[{"Type":14,"Subtype":15,"Num":"s16"},{"Type":17,"Subtype":18,"Num":"s19"}],"IconId":{"IconAtlas":"s20","IconName":"s21"},"DiscountShow":"s22","LimitTimes":23,"EndTime":5000000024,"PrefabName":"s25","RechargeId":26})json",
            R"txt({ Id:s1,Desc:s2,Name:s3,GoodsType:PrivilegeCard,EventPageShow:True,HomePageShow:True,Mount:4.5,ExchangeCost:{ Type:5,Subtype:6,Num:s7,},RewardMould:[{ Type:8,Subtype:9,Num:s10,},{ Type:11,Subtype:12,Num:s13,}],ExtraReward:[{ Type:14,Subtype:15,Num:s16,},{ Type:17,Subtype:18,Num:s19,}],IconId:{ IconAtlas:s20,IconName:s21,},DiscountShow:s22,LimitTimes:23,EndTime:5000000024,PrefabName:s25,RechargeId:26,})txt",
            -848777555),
        Case<AchievementMould>(
            R"json({"Id":1,"Module":2,"Name":"s2","Desc":"s3","Level":4,"LevelMax":5,"ConditionType":"s6","ConditionParam":"s7","Reward":"s8","Icon":{"IconAtlas":"s9","IconName":"s10"},"IconFrame":{"IconAtlas":"s11","IconName":"s12"},"LimitTime":"s13"})json",
            R"txt({ Id:1,Module:MainMine,Name:s2,Desc:s3,Level:4,LevelMax:5,ConditionType:s6,ConditionParam:s7,Reward:s8,Icon:{ IconAtlas:s9,IconName:s10,},IconFrame:{ IconAtlas:s11,IconName:s12,},LimitTime:s13,})txt",
            -1004547180),
        Case<FunctionOpen>(
            R"json({"Id":1,"Name":"s2","Unlocked_Cond":"F(3)","Trigger_Cond":"s4","PromptText":"s5","Icon":{"IconAtlas":"s6","IconName":"s7"}})json",
            R"txt({ Id:1,Name:s2,UnlockedCond:F(3),TriggerCond:s4,PromptText:s5,Icon:{ IconAtlas:s6,IconName:s7,},})txt",
            -1086787590),
        Case<DailyTask>(
            R"json({"LevelMin":1,"LevelMax":2,"TaskInfo":[{"TaskStage":3,"TaskOrder":4,"TaskReward":{"Type":5,"Subtype":6,"Num":"s7"},"TaskPoint":8,"TaskInfo":[{"TaskParam":"F(9)","Weight":10},{"TaskParam":"F(11)","Weight":12}],"TaskEventReward":[{"EventName":"s13","Reward":{"Type":14,"Subtype":15,"Num":"s16"}},{"EventName":"s17","Reward":{"Type":18,"Subtype":19,"Num":"s20"}}]},{"TaskStage":21,"TaskOrder":22,"TaskReward":{"Type":23,"Subtype":24,"Num":"s25"},"TaskPoint":26,"TaskInfo":[{"TaskParam":"F(27)","Weight":28},{"TaskParam":"F(29)","Weight":30}],"TaskEventReward":[{"EventName":"s31","Reward":{"Type":32,"Subtype":33,"Num":"s34"}},{"EventName":"s35","Reward":{"Type":36,"Subtype":37,"Num":"s38"}}]}],"ProgressInfo":[{"ProgressOrder":39,"ProgressPoint":40,"ProgressReward":{"Type":41,"Subtype":42,"Num":"s43"}},{"ProgressOrder":44,"ProgressPoint":45,"ProgressReward":{"Type":46,"Subtype":47,"Num":"s48"}}]})json",
            R"txt({ LevelMin:1,LevelMax:2,TaskInfo:[{ TaskStage:3,TaskOrder:4,TaskReward:{ Type:5,Subtype:6,Num:s7,},TaskPoint:8,TaskInfo:[{ TaskParam:F(9),Weight:10,},{ TaskParam:F(11),Weight:12,}],TaskEventReward:[{ EventName:s13,Reward:{ Type:14,Subtype:15,Num:s16,},},{ EventName:s17,Reward:{ Type:18,Subtype:19,Num:s20,},}],},{ TaskStage:21,TaskOrder:22,TaskReward:{ Type:23,Subtype:24,Num:s25,},TaskPoint:26,TaskInfo:[{ TaskParam:F(27),Weight:28,},{ TaskParam:F(29),Weight:30,}],TaskEventReward:[{ EventName:s31,Reward:{ Type:32,Subtype:33,Num:s34,},},{ EventName:s35,Reward:{ Type:36,Subtype:37,Num:s38,},}],}],ProgressInfo:[{ ProgressOrder:39,ProgressPoint:40,ProgressReward:{ Type:41,Subtype:42,Num:s43,},},{ ProgressOrder:44,ProgressPoint:45,ProgressReward:{ Type:46,Subtype:47,Num:s48,},}],})txt",
            131063942),
        Case<StoreChest>(
            R"json({"LevelMin":1,"LevelMax":2,"ChestInfo":[{"ChestField":3,"DropId":4,"ChestValue":{"Type":5,"Subtype":6,"Num":"s7"}},{"ChestField":8,"DropId":9,"ChestValue":{"Type":10,"Subtype":11,"Num":"s12"}}]})json",
            R"txt({ LevelMin:1,LevelMax:2,ChestInfo:[{ ChestField:3,DropId:4,ChestValue:{ Type:5,Subtype:6,Num:s7,},},{ ChestField:8,DropId:9,ChestValue:{ Type:10,Subtype:11,Num:s12,},}],})txt",
            -852689320),
        Case<WheelFortune>(R"json({"LevelMin":1,"LevelMax":2,"RandomRewardId":3})json",
                           R"txt({ LevelMin:1,LevelMax:2,RandomRewardId:3,})txt", -903774690),
        Case<FunctionHelp>(
            R"json({"FunctionName":"s1","HelpTitle":"s2","HelpStapInfo":[{"HelpIcon":{"IconAtlas":"s3","IconName":"s4"},"HelpText":"s5"},{"HelpIcon":{"IconAtlas":"s6","IconName":"s7"},"HelpText":"s8"}]})json",
            R"txt({ FunctionName:s1,HelpTitle:s2,HelpStapInfo:[{ HelpIcon:{ IconAtlas:s3,IconName:s4,},HelpText:s5,},{ HelpIcon:{ IconAtlas:s6,IconName:s7,},HelpText:s8,}],})txt",
            -1087006479),
        Case<FunctionPublicity>(R"json({"id":"s1","ShowChance":"F(2)","RankFirst":3,"Prefab":"s4"})json",
                                R"txt({ id:s1,ShowChance:F(2),RankFirst:3,Prefab:s4,})txt", -2078005771),
        Case<RechargeTier>(R"json({"Id":1,"Money":2.5,"Google":"s3","Apple":"s4"})json",
                           R"txt({ Id:1,Money:2.5,Google:s3,Apple:s4,})txt", 1269704417),
        Case<PiggyBank>(
            R"json({"id":1,"TriggerCond":"F(2)","AddGem":{"Type":3,"Subtype":4,"Num":"s5"},"FunOpenId":2})json",
            R"txt({ id:1,TriggerCond:F(2),AddGem:{ Type:3,Subtype:4,Num:s5,},FunOpenId:FunChest,})txt",
            -944661852),
        Case<ChestMould>(
            R"json({"Id":1,"Desc":"s2","Icon":"s3","DropModel":"s4","NameText":"s5","DropId":6,"RewardGuarante":[{"Type":7,"Subtype":8,"Num":"s9"},{"Type":10,"Subtype":11,"Num":"s12"}]})json",
            R"txt({ Id:1,Desc:s2,Icon:s3,DropModel:s4,NameText:s5,DropId:6,RewardGuarante:[{ Type:7,Subtype:8,Num:s9,},{ Type:10,Subtype:11,Num:s12,}],})txt",
            -836093179),
        Case<PropMould>(
            R"json({"Id":1,"PropName":"s2","PropDes":"s3","PropType":4,"PropModel":"s5","IconId":{"IconAtlas":"s6","IconName":"s7"},"Quality":2,"QualityFrame":"s8","DropReward":"s9","ItemParam":"s10","UseType":"s11"})json",
            R"txt({ Id:1,PropName:s2,PropDes:s3,PropType:4,PropModel:s5,IconId:{ IconAtlas:s6,IconName:s7,},Quality:UNCOMMON,QualityFrame:s8,DropReward:s9,ItemParam:s10,UseType:s11,})txt",
            441617677),
        Case<ResourceType>(
            R"json({"Id":1,"Desc":"s2","Name":"s3","Describe":"s4","QualityColor":2,"IconId":"s5","Model":"s6"})json",
            R"txt({ Id:1,Desc:s2,Name:s3,Describe:s4,QualityColor:UNCOMMON,IconId:s5,Model:s6,})txt",
            -1544148125),
        Case<SceneReward>(
            R"json({"Id":1,"RewardName":"s2","RewardItems":[{"ResourceType":3,"SubType":4,"NRange":{"NumMin":5000000005,"NumMax":5000000006,"NumUnit":"s7"}},{"ResourceType":8,"SubType":9,"NRange":{"NumMin":5000000010,"NumMax":5000000011,"NumUnit":"s12"}}],"RandomValue":13,"RewardType":2,"RewardGroup":[{"DropId":14,"Weight":15},{"DropId":16,"Weight":17}]})json",
            R"txt({ Id:1,RewardName:s2,RewardItems:[{ ResourceType:3,SubType:4,NRange:{ NumMin:5000000005,NumMax:5000000006,NumUnit:s7,},},{ ResourceType:8,SubType:9,NRange:{ NumMin:5000000010,NumMax:5000000011,NumUnit:s12,},}],RandomValue:13,RewardType:Exclusion,RewardGroup:[{ DropId:14,Weight:15,},{ DropId:16,Weight:17,}],})txt",
            1729221760),
        Case<SceneRewardDrop>(
            R"json({"DropGroupId":1,"DropType":2,"RandomTimes":2,"DropRewardItems":[{"ResourceType":3,"SubType":4,"NRange":{"NumMin":5000000005,"NumMax":5000000006,"NumUnit":"s7"},"Weight":8},{"ResourceType":9,"SubType":10,"NRange":{"NumMin":5000000011,"NumMax":5000000012,"NumUnit":"s13"},"Weight":14}]})json",
            R"txt({ DropGroupId:1,DropType:Exclusion,RandomTimes:2,DropRewardItems:[{ ResourceType:3,SubType:4,NRange:{ NumMin:5000000005,NumMax:5000000006,NumUnit:s7,},Weight:8,},{ ResourceType:9,SubType:10,NRange:{ NumMin:5000000011,NumMax:5000000012,NumUnit:s13,},Weight:14,}],})txt",
            691287951),
        Case<RandomReward>(
            R"json({"Id":1,"GroupReward":[{"UniqueId":"s2","Reward":{"Type":3,"Subtype":4,"Num":"s5"},"Weight":6,"TriggerTimes":7},{"UniqueId":"s8","Reward":{"Type":9,"Subtype":10,"Num":"s11"},"Weight":12,"TriggerTimes":13}]})json", R"txt({ Id:1,GroupReward:[{ UniqueId:s2,Reward:{ Type:3,Subtype:4,Num:s5,},Weight:6,TriggerTimes:7,},{ UniqueId:s8,Reward:{ Type:9,Subtype:10,Num:s11,},Weight:12,TriggerTimes:13,}],})txt",
            -1756734259),
        Case<LevelUnit>(
            R"json({"GameLv":1,"Info":[[9,{"UnitId":2,"UnitType":0,"UnitSubId":3,"UnitLevel":4,"HP":5000000005,"Reward":{"Type":6,"Subtype":7,"Num":"s8"}}]],"Automation":[[13,{"Id":10,"CardId":11,"CardLv":12}]],"Effect":[{"Segment":14,"BonusEffect":"F(15)","BonusValue":16.5,"BonusIcon":{"IconAtlas":"s17","IconName":"s18"},"BonusText":"s19"},{"Segment":20,"BonusEffect":"F(21)","BonusValue":22.5,"BonusIcon":{"IconAtlas":"s23","IconName":"s24"},"BonusText":"s25"}]})json",
            R"txt({ GameLv:1,Info:{9:{ UnitId:2,UnitType:Space,UnitSubId:3,UnitLevel:4,HP:5000000005,Reward:{ Type:6,Subtype:7,Num:s8,},},},Automation:{13:{ Id:10,CardId:11,CardLv:12,},},Effect:[{ Segment:14,BonusEffect:F(15),BonusValue:16.5,BonusIcon:{ IconAtlas:s17,IconName:s18,},BonusText:s19,},{ Segment:20,BonusEffect:F(21),BonusValue:22.5,BonusIcon:{ IconAtlas:s23,IconName:s24,},BonusText:s25,}],})txt",
            -1920485122),
        Case<Chapter>(
            R"json({"Id":1,"PlayType":2,"LevelId":2,"LevelNumber":3,"NextLevelId":4,"NextLevelPreview":[{"ContentIcon":"s5","ContentName":"s6"},{"ContentIcon":"s7","ContentName":"s8"}],"LevelAsset":"s9"})json",
            R"txt({ Id:1,PlayType:EssenceCave,LevelId:2,LevelNumber:3,NextLevelId:4,NextLevelPreview:[{ ContentIcon:s5,ContentName:s6,},{ ContentIcon:s7,ContentName:s8,}],LevelAsset:s9,})txt",
            -1594217565),
        Case<CardLevelUp>(
            R"json({"CardId":1,"LevelInfo":[{"CardLevel":2,"CardCost":5000000003,"ItemCost":{"Type":4,"Subtype":5,"Num":"s6"},"BonusEffect":"F(7)","BonusValue":8.5},{"CardLevel":9,"CardCost":5000000010,"ItemCost":{"Type":11,"Subtype":12,"Num":"s13"},"BonusEffect":"F(14)","BonusValue":15.5}]})json",
            R"txt({ CardId:1,LevelInfo:[{ CardLevel:2,CardCost:5000000003,ItemCost:{ Type:4,Subtype:5,Num:s6,},BonusEffect:F(7),BonusValue:8.5,},{ CardLevel:9,CardCost:5000000010,ItemCost:{ Type:11,Subtype:12,Num:s13,},BonusEffect:F(14),BonusValue:15.5,}],})txt",
            -1062377935),
        Case<CardMould>(
            R"json({"Id":1,"Play":2,"Icon":"s2","Quality":2,"QualityFrame":3,"Type":{"TypeText":2,"TypeIconAtlas":"s4","TypeIcon":"s5"},"CardName":"s6","CardDesc":"s7","LevelTitle":"s8","BonusText":"s9","UnlockMine":10})json",
            R"txt({ Id:1,Play:EssenceCave,Icon:s2,Quality:UNCOMMON,QualityFrame:3,Type:{ TypeText:WORKER,TypeIconAtlas:s4,TypeIcon:s5,},CardName:s6,CardDesc:s7,LevelTitle:s8,BonusText:s9,UnlockMine:10,})txt",
            1613521213),
        Case<ZombieSummon>(
            R"json({"Id":1,"ZombieLevel":2,"LevelProgress":3,"NeedCoin":"4.5K","ProduceZombieId":5})json",
            R"txt({ Id:1,ZombieLevel:2,LevelProgress:3,NeedCoin:4.5K,ProduceZombieId:5,})txt", 635989359),
        Case<ZombieMould>(
            R"json({"Id":1,"ZombieLevel":2,"ZombieModel":"s3","MergeId":4,"ZombieAtk":5000000005,"CritRate":6.5,"CritDamage":7.5,"ZombieIcon":{"IconAtlas":"s8","IconName":"s9"}})json",
            R"txt({ Id:1,ZombieLevel:2,ZombieModel:s3,MergeId:4,ZombieAtk:5000000005,CritRate:6.5,CritDamage:7.5,ZombieIcon:{ IconAtlas:s8,IconName:s9,},})txt",
            846087549),
        Case<BuildingLevelUp>(
            R"json({"Type":0,"LevelInfo":[{"Level":1,"CoinCost":"2.5K"},{"Level":3,"CoinCost":"4.5K"}]})json",
            R"txt({ Type:Foundry,LevelInfo:[{ Level:1,CoinCost:2.5K,},{ Level:3,CoinCost:4.5K,}],})txt",
            1665109169),
        Case<
            BuildingMould>(R"json({"Id":1,"Type":0,"BuildingName":"s2","BuildingModel":"s3","BuildingIcon":{"IconAtlas":"s4","IconName":"s5"},"ProduceTime":6,"BasicProduction":"7.5K","LevelProgress":[[14,{"ProgressLv":8,"ProductionBonus":9,"BonusAll":"10.5K","ProgressReward":{"Type":11,"Subtype":12,"Num":"s13"}}]]})json", R"txt({ Id:1,Type:Foundry,BuildingName:s2,BuildingModel:s3,BuildingIcon:{ IconAtlas:s4,IconName:s5,},ProduceTime:6,BasicProduction:7.5K,LevelProgress:{14:{ ProgressLv:8,ProductionBonus:9,BonusAll:10.5K,ProgressReward:{ Type:11,Subtype:12,Num:s13,},},},})txt",
                           -703191107),
        Case<Mortar>(
            R"json({"Id":1,"ZombieCd":5000000002,"ZombieLv":3,"ResetCd":5000000004,"CapsuleRewardInfo":[{"CollectTimes":{"NumMin":5,"NumMax":6},"CollectCd":7,"GroupId":8},{"CollectTimes":{"NumMin":9,"NumMax":10},"CollectCd":11,"GroupId":12}],"ExpressRate":13.5,"GuaranteCd":5000000014,"ExpressDuration":15})json",
            R"txt({ Id:1,ZombieCd:5000000002,ZombieLv:3,ResetCd:5000000004,CapsuleRewardInfo:[{ CollectTimes:{ NumMin:5,NumMax:6,},CollectCd:7,GroupId:8,},{ CollectTimes:{ NumMin:9,NumMax:10,},CollectCd:11,GroupId:12,}],ExpressRate:13.5,GuaranteCd:5000000014,ExpressDuration:15,})txt",
            1596556047),
        Case<CommonReward>(R"json({"Type":1,"Subtype":2,"Num":"s3"})json",
                           R"txt({ Type:1,Subtype:2,Num:s3,})txt", 240409882),
        Case<IconResource>(R"json({"IconAtlas":"s1","IconName":"s2"})json",
                           R"txt({ IconAtlas:s1,IconName:s2,})txt", 1457467335),
        Case<IntRange>(R"json({"NumMin":1,"NumMax":2})json", R"txt({ NumMin:1,NumMax:2,})txt", 617001646),
        Case<NumberRange>(R"json({"NumMin":5000000001,"NumMax":5000000002,"NumUnit":"s3"})json",
                          R"txt({ NumMin:5000000001,NumMax:5000000002,NumUnit:s3,})txt", -1901806764),
        Case<BuildingLevelCost>(R"json({"Level":1,"CoinCost":"2.5K"})json",
                                R"txt({ Level:1,CoinCost:2.5K,})txt", -1282116355),
        Case<CardLevelCost>(
            R"json({"CardLevel":1,"CardCost":5000000002,"ItemCost":{"Type":3,"Subtype":4,"Num":"s5"},"BonusEffect":"F(6)","BonusValue":7.5})json",
            R"txt({ CardLevel:1,CardCost:5000000002,ItemCost:{ Type:3,Subtype:4,Num:s5,},BonusEffect:F(6),BonusValue:7.5,})txt",
            634692641),
        Case<CardTagShow>(R"json({"TypeText":2,"TypeIconAtlas":"s1","TypeIcon":"s2"})json",
                          R"txt({ TypeText:WORKER,TypeIconAtlas:s1,TypeIcon:s2,})txt", 687989863),
        Case<CardUnit>(R"json({"Id":1,"CardId":2,"CardLv":3})json", R"txt({ Id:1,CardId:2,CardLv:3,})txt",
                       56435924),
        Case<CollectCapsule>(R"json({"CollectTimes":{"NumMin":1,"NumMax":2},"CollectCd":3,"GroupId":4})json",
                             R"txt({ CollectTimes:{ NumMin:1,NumMax:2,},CollectCd:3,GroupId:4,})txt",
                             -454454845),
        Case<DoorEffect>(
            R"json({"Segment":1,"BonusEffect":"F(2)","BonusValue":3.5,"BonusIcon":{"IconAtlas":"s4","IconName":"s5"},"BonusText":"s6"})json",
            R"txt({ Segment:1,BonusEffect:F(2),BonusValue:3.5,BonusIcon:{ IconAtlas:s4,IconName:s5,},BonusText:s6,})txt",
            1105373951),
        Case<DropGroup>(R"json({"DropId":1,"Weight":2})json", R"txt({ DropId:1,Weight:2,})txt", 1468265648),
        Case<LevelProgressPoint>(
            R"json({"ProgressLv":1,"ProductionBonus":2,"BonusAll":"3.5K","ProgressReward":{"Type":4,"Subtype":5,"Num":"s6"}})json",
            R"txt({ ProgressLv:1,ProductionBonus:2,BonusAll:3.5K,ProgressReward:{ Type:4,Subtype:5,Num:s6,},})txt",
            1108024927),
        Case<LevelUnitInfo>(
            R"json({"UnitId":1,"UnitType":0,"UnitSubId":2,"UnitLevel":3,"HP":5000000004,"Reward":{"Type":5,"Subtype":6,"Num":"s7"}})json",
            R"txt({ UnitId:1,UnitType:Space,UnitSubId:2,UnitLevel:3,HP:5000000004,Reward:{ Type:5,Subtype:6,Num:s7,},})txt",
            1503837142),
        Case<NextLevelPre>(R"json({"ContentIcon":"s1","ContentName":"s2"})json",
                           R"txt({ ContentIcon:s1,ContentName:s2,})txt", 1284923570),
        Case<RandomCommonReward>(
            R"json({"ResourceType":1,"SubType":2,"NRange":{"NumMin":5000000003,"NumMax":5000000004,"NumUnit":"s5"}})json",
            R"txt({ ResourceType:1,SubType:2,NRange:{ NumMin:5000000003,NumMax:5000000004,NumUnit:s5,},})txt",
            415428989),
        Case<RandomTimesReward>(
            R"json({"UniqueId":"s1","Reward":{"Type":2,"Subtype":3,"Num":"s4"},"Weight":5,"TriggerTimes":6})json",
            R"txt({ UniqueId:s1,Reward:{ Type:2,Subtype:3,Num:s4,},Weight:5,TriggerTimes:6,})txt",
            1448128818),
        Case<RewardDrop>(
            R"json({"ResourceType":1,"SubType":2,"NRange":{"NumMin":5000000003,"NumMax":5000000004,"NumUnit":"s5"},"Weight":6})json",
            R"txt({ ResourceType:1,SubType:2,NRange:{ NumMin:5000000003,NumMax:5000000004,NumUnit:s5,},Weight:6,})txt",
            -610754850),
        Case<StoreChestInfo>(
            R"json({"ChestField":1,"DropId":2,"ChestValue":{"Type":3,"Subtype":4,"Num":"s5"}})json",
            R"txt({ ChestField:1,DropId:2,ChestValue:{ Type:3,Subtype:4,Num:s5,},})txt", -31803506),
        Case<DailyProgressInfo>(
            R"json({"ProgressOrder":1,"ProgressPoint":2,"ProgressReward":{"Type":3,"Subtype":4,"Num":"s5"}})json",
            R"txt({ ProgressOrder:1,ProgressPoint:2,ProgressReward:{ Type:3,Subtype:4,Num:s5,},})txt",
            -93466348),
        Case<DailyTaskInfo>(
            R"json({"TaskStage":1,"TaskOrder":2,"TaskReward":{"Type":3,"Subtype":4,"Num":"s5"},"TaskPoint":6,"TaskInfo":[{"TaskParam":"F(7)","Weight":8},{"TaskParam":"F(9)","Weight":10}],"TaskEventReward":[{"EventName":"s11","Reward":{"Type":12,"Subtype":13,"Num":"s14"}},{"EventName":"s15","Reward":{"Type":16,"Subtype":17,"Num":"s18"}}]})json",
            R"txt({ TaskStage:1,TaskOrder:2,TaskReward:{ Type:3,Subtype:4,Num:s5,},TaskPoint:6,TaskInfo:[{ TaskParam:F(7),Weight:8,},{ TaskParam:F(9),Weight:10,}],TaskEventReward:[{ EventName:s11,Reward:{ Type:12,Subtype:13,Num:s14,},},{ EventName:s15,Reward:{ Type:16,Subtype:17,Num:s18,},}],})txt",
            1705118956),
        Case<SingleTask>(R"json({"TaskParam":"F(1)","Weight":2})json", R"txt({ TaskParam:F(1),Weight:2,})txt",
                         -1387878899),
        Case<EventReward>(R"json({"EventName":"s1","Reward":{"Type":2,"Subtype":3,"Num":"s4"}})json",
                          R"txt({ EventName:s1,Reward:{ Type:2,Subtype:3,Num:s4,},})txt", 1732672073),
        Case<HelpStep>(R"json({"HelpIcon":{"IconAtlas":"s1","IconName":"s2"},"HelpText":"s3"})json",
                       R"txt({ HelpIcon:{ IconAtlas:s1,IconName:s2,},HelpText:s3,})txt", -725146163),
        Case<DataConfig>(
            R"json({"Newbie_Gold_Num":1,"Mortar_Capsule_Num":2,"Zombie_Limit_Num":3,"Free_Chest_Max_Num":4,"Free_Main_Chest_Cd":5000000005,"Free_Event_Chest_Cd":5000000006,"Game_Time_Zone":7,"Offline_Production_Rate":8.5,"Ad_Production_Rate":9.5,"Offline_Time_Limit":5000000010,"Vip_Offline_Time_Limit":5000000011,"Offline_Time_Min":5000000012,"Ad_Double_Time":5000000013,"Ad_Double_Time_Max":5000000014,"Ad_Double_Time_Min":5000000015,"Wheel_Free_Times":16,"Wheel_Free_Cd":5000000017,"Wheel_Ad_Times":18,"Wheel_Ad_Cd":5000000019,"Store_Chest_Ad_Times":20,"Store_Chest_Free_Times":21,"Store_Chest_Free_Cd":5000000022,"Store_Chest_Ad_Cd":5000000023,"PiggyBank_Mid_Gem":24,"PiggyBank_Final_Gem":25,"Offline_Relogin_Cd":26})json", R"txt({ NewbieGoldNum:1,MortarCapsuleNum:2,ZombieLimitNum:3,FreeChestMaxNum:4,FreeMainChestCd:5000000005,FreeEventChestCd:5000000006,GameTimeZone:7,OfflineProductionRate:8.5,AdProductionRate:9.5,OfflineTimeLimit:5000000010,VipOfflineTimeLimit:5000000011,OfflineTimeMin:5000000012,AdDoubleTime:5000000013,AdDoubleTimeMax:5000000014,AdDoubleTimeMin:5000000015,WheelFreeTimes:16,WheelFreeCd:5000000017,WheelAdTimes:18,WheelAdCd:5000000019,StoreChestAdTimes:20,StoreChestFreeTimes:21,StoreChestFreeCd:5000000022,StoreChestAdCd:5000000023,PiggyBankMidGem:24,PiggyBankFinalGem:25,OfflineReloginCd:26,})txt",
            -637341256),
    };
    // A fatal check, so a wrong count ends the test before any case runs. Whoever adds a record
    // type has to add its case and raise this number. The count alone cannot tell which type is
    // missing, nor notice one that is listed twice in place of another. The constants record
    // stands at the end of the list but is one of the 27 table rows.
    ASSERT_EQ(cases.size(), 50u);  // 27 table rows and 23 nested value records
    // Taken by reference, since copying a case would also copy the strings held in its closure.
    // The cases do not depend on each other, so their order in the list does not matter.
    for (const auto& c : cases) {
        // The expectations sit in one template, so failures for different types point at the same
        // source lines, and this label is what tells them apart. It lasts for one pass of the loop
        // and so cannot stick to the next record.
        SCOPED_TRACE(c.name);
        // A mismatch in text or id is recorded and the loop moves on, so one run can list several
        // wrong records. An exception from reading is different: it leaves the loop, ends the
        // test, and the remaining records go unchecked.
        c.check();
    }
}

// These rows are small, and some leave members out on purpose, to show what an absent value does
// to the text. The label and the comma always stay, so each field keeps its position even when it
// has no value. Texts get no quotes: the text "100" in Num looks just like a number. The debug
// text is therefore for people to read and cannot be turned back into a record without knowing the
// field types.
TEST(RecordText, ValueFormsInDebugText) {
    // Text as stored, integers in decimal, an unnamed enumeration value by its number, no text as nothing.
    EXPECT_EQ(test::ReadRecord<CommonReward>(R"({"Type":1,"Subtype":0,"Num":"100"})").ToString(),
              "{ Type:1,Subtype:0,Num:100,}");
    // A value that has a name prints as that name: 1 gives PROFIT here, as 2 gives WORKER in the
    // list of records above. This is the counterpart of the unnamed value in the next check.
    EXPECT_EQ(
        test::ReadRecord<CardTagShow>(R"({"TypeText":1,"TypeIconAtlas":"a","TypeIcon":"b"})").ToString(),
        "{ TypeText:PROFIT,TypeIconAtlas:a,TypeIcon:b,}");
    // Reading does not test an enumeration number against the named values: 42 is accepted, stored
    // and printed as 42. Code that switches on such a field must be ready for a number with no
    // name. The two texts are absent from the row, which is not an error for them, and each leaves
    // only its label and comma.
    EXPECT_EQ(test::ReadRecord<CardTagShow>(R"({"TypeText":42})").ToString(),
              "{ TypeText:42,TypeIconAtlas:,TypeIcon:,}");
    // An absent optional record gives nothing; floats in their shortest form.
    EXPECT_EQ(test::ReadRecord<LevelProgressPoint>(R"({"ProgressLv":1,"ProductionBonus":0,"BonusAll":"1.5"})")
                  .ToString(),
              "{ ProgressLv:1,ProductionBonus:0,BonusAll:1.5,ProgressReward:,}");
    // Two rules meet here. The fraction 0.1 has no exact binary form, so printing many digits
    // would expose the rounding, and the shortest form gives back 0.1. BonusIcon is an empty
    // object, which still counts as a record that is present: it prints its braces with two empty
    // fields inside. An absent optional record, like ProgressReward in the check before, prints
    // nothing after its label, so the two situations can be told apart in the text.
    EXPECT_EQ(test::ReadRecord<DoorEffect>(R"({"Segment":1,"BonusValue":0.1,"BonusIcon":{}})").ToString(),
              "{ Segment:1,BonusEffect:,BonusValue:0.1,BonusIcon:{ IconAtlas:,IconName:,},BonusText:,}");
}

// Does by hand what the ReadRecord helper does for the other tests: parse the text, make a path,
// wrap both in a node. The factory is a static member of the record type and hands back a
// shared_ptr, where the helper gives a record by value.
TEST(RecordText, FactoryBuildsANewRecord) {
    // The parser owns the parsed document, and the element below only refers into it. It must
    // therefore outlive that element, and it must not parse another text while the element is
    // still in use, because simdjson reuses the same storage.
    simdjson::dom::parser parser;
    // The temporary string may end with this statement: the DOM parser keeps its own copy of the
    // string values it finds. Calling value() throws if the text could not be parsed, so a broken
    // literal stops the test here and does not reach the factory.
    simdjson::dom::element root = parser.parse(std::string(R"({"IconAtlas":"A","IconName":"B"})")).value();
    // The node takes the address of this path, so the path has to be a named variable that stays
    // alive during the call below. It names a sheet and a row, the same two things a reading error
    // reports as its place, with row 0 being the first.
    SheetPath path = SheetPath::Row("test", 0);
    // The node is a temporary that is gone after this line, so the factory has to finish its
    // reading inside the call. The shared_ptr keeps the record alive for the checks that follow.
    std::shared_ptr<IconResource> icon = IconResource::DeserializeIconResource(SheetNode{root, &path});
    // Str() gives the stored text of the field. The two members hold different letters, so a
    // factory that mixed up the atlas and the name would fail both checks.
    EXPECT_EQ(icon->IconAtlas.Str(), "A");
    EXPECT_EQ(icon->IconName.Str(), "B");
}

}  // namespace
}  // namespace ore
