/*
 * Connects tutorial function strings to the game's dialog panel and hands out the environment's
 * canvas and cameras. ShowDialog reads its typed arguments, finds or opens the panel, picks the
 * text by id and device language, and passes the result to the view. The class keeps no state of
 * its own: the panel is looked up by name on each call, and the texts sit in one constant table.
 */
#include "guide/SimpleGuideUI.hpp"

#include "framework/startup/Environment.hpp"
#include "guide/GuideDialogView.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/windows/Localization.hpp"

#include <map>
#include <utility>

namespace ore::Lintor {

namespace {
// Built on the first call and kept for the life of the process. In each pair the first text is
// English and the second Chinese; DialogLine relies on that order.
const std::map<int32_t, std::pair<const char*, const char*>>& Lines() {
    static const std::map<int32_t, std::pair<const char*, const char*>> lines{
        {1001001,
         {"WELCOME, NEW HEIR! I'M QUENMARA. YOUR FAMILY ONCE RAN THE RICHEST MINE IN THE VALLEY.",
          "欢迎你，新继承人！我是昆玛拉。你的家族曾经经营着山谷里最富饶的矿场。"}},
        {1001002, {"NOW IT'S UP TO YOU TO BRING IT BACK TO LIFE.", "现在，让矿场重现生机的重任就交给你了。"}},
        {1001003,
         {"DON'T WORRY, I'LL GUIDE YOU STEP BY STEP. LET'S DIG OUR WAY TO GLORY!",
          "别担心，我会一步一步带着你。一起挖出属于你的传奇吧！"}},
        {1001004, {"LET'S START! HIRE YOUR FIRST MINER.", "开始吧！雇用你的第一位矿工。"}},
        {1001005,
         {"MINERS ARRIVE IN THESE BARRELS. TAP ONE TO OPEN IT.",
          "矿工会装在这些木桶里送来。点一下，打开它。"}},
        {1001006, {"NOW DRAG HIM OVER TO THE ORE.", "现在，把他拖到矿石旁边。"}},
        {1001007,
         {"LOOK, HE'S ALREADY DIGGING FOR US! WAIT UNTIL THE ORE BREAKS.",
          "看，他已经开始为我们挖矿了！等矿石碎开。"}},
        {1001008,
         {"HERE'S YOUR FIRST FIND! TAP THE COIN TO CLAIM IT.", "这是你的第一份收获！点一下金币收下它。"}},
        {1001009, {"I SUGGEST YOU HIRE ANOTHER MINER.", "我建议你再雇一位矿工。"}},
        {1001010, {"READY? OPEN THE BARREL.", "准备好了吗？打开木桶。"}},
        {1001011,
         {"DRAG ONE MINER ONTO THE OTHER: MINERS OF THE SAME LEVEL MERGE!",
          "把一位矿工拖到另一位身上：同级的矿工会合并！"}},
        {1001012, {"THAT WAY, THEY BECOME MUCH STRONGER!", "这样，他们就会变得强大得多！"}},
        {1002001, {"TO EARN MORE COINS, UPGRADE THIS BUILDING!", "想赚更多金币，就升级这座建筑吧！"}},
        {1002002, {"NOW, LET THE MINER GET BACK TO DIGGING!", "现在，让矿工继续挖矿吧！"}},
    };
    return lines;
}
}  // namespace

std::string SimpleGuideUI::DialogLine(int32_t id, const std::string& language) {
    auto it = Lines().find(id);
    if (it == Lines().end()) return {};
    return language == "zh" ? it->second.second : it->second.first;
}

plat::Canvas* SimpleGuideUI::UICanvas() const {
    return Environment::UICanvas();
}
plat::Camera* SimpleGuideUI::UICamera() const {
    return Environment::UICamera();
}
plat::Camera* SimpleGuideUI::WorldCamera() const {
    return Environment::MainCamera();
}

Result SimpleGuideUI::ShowDialog(const Params& p) {
    // The arguments are read before the panel is touched, so a missing id or a wrong type throws
    // without opening anything. ShowDialog(1001005,Up) has two arguments: id 1001005 and position
    // "Up", with cover falling back to true.
    const int32_t id = IntArg(p, 0);
    const std::string position = p.size() >= 2 ? TextArg(p, 1) : std::string();
    const bool cover = p.size() >= 3 ? BoolArg(p, 2) : true;
    auto* view = dynamic_cast<GuideDialogView*>(plat::PanelKit::FindPanel(GuideDialogView::Name));
    // The pointer is also null when the panel found under that name has another type, because of
    // the dynamic_cast.
    if (!view) view = plat::PanelKit::OpenPanel<GuideDialogView>(plat::PanelLevel::Screen);
    if (!view) throw std::runtime_error("the guide dialog cannot be opened");
    const std::string language = plat::LocaleService::GetCurrentCulture().TwoLetterISOLanguageName();
    view->SetPosition(position)->SetCover(cover)->ShowSimpleText(DialogLine(id, language));
    return true;
}

Result SimpleGuideUI::CloseDialog(const Params&) {
    plat::PanelKit::ClosePanel(GuideDialogView::Name);
    return true;
}

Result SimpleGuideUI::IsUIActive(const Params& p) {
    // The name must arrive as a text: a bare number, as in IsUIActive(12), is parsed as an integer
    // and TextArg throws for it.
    return plat::PanelKit::FindPanel(TextArg(p, 0)) != nullptr;
}

}  // namespace ore::Lintor
