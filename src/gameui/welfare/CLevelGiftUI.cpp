/*
 * Shows the gifts of the hero's next stage and asks the server for them. show takes the picture,
 * opens the window and lets updateUI fill it; updateUI in turn closes and tears down the window
 * when no stage is left. m_holdingPicture pairs one hold with one release, whether show or unInit
 * comes to it first. The user data of the cells carries the item id from updateUI to the click
 * handler.
 */
#include "gameui/welfare/CLevelGiftUI.h"

#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/welfare/LevelGiftCfg.h"
#include "gameui/welfare/WelfarePicture.h"
#include "protocol/pk_player_welfare.h"

using uiparts::part;

namespace {
constexpr const char* kLayout = "LevelUpJiangli.ui";
// Slot 0 is TeamHead5, so gifts fill the cells from the highest number down.
constexpr const char* kCells[CLevelGiftUI::kSlots] = {"TeamHead5", "TeamHead4", "TeamHead3", "TeamHead2", "TeamHead1"};
constexpr int kLevelsPerStage = 5;
}  // namespace

CLevelGiftUI* CLevelGiftUI::instance() { return initOnce(Singleton<CLevelGiftUI>::instance()); }

void CLevelGiftUI::init()
{
    m_window = loadPanelWindow(kLayout);
    UI* w = m_window;
    if (!w)
        return;
    for (int i = 0; i < kSlots; ++i) {
        m_cells[i] = part(w, kCells[i]);
        m_icons[i] = nullptr;
        if (!m_cells[i])
            continue;
        UI* icon = createCellPart("", 56, 57, "Null.png");
        icon->setAlign(4);
        // Lets the touch through to the cell, which has the click handler.
        icon->setIgnoreTouch(true);
        icon->setPosition(5, 5);
        m_cells[i]->addChild(icon);
        m_icons[i] = icon;
        m_cells[i]->setEvent(TE_CLICK, OnLevelGiftGiftItemClick, nullptr);
    }
    uiparts::bind(part(w, "CloseButton1"), TE_CLICK, OnLevelGiftColseBtnUP);
    uiparts::bind(part(w, "NO"), TE_CLICK, OnLevelGiftColseBtnUP);
    uiparts::bind(part(w, "YES"), TE_CLICK, OnGetGiftBtnUP);
    m_bInit = true;
}

void CLevelGiftUI::unInit()
{
    m_bInit = false;
    m_window = nullptr;
    for (int i = 0; i < kSlots; ++i)
        m_icons[i] = m_cells[i] = nullptr;
    // Covers leaving while the window is open; after show(false) the flag is already false and
    // nothing is released twice.
    if (m_holdingPicture)
        welfare::releasePicture(welfare::kLoliPicture);
    m_holdingPicture = false;
}

void CLevelGiftUI::show(bool on)
{
    if (on) {
        // A repeated show(true) must not hold the picture again, since only one release follows.
        if (!m_holdingPicture)
            welfare::holdPicture(welfare::kLoliPicture);
        m_holdingPicture = true;
        uiparts::openPanel(m_window);
        updateUI();
        return;
    }
    uiparts::closePanel(m_window);
    shopui::hideTips();
    if (m_holdingPicture)
        welfare::releasePicture(welfare::kLoliPicture);
    m_holdingPicture = false;
}

void CLevelGiftUI::updateUI()
{
    const CHero* h = game::hero();
    if (!h)
        return;
    // One past the stage stored for the hero: a stored 2 gives stage 3, and YES then needs level 5
    // * 3 = 15.
    const int stage = h->getLevelGiftStage() + 1;
    const LevelGiftData* record = LevelGiftCfg::instance()->getLevelGiftCfg(stage);
    const bool reached = h->getLevel() >= kLevelsPerStage * stage;
    uiparts::show(part(m_window, "YES"), reached);
    uiparts::show(part(m_window, "NO"), !reached);
    for (int i = 0; i < kSlots; ++i) {
        // Emptied first, because a stage may fill fewer than five slots.
        uiparts::show(m_icons[i], false);
        if (m_cells[i])
            m_cells[i]->setUserData(nullptr);
    }
    // show(false) comes before unInit because it still needs the window pointer. Its closing
    // branch does not call updateUI, so the two do not loop.
    if (!record) {
        // No further stage: the window goes away until it is set up again.
        show(false);
        UIManager::Instance()->removeUI(kLayout);
        unInit();
        return;
    }
    if (UI* title = part(m_window, "Text12"))
        title->setText(checkedFormat(text(945).c_str(), kLevelsPerStage * stage));
    int k = 0;
    // Up to ten entries compete for five slots. Unknown items and zero counts use up no slot: if
    // entry 0 has count 0, a valid entry 1 lands in slot 0.
    for (int n = 0; n < 10 && k < kSlots; ++n) {
        const ItemData* data = ItemCfg::instance()->findItemDataByID(record->itemId[n], "");
        if (!data || record->itemCount[n] == 0)
            continue;
        if (UI* icon = m_icons[k]) {
            icon->setVisible(true);
            shopui::showItemIcon(icon, *data);
            const std::string count = std::to_string(record->itemCount[n]);
            // Entries 0 to 8 get a yellow count, the tenth one a plain count.
            icon->setText(n < 9 ? "<C=255,255,0>" + count + "</C>" : count, 0, 68);
        }
        if (m_cells[k])
            m_cells[k]->setUserData(reinterpret_cast<void*>(intptr_t(record->itemId[n])));
        ++k;
    }
}

void OnLevelGiftGiftItemClick(UI* cell, void*)
{
    // Id 0 marks an empty slot, for which updateUI stored null; clicking it hides the tips.
    const int itemId = cell ? int(reinterpret_cast<intptr_t>(cell->getUserData())) : 0;
    if (itemId != 0)
        shopui::tipsBeside(itemId, cell);
    else
        shopui::hideTips();
}

void OnGetGiftBtnUP(UI*, void*)
{
    // The request names no stage, and the window stays unchanged here.
    pk::U2GS_GetLevelGift request{};
    request.unused = 0;
    request.Send();
}

void OnLevelGiftColseBtnUP(UI*, void*) { CLevelGiftUI::instance()->show(false); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CLevelGiftUI::unInit", [] { CLevelGiftUI::instance()->unInit(); }),
};

}  // namespace
