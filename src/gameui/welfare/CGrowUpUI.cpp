/*
 * Runs a tabbed window of goals with two rewards apiece. Open only asks the server for the goal
 * states; the window itself appears once ReceivedStateData has stored the answer in GrowUpCfg.
 * Drawing then runs from SpecifyBigTag, which rebuilds the list of one tab, through
 * SpecifySmallTag to SpecifyGrowUpItem, which fills the detail side. m_tab and m_index keep the
 * selection across server answers, so a redraw returns to the same goal. Claims go out by goal ID,
 * and ReceivedRewardData marks the goal as taken and redraws.
 */
#include "gameui/welfare/CGrowUpUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/welfare/GrowUpCfg.h"
#include "protocol/pk_player_welfare.h"

using uiparts::part;

namespace {
constexpr const char* kLayout = "GrowupMain.ui";

void scrollVertically(UI* element)
{
    // A null pointer or an element of another type makes the cast yield null and is left as it is.
    if (auto* scroll = dynamic_cast<UIScrollView*>(element))
        scroll->SetScrollType(4);
}
}  // namespace

CGrowUpUI* CGrowUpUI::instance() { return initOnce(Singleton<CGrowUpUI>::instance()); }

void CGrowUpUI::init()
{
    m_window = loadPanelWindow(kLayout, {.exclusive = true, .close = {.name = "CloseButton1", .fun = OnBtnClose}});
    UI* w = m_window;
    // Returning before m_bInit is set means that the next instance() call tries the setup again.
    if (!w)
        return;
    GrowUpCfg::instance()->init("growth");
    for (int i = 0; i < kTabs; ++i) {
        UI* button = part(w, ("Button" + std::to_string(i + 1)).c_str());
        m_tabs[i] = button;
        m_locks[i] = nullptr;
        if (!button)
            continue;
        // The tag carries the tab index, which OnBtnBigTagClick reads back.
        button->setTag(i);
        button->setEvent(TE_TOUCH_DOWN, OnBtnBigTagClick, nullptr);
        UI* lock = createCellPart("", button->getWidth(), button->getHeight(), "UI/Res/ItemLock.png");
        lock->setAlign(4);
        // Tab i opens at level i * 10 + 1, so the five locks name levels 1, 11, 21, 31 and 41.
        // ReceivedStateData hides them by the same formula, so the two must change together.
        lock->setText(checkedFormat(text(1183).c_str(), i * 10 + 1), 10, 17);
        lock->setPosition(0, 0);
        button->addChild(lock);
        m_locks[i] = lock;
    }
    m_list = part(w, "List");
    m_guide = part(w, "GuideDescript");
    m_image = part(w, "Growup_Image");
    m_task = part(w, "TaskDescript");
    m_item1 = part(w, "Item1");
    m_item2 = part(w, "Item2");
    m_ok = part(w, "GrowupOK");
    m_undone = part(w, "GrowupUndone");
    m_complete = part(w, "GrowupComplete");
    // All three stay hidden until SpecifyGrowUpItem picks one by the state of the goal.
    uiparts::show(m_ok, false);
    uiparts::show(m_undone, false);
    uiparts::show(m_complete, false);
    m_tree = UITree::node();
    m_tree->setPosition(2, 0);
    m_tree->setSelectUI("TargetLock.png", 157, 68);
    if (m_list)
        m_list->addChild(m_tree);
    scrollVertically(m_list);
    scrollVertically(m_guide);
    scrollVertically(m_image);
    m_bInit = true;
}

// Forgets the widgets and the selection. With m_bInit false, the next instance() call loads the
// window again, starting at the first goal of the first tab.
void CGrowUpUI::unInit()
{
    m_window = m_list = m_task = m_item1 = m_item2 = m_ok = m_undone = m_complete = nullptr;
    m_guide = m_image = m_picture = nullptr;
    m_tree = nullptr;
    for (int i = 0; i < kTabs; ++i)
        m_tabs[i] = m_locks[i] = nullptr;
    m_elements.clear();
    m_bInit = false;
    m_tab = m_index = 0;
}

void CGrowUpUI::Open()
{
    pk::U2GS_GetGrowUpWayData request{};
    request.unused = 0;
    request.Send();
    // Stays up until ReceivedStateData closes it.
    CWaitingUI::instance()->Open();
}

void CGrowUpUI::Close()
{
    uiparts::closePanel(m_window);
    // The map holds the path of each guide picture shown since it was last cleared, not just the
    // current one.
    for (const auto& picture : m_pictures)
        ImageCenter::instance().UnLoadResource(picture.first.c_str());
    m_pictures.clear();
}

// The states must reach GrowUpCfg first, because the drawing methods read them from there. The
// panel opens last, when it is already filled.
void CGrowUpUI::ReceivedStateData(std::vector<pk::GrowUpWayData>& list)
{
    GrowUpCfg::instance()->UpdateGrowUpItemState(list);
    CWaitingUI::instance()->Close();
    SpecifyBigTag(m_tab);
    // GrowUpCfg numbers its groups from 1 while tabs count from 0, hence the + 1.
    if (const GrowUpItem* goal = GrowUpCfg::instance()->getGrowUpItem(m_tab + 1, m_index))
        SpecifyGrowUpItem(goal);
    const CPlayer* h = game::heroPlayer();
    // Without a hero the level is 0 and all five locks show. At level 25, tabs 0 to 2 (1, 11, 21)
    // are unlocked and tabs 3 and 4 (31, 41) stay locked.
    const int level = h ? h->getLevel() : 0;
    for (int i = 0; i < kTabs; ++i)
        uiparts::show(m_locks[i], i * 10 + 1 > level);
    uiparts::openPanel(m_window);
}

void CGrowUpUI::OnBtnBigTagClick(UI* button, void*)
{
    if (!button)
        return;
    CGrowUpUI* window = instance();
    // Must come before the redraw, since SpecifyBigTag selects row m_index of the new tab.
    window->m_index = 0;
    window->SpecifyBigTag(button->getTag());
}

// Serves both a tab change and a refresh after a server answer: it leaves m_index alone, so
// callers wanting the first goal reset it themselves. A tab without a group ends up with an empty
// list.
void CGrowUpUI::SpecifyBigTag(int tab)
{
    m_tab = tab;
    for (int i = 0; i < kTabs; ++i)
        if (m_window && m_tabs[i])
            m_tabs[i]->setSelected(i == tab);
    if (!m_window || !m_tree)
        return;
    m_tree->clearChildItem();
    const GrowUpItemGroup* group = GrowUpCfg::instance()->getGrowUpGroup(tab + 1);
    if (!group)
        return;
    for (size_t j = 0; j < group->items.size(); ++j) {
        const GrowUpItem& goal = *group->items[j];
        UITreeItem* line = m_tree->addItemByUiFile("ListPanel.ui", 157, 70);
        if (!line)
            continue;
        // The row number travels in the pointer argument itself, and OnBtnSmallTagClick turns it
        // back into an int, so there is nothing to free.
        line->setEvent(TE_CLICK, OnBtnSmallTagClick, reinterpret_cast<void*>(intptr_t(j)));
        if (UI* name = line->findUI("panelName"))
            name->setText(goal.small_label_name);
        if (UI* state = line->findUI("state")) {
            const int text = goal.state == 2 ? 1266 : goal.state == 1 ? 1265 : 1264;
            state->setText(::text(text), 8, 17);
        }
        if (int(j) == m_index)
            m_tree->setSelect(line);
    }
    m_tree->updateChild();
    // The tree height is read after updateChild so that the new rows count. A list 400 high with a
    // tree of 280 gives y = 115; a tree of 490 gives -95.
    if (m_window && m_list)
        m_tree->setPositionY(float(m_list->getHeight() - m_tree->getHeight() - 5));
    SpecifySmallTag(m_index);
}

void CGrowUpUI::SpecifySmallTag(int index)
{
    m_index = index;
    if (const GrowUpItem* goal = GrowUpCfg::instance()->getGrowUpItem(m_tab + 1, index))
        SpecifyGrowUpItem(goal);
}

void CGrowUpUI::SpecifyGrowUpItem(const GrowUpItem* goal)
{
    if (!goal)
        return;
    if (m_window && m_task)
        m_task->setText(goal->Task_description);
    // Zero selects the guide text and any other value the picture; the view not used is hidden.
    if (goal->TextOrImage == 0) {
        uiparts::show(m_image, false);
        uiparts::show(m_guide, true);
        if (m_window && m_guide)
            m_guide->setText(goal->text_ID, 0, 34);
    } else {
        uiparts::show(m_guide, false);
        uiparts::show(m_image, true);
        const std::string path = "Origin/" + goal->ImageName + ".png";
        ImageCenter::instance().LoadResource(path.c_str());
        // Key and value are the same path: the map works as a set, so viewing a goal twice adds
        // one entry for Close.
        m_pictures[path] = path;
        if (m_window && m_image) {
            // One picture at a time: the goal's picture replaces the last one.
            if (m_window && m_picture && m_picture->getParent() == m_image)
                m_picture->removeFromParentAndCleanup(true);
            UI* picture = UI::node();
            picture->setImageByFullPath(path, true);
            // Needs the height that the loaded image gives the node: a view 300 high and a picture
            // of 200 give y = 95.
            picture->setPosition(0.f, float(m_image->getHeight() - picture->getHeight() - 5));
            m_image->addChild(picture);
            m_picture = picture;
        }
    }
    AddIconToUI(m_item1, goal->reward[0].itemId, goal->reward[0].count);
    AddIconToUI(m_item2, goal->reward[1].itemId, goal->reward[1].count);
    // Bound anew for each goal, so that a click claims the goal now on display.
    uiparts::bind(m_ok, TE_CLICK, OnBtnRequireReward, goal->ID);
    // A state outside 0 to 2 leaves the three widgets as the previous goal set them.
    if (goal->state >= 0 && goal->state <= 2) {
        uiparts::show(m_undone, goal->state == 0);
        uiparts::show(m_ok, goal->state == 1);
        uiparts::show(m_complete, goal->state == 2);
    }
}

void CGrowUpUI::AddIconToUI(UI* cell, int itemId, int count)
{
    if (!cell)
        return;
    // The two cells are reused for each goal, so the earlier icon and frame have to go first.
    cell->removeAllChildrenWithCleanup(true);
    const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!data) {
        // Replaces the id of the previous goal's item, which the emptied cell would otherwise
        // still pass on.
        cell->setEvent(TE_CLICK, OnBtnClickRewardItem, nullptr);
        return;
    }
    UI* icon = createCellPart("ItemIcon", 64, 64, "Null.png");
    icon->setPosition(4, 4);
    // Icon and frame cover the cell but ignore touches, so the click reaches the cell, which
    // carries the item id.
    icon->setIgnoreTouch(true);
    icon->setImageByFullPath(shopui::iconPath(*data), false);
    cell->addChild(icon);
    UI* frame = createCellPart("ItemIcon", 64, 64, "Null.png");
    frame->setPosition(4, 4);
    frame->setIgnoreTouch(true);
    frame->setImageByFullPath(shopui::qualityFrame(data->quality), false);
    frame->setText(std::to_string(count), 18, 68);
    cell->addChild(frame);
    cell->setEvent(TE_CLICK, OnBtnClickRewardItem, reinterpret_cast<void*>(intptr_t(itemId)));
}

void CGrowUpUI::OnBtnSmallTagClick(UI*, void* index) { instance()->SpecifySmallTag(int(uiparts::value(index))); }

void CGrowUpUI::OnBtnRequireReward(UI*, void* goalId)
{
    const int id = int(uiparts::value(goalId));
    // An ID unknown to GrowUpCfg sends nothing. The state is not touched here; that waits for
    // ReceivedRewardData.
    if (!GrowUpCfg::instance()->getGrowUpItem(id))
        return;
    pk::U2GS_RequestGUWAward request{};
    request.goalId = id;
    request.Send();
}

void CGrowUpUI::OnBtnClickRewardItem(UI* cell, void* itemId) { shopui::tipsBeside(int(uiparts::value(itemId)), cell); }

void CGrowUpUI::OnBtnClose(UI*, void*) { instance()->Close(); }

void CGrowUpUI::ReceivedRewardData(int goalId, int result)
{
    GrowUpItem* goal = GrowUpCfg::instance()->getGrowUpItem(goalId);
    if (!goal)
        return;
    // Only result 1 is a success. State 2 makes the redraw below swap the claim button for the
    // complete mark.
    if (result == 1)
        goal->state = 2;
    if (const int textId = textOfCode({{1, 941}, {-1, 532}, {-2, 1191}, {-3, 955}, {-4, 682}}, result))
        game::showTextTip(textId);
    SpecifyBigTag(m_tab);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CGrowUpUI::unInit", [] { CGrowUpUI::instance()->unInit(); }),
};

}  // namespace
