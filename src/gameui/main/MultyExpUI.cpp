/*
 * Works out the hero's experience bonuses and shows them as a percentage on the bar and as rows in
 * a tips panel. Both come from forEachBonus: update sums its values into m_total, and
 * getMultyExpInfo turns them into named entries for updateUI. Show(true) relies on the total left
 * by the last update, then loads the panel, refills its list and opens it.
 */
#include "gameui/main/MultyExpUI.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/GuildLevelCfg.h"
#include "gameui/vip/VIPLevelCfg.h"

namespace {

constexpr const char* kExpWindow = "Main_Exp.ui";
constexpr const char* kTips = "ExpAddTips.ui";
// The player variant that holds the end time of the timed bonus.
constexpr int kTimedBonusVariant = 7;

std::time_t deviceClock() { return std::time(nullptr); }
MultyExpUI::Clock g_clock = deviceClock;

void setBoxText(UI* ui, const std::string& text)
{
    ui->setText(text, 0, eng::Size(float(ui->getWidth()), float(ui->getHeight())), 17, false);
}

UI* makeRowText(int x, int y, int w, const std::string& text)
{
    UI* ui = UI::node();
    ui->setType(UI_TYPE_TEXT);
    ui->setAlign(UIAlignFlagsFromCode(1));
    ui->setSize(w, 25);
    ui->setContentSize(eng::Size(float(w), 25.f));
    ui->setPosition(float(x), float(y));
    ui->setIgnoreTouch(true);
    ui->setVisible(true);
    setBoxText(ui, text);
    return ui;
}

}  // namespace

void MultyExpUI::setClock(Clock clock) { g_clock = clock ? clock : deviceClock; }

std::string MultyExpUI::timeLeftText(int seconds)
{
    if (seconds < 1)
        return "--";
    // Seconds are cut off, not rounded: 5400 gives "01:30", and 59 gives "00:00".
    return checkedFormat("%02d:%02d", seconds / 3600, seconds % 3600 / 60);
}

namespace {

// The active bonuses in order, guild, timed, VIP, each as add(time, value, name) where
// `name` gives the bonus's name when called: a caller that sums the values makes no text.
template <class Add>
void forEachBonus(Add&& add)
{
    CHero* h = game::hero();
    if (!h)
        return;
    const int guildLevel = Guild::instance()->getGuildBaseInfo().level;
    // A guild level without a row in the table adds no bonus. The time 0 passed here ends up as
    // "--" in the panel.
    if (const GuildLevelData* guild = GuildLevelCfg::instance()->getGuildLevelData(guildLevel))
        add(0, guild->addExp_Percent, [] { return CText::Instance()->GetText(853); });
    const long long now = static_cast<long long>(g_clock());
    const int end = Variant::instance().getPlayerVariant(kTimedBonusVariant);
    // Strictly before the end, so the time passed on is at least one second and never reads as a
    // bonus without end.
    if (now < end)
        add(int(end - now), 10000, [] { return CText::Instance()->GetText(854); });
    if (const VIPLevelData* vip = VIPLevelCfg::instance()->getVIPLevelData(h->getVIPInfo().vipLevel))
        add(0, vip->per, [vip] { return vip->vipname; });
}

}  // namespace

std::vector<MultyExpInfo> MultyExpUI::getMultyExpInfo() const
{
    std::vector<MultyExpInfo> out;
    forEachBonus([&out](int time, int value, auto name) { out.push_back({name(), time, value}); });
    return out;
}

void MultyExpUI::update(float)
{
    // Without a hero or a bonus the total stays 0 and the bar reads 100%. A total of 12500 gives
    // 12500 / 100 + 100, so 225%.
    int total = 0;
    forEachBonus([&total](int, int value, auto) { total += value; });
    m_total = total;
    UI* window = UIManager::Instance()->findUI(kExpWindow);
    if (UI* add = uiparts::part(window, "ExpAdd"))
        setBoxText(add, checkedFormat("%d%%", total / 100 + 100));
}

void MultyExpUI::Show(bool show)
{
    if (!show) {
        if (UI* tips = UIManager::Instance()->findUI(kTips))
            CMainUIOpenCloseHandle::instance()->CloseUI(tips);
        return;
    }
    // m_total is only as fresh as the last update; before the first one it is 0 and the panel does
    // not open.
    if (m_total <= 0)
        return;
    Load();
    updateUI();
    if (UI* tips = UIManager::Instance()->findUI(kTips))
        CMainUIOpenCloseHandle::instance()->OpenUI(tips);
}

void MultyExpUI::Load()
{
    UIManager* manager = UIManager::Instance();
    // A panel that is already loaded is kept; updateUI refills it on each opening.
    if (manager->findUI(kTips))
        return;
    UI* tips = loadPanelWindow(kTips, {.direction = UI_HANDLE_LEFT,
                                       .exclusive = true,
                                       .monopolize = false,
                                       .close = {.name = "TipsClose1", .fun = OnBtnExpUIClose}});
    if (!tips)
        return;
    if (UI* text = tips->findUI("Text1"))
        m_tipsText = text->getText();
}

void MultyExpUI::updateUI()
{
    UI* tips = UIManager::Instance()->findUI(kTips);
    UI* list = uiparts::part(tips, "List");
    if (!list)
        return;
    // The old rows go first, or each refill would add its rows on top of the former ones.
    list->removeAllChildrenWithCleanup(true);
    int i = 0;
    for (const MultyExpInfo& info : getMultyExpInfo()) {
        // Rows are 25 high and run down from 205: the second is at 180, the third at 155. The
        // columns start where the one before ends, at 0, 150 and 210.
        const int y = 205 - 25 * i;
        list->addChild(makeRowText(0, y, 150, info.name));
        list->addChild(makeRowText(150, y, 60, checkedFormat("%d", info.value / 100) + "%"));
        list->addChild(makeRowText(210, y, 65, timeLeftText(info.time)));
        ++i;
    }
}

void OnBtnExpUIClose(UI*, void*) { MultyExpUI::instance().OnClose(); }
