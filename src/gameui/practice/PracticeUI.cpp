/*
 * Builds the practice window, lays a cover with the opening level over its entries and opens the
 * chosen feature. A press on an entry moves the selection frame there and stores the entry's index
 * in the frame's tag; a press on the frame reads that tag, opens the feature and closes the hub.
 * Covers and the frame's starting place are worked out in show, so a visible hub has to go through
 * show again when the hero's level changes.
 */
#include "gameui/practice/PracticeUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/spirit/CSpiritMainUI.h"

namespace {

// Entry index -> element; the names do not follow the index order.
constexpr const char* kItemNames[PracticeUI::kEntries] = {"practice31", "practice21", "practice11", "practice41"};
constexpr const char* kPictures[PracticeUI::kEntries] = {"Origin/practice3.png", "Origin/practice2.png",
                                                         "Origin/practice1.png", "Origin/practice4.png"};
constexpr int kCoverText = 1183;
constexpr float kFrameInset = 10.f;

// Without a hero the level is 0, which covers all four entries.
int heroLevel()
{
    CPlayer* hero = game::heroPlayer();
    return hero ? hero->getLevel() : 0;
}

}  // namespace

// These levels fill the cover labels, while show compares the hero's level with its own numbers,
// so a change here needs one there too.
PracticeUI::PracticeUI() : m_openLevels{{0, 41}, {1, 60}, {2, 65}, {3, 65}} {}

PracticeUI* PracticeUI::getInstance() { return initOnce(Singleton<PracticeUI>::instance()); }

int PracticeUI::getOpenLevel(int index) const
{
    auto it = m_openLevels.find(index);
    return it == m_openLevels.end() ? 0 : it->second;
}

void PracticeUI::init()
{
    if (m_bInit)
        return;
    // unInit leaves the old pointers in place, so they are cleared before a rebuild. If loading
    // then fails they stay null and show returns at once.
    m_pWindow = nullptr;
    m_pSelect = nullptr;
    for (int i = 0; i < kEntries; ++i)
        m_pItems[i] = m_pCovers[i] = nullptr;
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_cultivation.bui", "NPCCover1");
    m_pWindow = loadPanelWindow("Practice.ui", {.exclusive = true});
    if (m_pWindow) {
        for (int i = 0; i < kEntries; ++i)
            m_pItems[i] = m_pWindow->findUI(kItemNames[i]);
        m_pSelect = m_pWindow->findUI("TargetLock1");
        if (m_pSelect)
            m_pSelect->setEvent(TE_CLICK, onSelectedItemClickUp, nullptr);
        if (m_pItems[0] && m_pSelect) {
            m_pSelect->setTag(0);
            placeSelect(0);
        }
        const std::string text = CText::Instance()->GetText(kCoverText);
        for (int i = 0; i < kEntries; ++i) {
            UI* item = m_pItems[i];
            if (!item)
                continue;
            item->setEvent(TE_CLICK, onItemUIClickUp, nullptr);
            item->setTag(i);
            // The cover is added to the item's own parent, so the item's position can be copied
            // unchanged.
            UI* cover = UI::node();
            cover->setWidth(item->getWidth());
            cover->setHeight(item->getHeight());
            cover->setPosition(item->getPosition());
            char label[256];
            checkedFormatTo(label, sizeof label, text.c_str(), getOpenLevel(i));
            cover->setText(label);
            cover->setImage("NPCCover1", false);
            if (eng::Node* parent = item->getParent())
                parent->addChild(cover);
            m_pCovers[i] = cover;
        }
        if (UI* close = m_pWindow->findUI("CloseButton1"))
            close->setEvent(TE_CLICK, onPracticeCloseBtnUp, nullptr);
    }
    // Set even when the window did not load, so init does nothing more until unInit clears it.
    m_bInit = true;
}

void PracticeUI::unInit() { m_bInit = false; }

// Callers make sure that the item and the frame exist. An item at (120, 80) puts the frame at
// (110, 70).
void PracticeUI::placeSelect(int index)
{
    const eng::Point at = m_pItems[index]->getPosition();
    m_pSelect->setPosition(at.x - kFrameInset, at.y - kFrameInset);
}

void PracticeUI::show(bool open)
{
    if (!m_pWindow)
        return;
    if (!open) {
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pWindow);
        for (const char* picture : kPictures)
            ImageCenter::instance().UnLocalLoadResource(picture);
        return;
    }
    for (int i = 0; i < kEntries; ++i) {
        ImageCenter::instance().LoadResource(kPictures[i]);
        if (m_pItems[i])
            m_pItems[i]->setImage(kPictures[i], false);
    }
    // Entries open at 41, 60, 65 and 65.
    const int level = heroLevel();
    // Each bound is one below the opening level: level 59 still covers entry 1, level 60 uncovers
    // it.
    const bool covered[kEntries] = {level <= 40, level <= 59, level <= 64, level <= 64};
    for (int i = 0; i < kEntries; ++i)
        if (m_pCovers[i])
            m_pCovers[i]->setVisible(covered[i]);
    // The frame goes to the first uncovered entry whose item exists. At level 62 entries 0 and 1
    // are open and 0 gets it; at level 40 the loop finds none and the frame stays hidden.
    if (m_pSelect) {
        m_pSelect->setVisible(false);
        for (int i = 0; i < kEntries; ++i) {
            if (covered[i] || !m_pItems[i])
                continue;
            m_pSelect->setTag(i);
            placeSelect(i);
            m_pSelect->setVisible(true);
            break;
        }
    }
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pWindow);
}

void PracticeUI::refreshSelectUIPosition(int index)
{
    if (index < 0 || index >= kEntries || !m_pWindow || !m_pItems[index] || !m_pSelect)
        return;
    // Tag and place change together, because the next press on the frame opens whatever the tag
    // says.
    m_pSelect->setTag(index);
    placeSelect(index);
}

void PracticeUI::onClickSelectItem(int index)
{
    if (HideFunction::isServiceFight())
        HideFunction::noticeServiceFight();
    switch (index) {
    case 0: CAcupointUI::instance()->Open(); break;
    case 1: CSevenStarsMainUI::instance()->open(); break;
    case 2: CSpiritMainUI::instance()->open(); break;
    case 3: CBirthChartUI::shareInstance()->show(true); break;
    default: break;
    }
    // Reached for an unknown index too, so the hub closes even when nothing was opened.
    show(false);
}

void PracticeUI::onPlayerLevelChange()
{
    if (m_pWindow && m_pWindow->isVisible())
        show(true);
}

void onItemUIClickUp(UI* ui, void*)
{
    if (ui)
        PracticeUI::getInstance()->refreshSelectUIPosition(ui->getTag());
}

void onSelectedItemClickUp(UI* ui, void*)
{
    if (ui)
        PracticeUI::getInstance()->onClickSelectItem(ui->getTag());
}

void onPracticeCloseBtnUp(UI*, void*) { PracticeUI::getInstance()->show(false); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "PracticeUI::unInit", [] { PracticeUI::getInstance()->unInit(); }),
};

}  // namespace
