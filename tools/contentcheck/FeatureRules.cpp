#include "state/rules/DataFuncService.hpp"
#include "tools/contentcheck/RuleContext.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <set>
#include <string>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// Events raised with the position of the action, from which a grant can fly.
const std::set<std::string> EventsWithPosition = {
    "ActivateMineshafts", "AutomaticMineshafts", "LevelMineshafts", "BreakGate", "PassLevel", "WatchAd"};
// Functions whose argument is a level or a mineshaft number, matched as the text the game raises.
const std::set<std::string> NumberedCalls = {"Main_Unlocked", "EntryLevel", "FinishMineshaft"};

// A call string of `kind` as the game's function catalogue takes it, and the authoring rules on top.
void CheckCall(RuleContext& ctx, const std::string& sheet, const std::string& row, const std::string& field,
               const std::string& text, DataFuncKind kind, bool needsPosition) {
    if (const auto problem = DataFuncService::CheckCallString(text, kind)) {
        ctx.Add("calls", sheet, row, field, *problem);
        return;
    }
    const DataFunc call(text);
    if (NumberedCalls.count(call.Signature()))
        for (const std::string& arg : call.Args())
            if (!IsWholeNumber(arg) || (arg.size() > 1 && arg[0] == '0'))
                ctx.Add("calls", sheet, row, field,
                        "\"" + text + "\": the argument must be a plain number, as it is raised");
    if (needsPosition && !EventsWithPosition.count(call.Signature()))
        ctx.Add("calls", sheet, row, field,
                "\"" + text + "\" is raised without a position for the grant to fly from");
}

}  // namespace

void CheckFeatures(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    ctx.ForRows("GSystem_TbFunctionOpen", [&](const json& r, const std::string& row) {
        CheckCall(ctx, "GSystem_TbFunctionOpen", row, "UnlockedCond", Str(r, "Unlocked_Cond"),
                  DataFuncKind::Condition, false);
        const std::string trig = Str(r, "Trigger_Cond");
        if (!trig.empty())
            CheckCall(ctx, "GSystem_TbFunctionOpen", row, "TriggerCond", trig, DataFuncKind::Event, false);
        ctx.CheckAtlas("GSystem_TbFunctionOpen", row, "Icon", Obj(r, "Icon"), false);
    });
    // A popup listens to its event; a condition name under a listener would stop answering as a condition.
    ctx.ForRows("GSystem_TbFunctionPublicity", [&](const json& r, const std::string& row) {
        CheckCall(ctx, "GSystem_TbFunctionPublicity", row, "ShowChance", Str(r, "ShowChance"),
                  DataFuncKind::Event, false);
        if (Str(r, "Prefab").empty())
            ctx.Add("keys", "GSystem_TbFunctionPublicity", row, "Prefab", "no panel name");
    });
    ctx.ForRows("GSystem_TbPiggyBank", [&](const json& r, const std::string& row) {
        CheckCall(ctx, "GSystem_TbPiggyBank", row, "TriggerCond", Str(r, "TriggerCond"), DataFuncKind::Event,
                  true);
        static const KindSet piggy = {17};
        ctx.CheckReward("GSystem_TbPiggyBank", row, "AddGem", Obj(r, "AddGem"), piggy, false,
                        "piggy-bank gems");
        if (Int(r, "FunOpenId") > 0)
            ctx.Ref("GSystem_TbPiggyBank", row, "FunOpenId", "GSystem_TbFunctionOpen", "Id",
                    Int(r, "FunOpenId"));
    });
}

}  // namespace ore::contentcheck
