/*
 * Runs the VIP window: it shows the hero's level and remaining time, one description page per
 * level, and three items to choose from. init collects the elements and loads the pages, Open
 * selects the first item and calls updateUI to draw the hero's data, and the page buttons go
 * through switchAbout. m_chosenItem links the choice to both purchase buttons, and Close sets it
 * back to 0. unInit, run in the Leaving phase, withdraws the goods observer and drops the element
 * pointers.
 */
#include "gameui/vip/CVIPUI.h"

#include <algorithm>
#include <cstdio>

#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/vip/VIPLevelCfg.h"

using uiparts::part;

namespace {
// The three items have the consecutive ids 511, 512 and 513. The id is the callbacks' user value,
// and the id minus 511 is the index into m_goods.
constexpr int kFirstItem = 511;
// Visible bar width for levels 2 to 5, indexed by level minus 2.
constexpr int kBarWidths[4] = {60, 176, 300, 550};

UI* plain(int width, int height)
{
    UI* element = shopui::picture("VipPicture", width, height, "");
    element->setAlign(4);
    element->setPosition(0, 0);
    return element;
}
}  // namespace

CVIPUI* CVIPUI::instance() { return initOnce(Singleton<CVIPUI>::instance()); }

void CVIPUI::init()
{
    UI* window = loadPanelWindow(
        "VIP.ui", {.exclusive = true,
                   .close = {.name = "btnQuit", .fun = onVIPUIClose, .sound = UI_EFFECT_CLOSE, .playSound = true}});
    // m_bInit stays false on this path.
    if (!window)
        return;
    m_window = window;
    // The index is the VIP level minus 2, not the number in the name: level 2 lights VIP3icon1 and
    // level 3 lights VIP1icon1. Sorting the names would show the wrong icon.
    static const char* const kIcons[kGrades] = {"VIP3icon1", "VIP1icon1", "VIP2icon1", "VIP4icon1"};
    for (int i = 0; i < kGrades; ++i) {
        m_gradeIcons[i] = part(window, kIcons[i]);
        uiparts::show(m_gradeIcons[i], false);
    }
    m_infoV1 = part(window, "InfoV1");
    m_text2 = part(window, "Text2");
    m_time = part(window, "Time");
    uiparts::show(m_text2, false);
    uiparts::show(m_time, false);
    m_portrait = nullptr;
    if (UI* frame = part(window, "FrameBase1")) {
        m_portrait = plain(75, 90);
        frame->addChild(m_portrait);
    }
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "TeamHead%d", i + 1);
        m_itemCells[i] = nullptr;
        UI* holder = part(window, name);
        if (!holder)
            continue;
        m_itemCells[i] = plain(58, 58);
        m_itemCells[i]->setPosition(5, 5);
        holder->addChild(m_itemCells[i]);
        holder->setPlayEffect(true);
        holder->setUIEffectType(UI_EFFECT_BUTTON);
        holder->setEvent(TE_CLICK, onVIPItemUP, reinterpret_cast<void*>(intptr_t(kFirstItem + i)));
    }
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ChooseItemCheck%d", i + 1);
        // A tap on the check box chooses the item, while a tap on its picture above only opens the
        // tips.
        uiparts::bind(part(window, name), TE_CLICK, onVIPItemChoose, kFirstItem + i);
    }
    m_playerName = part(window, "PlayerName");
    uiparts::show(part(window, "PlayerExp1"), false);
    uiparts::bind(part(window, "Button11"), TE_CLICK, onVIPItemBuyBtnUP);
    m_goodsButton = part(window, "Button12");
    if (m_goodsButton) {
        // The caption has to be read before setText below replaces it with the coloured version.
        m_goodsCaption = m_goodsButton->getText();
        m_goodsButton->setEvent(TE_CLICK, onVIPItemBudanBtnUP, nullptr);
        m_goodsButton->setVisible(false);
        m_goodsButton->setText("<C=95,95,95>" + m_goodsCaption + "</C>");
        m_goodsButton->setIgnoreTouch(false);
    }
    m_goods.clear();
    // Without the hook the list stays empty, GetGood returns null and buyGood does nothing. The
    // list only borrows the goods' pointers.
    if (iapGoodsHooks().getItems) {
        for (CIAPGood* good : iapGoodsHooks().getItems())
            if (good && good->m_showOnVIP)
                m_goods.push_back(good);
    }
    for (UI*& page : m_pages)
        page = nullptr;
    if (auto* frame = part(window, "FrameType21")) {
        // Levels 2 to 5 fill pages 0 to 3. A level without a table row or layout leaves its entry
        // null and does not shift the others.
        for (int level = 2; level <= 5; ++level) {
            const VIPLevelData* row = VIPLevelCfg::instance()->getVIPLevelData(level);
            if (!row)
                continue;
            UI* page = frame->loadChild("VIPLIST.ui");
            if (!page)
                continue;
            m_pages[level - 2] = page;
            page->setPosition(5, 5);
            page->setSize(524, 297);
            if (auto* about = uiparts::find<UIScrollView>(page, "VIPAbout")) {
                about->SetScrollType(4);
                UIText* text =
                    UIText::initUITextWithString(row->write, 0, eng::Size(float(about->getWidth()), 0), 18, true);
                // Aligns the top of the text with the top of the view, with y growing upwards. In
                // a view 200 high, a text of 350 is placed at -150, so its start is visible and
                // the rest lies below.
                text->setPosition(5, float(about->getHeight() - text->getHeight()));
                about->addChild(text);
            }
            if (UI* name = part(page, "VipName")) {
                const ColorData* colour = ColorCfg::instance()->getQualityColorCfgData(level - 1);
                // Level 3 takes quality colour 2 and text 826; without a colour row the tag gets
                // 0.
                name->setText(checkedFormat("<O=%d>%s</O>", colour ? colour->id : 0, text(823 + level)));
            }
        }
        // The pages all lie at the same position, so only one may be visible.
        switchAbout(0);
    }
    for (int i = 0; i < kGrades; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Button2%d", i + 1);
        // Button21 carries page 0, the page of level 2.
        uiparts::bind(part(window, name), TE_CLICK, onVIPPageSwitchBtnUP, i);
    }
    m_bInit = true;
    m_chosenItem = 0;
}

void CVIPUI::unInit()
{
    m_bInit = false;
    // Passing true withdraws the registration that Open makes with false; m_observing ensures that
    // this happens only if there was one.
    if (m_observing && iapGoodsHooks().setGoodsChangedObserver)
        iapGoodsHooks().setGoodsChangedObserver(this, true);
    m_observing = false;
    m_window = m_infoV1 = m_text2 = m_time = m_portrait = m_playerName = m_goodsButton = nullptr;
    for (int i = 0; i < kGrades; ++i)
        m_gradeIcons[i] = m_pages[i] = nullptr;
    for (UI*& cell : m_itemCells)
        cell = nullptr;
    m_goods.clear();
}

void CVIPUI::Open()
{
    // Close leaves no item chosen, so each opening starts with 511.
    OnItemChoose(kFirstItem);
    updateUI();
    uiparts::openPanel(m_window);
    if (iapGoodsHooks().setInAppPurchaseEnable)
        iapGoodsHooks().setInAppPurchaseEnable(true);
    // Observed once: opening again adds no second registration.
    if (!m_observing && iapGoodsHooks().setGoodsChangedObserver) {
        iapGoodsHooks().setGoodsChangedObserver(this, false);
        m_observing = true;
    }
}

void CVIPUI::Close()
{
    uiparts::closePanel(m_window);
    // With 0 here buyChosen shows a tip instead of opening an item. The goods observer is not
    // touched and stays registered until unInit.
    m_chosenItem = 0;
    shopui::hideTips();
}

void CVIPUI::updateUI()
{
    CHero* h = game::hero();
    if (!h || !m_window)
        return;
    if (m_portrait) {
        char path[48];
        // Each camp takes two consecutive pictures, one per sex: camp 1 with sex 0 gives ph3.png,
        // and with sex 1 ph4.png.
        std::snprintf(path, sizeof path, "Icon/PlayerIcon/ph%d.png", h->getCamp() * 2 + h->getSex() + 1);
        m_portrait->setImageByFullPath(path, false);
    }
    for (int i = 0; i < 3; ++i) {
        if (m_itemCells[i])
            if (const ItemData* data = ItemCfg::instance()->findItemDataByID(kFirstItem + i, ""))
                shopui::showItemIcon(m_itemCells[i], *data);
    }
    if (m_playerName)
        m_playerName->setText(MarkupEscape(h->GetName()));
    const VIPInfo& info = h->getVIPInfo();
    const VIPLevelData* row = VIPLevelCfg::instance()->getVIPLevelData(info.vipLevel);
    const int64_t now = eng::Time::currentSeconds();
    UI* bar = part(m_window, "PlayerExp1");
    UI* noMoney = part(m_window, "VIP_NoMoney");
    if (info.vipLevel > 1 && row) {
        // Whole days, rounded down but never below 1: 200000 seconds show 2, and a last hour still
        // shows 1.
        const int days = std::max(1, info.timeLeft / 86400);
        if (m_time)
            m_time->setText(std::to_string(days) + text(108));
        if (bar) {
            bar->setVisible(true);
            // The bar is cut to this width rather than scaled, so level 4 shows its first 300
            // units. A level outside 2 to 5 shows none of it.
            const int width = info.vipLevel >= 2 && info.vipLevel <= 5 ? kBarWidths[info.vipLevel - 2] : 0;
            bar->SetClip(eng::Rect(0, 0, float(width), float(bar->getHeight())));
        }
        // An expired level swaps the time display for the same two elements that a player without
        // a VIP level sees.
        const bool over = info.expireTime < now;
        uiparts::show(m_infoV1, over);
        uiparts::show(m_text2, !over);
        uiparts::show(m_time, !over);
        uiparts::show(noMoney, over);
    } else {
        uiparts::show(m_infoV1, true);
        uiparts::show(m_text2, false);
        uiparts::show(m_time, false);
        uiparts::show(bar, false);
        uiparts::show(noMoney, true);
    }
    // The icon must match the level and the level must still be running, so at most one is lit.
    for (int i = 0; i < kGrades; ++i)
        uiparts::show(m_gradeIcons[i], info.vipLevel == i + 2 && now < info.expireTime);
    // Opens the page of the hero's own level: level 4 gives page 2, and levels 0 and 1 fall back
    // to page 0.
    switchAbout(static_cast<signed char>(std::max(info.vipLevel - 2, 0)));
}

void CVIPUI::switchAbout(signed char page)
{
    // A page outside the range leaves the current one showing.
    if (page < 0 || page >= kGrades || !m_window)
        return;
    for (int i = 0; i < kGrades; ++i)
        uiparts::show(m_pages[i], i == page);
}

void CVIPUI::OnItemChoose(int itemId)
{
    m_chosenItem = itemId;
    // Exactly one of the three conditions holds for any id, so the marks act as a single choice.
    uiparts::show(part(m_window, "ChooseItem1"), itemId == kFirstItem);
    uiparts::show(part(m_window, "ChooseItem2"), itemId == kFirstItem + 1);
    uiparts::show(part(m_window, "ChooseItem3"), itemId != kFirstItem && itemId != kFirstItem + 1);
}

CIAPGood* CVIPUI::GetGood(int index) const
{
    // Covers the case of nothing chosen too: 0 minus 511 is negative and gives null.
    return index >= 0 && index < int(m_goods.size()) ? m_goods[index] : nullptr;
}

void CVIPUI::buyChosen()
{
    if (m_chosenItem == 0) {
        game::showTextTip(190);
        return;
    }
    CBazzarItem::instance()->Open(m_chosenItem, 1);
}

void CVIPUI::buyGood()
{
    // Item 512 means index 1, the second good that has m_showOnVIP set, in the order the hook
    // returned them.
    CIAPGood* good = GetGood(m_chosenItem - kFirstItem);
    if (good && iapGoodsHooks().buy)
        iapGoodsHooks().buy(good);
}

// ---- callbacks -------------------------------------------------------------------------------

void onVIPUIClose(UI*, void*) { CVIPUI::instance()->Close(); }

void onVIPItemUP(UI* ui, void* itemId)
{
    if (ui)
        shopui::tipsBeside(int(uiparts::value(itemId)), ui);
}

void onVIPItemChoose(UI*, void* itemId) { CVIPUI::instance()->OnItemChoose(int(uiparts::value(itemId))); }
void onVIPItemBuyBtnUP(UI*, void*) { CVIPUI::instance()->buyChosen(); }
void onVIPItemBudanBtnUP(UI*, void*) { CVIPUI::instance()->buyGood(); }
void onVIPPageSwitchBtnUP(UI*, void* page)
{
    CVIPUI::instance()->switchAbout(static_cast<signed char>(uiparts::value(page)));
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CVIPUI::unInit", [] { CVIPUI::instance()->unInit(); }),
};

}  // namespace
