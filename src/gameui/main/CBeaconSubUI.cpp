/*
 * Shows the suggestions of one topic as a two-column list, then the detail of the chosen one, and
 * carries out its go or fly button. A click on an entry brings its SBeaconItem through the
 * callback data to on_choose_item, which closes the list and opens the detail window with that
 * item. The same pointer then travels to on_btn_go and on_btn_fly_to, where the item's ID selects
 * the action. The pointers lead into CBeaconConfig's vector, which has to stay unchanged
 * meanwhile. The windows are singletons reused until uninit, and the list is rebuilt when the
 * topic changes.
 */
#include "gameui/main/CBeaconSubUI.h"

#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIScrollView.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/chat/CChat.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/daily/DailyCfg.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/gold/GoldUI.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/main/HudElements.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"

namespace {

constexpr const char* kListLayout = "XianRenZhiLu.ui";
constexpr const char* kItemLayout = "XianRenZhiLuList.ui";
constexpr const char* kDetailLayout = "XianRenZhiLu2.ui";
constexpr int kTopicTitles[4] = {1381, 1382, 1383, 1965};
constexpr int kGuideNpc = 154;
constexpr int kPelmoPlatform = 1651;
// The NPC a walking or flying suggestion leads to: NPC 154 for suggestion
// 14, else the NPC of its daily activity; 0 for other suggestions.
int destinationNpc(int id, bool* known)
{
    *known = true;
    // Holds the id of a daily activity, whose dstDataID is the NPC; suggestion 6 looks up activity
    // 2, for example.
    int daily = 0;
    switch (id) {
    case 14: return kGuideNpc;
    case 6: daily = 2; break;
    case 10: daily = 3; break;
    case 11: daily = 5; break;
    case 12: daily = 17; break;
    default: *known = false; return 0;
    }
    // A missing activity gives NPC 0 but leaves known true, so known tells whether the suggestion
    // has a destination at all, not whether the NPC was found.
    const DailyData* data = DailyCfg::instance()->findDailyDataByID(daily);
    return data ? data->dstDataID : 0;
}

// The NPC's place; map 0 at (0, 0) when it has none.
ObjectPos npcPlace(int npc)
{
    const ObjectPos* at = npc != 0 ? MapCfg::instance()->getNpcPosByID(npc) : nullptr;
    return at ? *at : ObjectPos{};
}

void walkToNpc(int npc)
{
    // The scene is tested first, so the hero's navigation is not asked for without one.
    NavigationModule* navigation = GameScene::GetScene() ? GameScene::GetHeroNavigation() : nullptr;
    if (!navigation)
        return;
    const ObjectPos at = npcPlace(npc);
    // Drops the route in progress before the new task is queued, so the hero does not finish an
    // older walk first.
    navigation->CancelNavigation();
    auto* task = new AutoDialogTask(navigation);
    task->SetFirstMapID(at.mapId);
    task->SetFirstTaskPosition(eng::Point(float(at.x), float(at.y)));
    task->SetActorType(static_cast<ACTORTYPE>(2));
    task->SetDataID(0);
    navigation->AddTask(task);
}

}  // namespace

// ---- one entry ---------------------------------------------------------------------------

UI* CBeaconSubUIItem::getUI(const char* layout)
{
    UIDataGroup group;
    if (!layout || !group.Load(layout))
        return nullptr;
    UI* root = group.createUIBase();
    if (root)
        root->setName(layout);
    return root;
}

CBeaconSubUIItem::CBeaconSubUIItem()
{
    m_ui = getUI(kItemLayout);
    if (!m_ui)
        return;
    // The entry holds its own reference, released in the destructor, so the element outlives its
    // removal from the scroll view.
    m_ui->retain();
    initUI();
}

CBeaconSubUIItem::~CBeaconSubUIItem()
{
    if (m_ui)
        m_ui->release();
}

void CBeaconSubUIItem::initUI()
{
    // CBeaconSubUI::open reads this size to lay out the columns and rows; without the frame both
    // stay 0.
    if (UI* frame = hud::part(m_ui, "FrameType1")) {
        m_width = frame->getWidth();
        m_height = frame->getHeight();
    }
}

void CBeaconSubUIItem::setData(SBeaconItem* item)
{
    if (!m_ui) {
        eng::MessageBox::show("gameui/BeaconSubUI function:setData line:251", "Assert error");
        return;
    }
    m_item = item;
    for (int k = 1; k <= 5; ++k) {
        if (UI* star = m_ui->findUI("Flag" + std::to_string(k))) {
            // A level of 3 shows Flag1 to Flag3 and hides the other two; a null item hides all
            // five.
            star->setVisible(item && item->star_level >= k);
            // Stars and labels let touches through, so that a tap on them still reaches the frame,
            // which carries the click.
            star->setIgnoreTouch(true);
        }
    }
    if (UI* name = m_ui->findUI("null1")) {
        name->setText(item ? item->name : std::string());
        name->setIgnoreTouch(true);
    }
    for (int k = 2; k <= 7; ++k)
        if (UI* other = m_ui->findUI("null" + std::to_string(k)))
            other->setIgnoreTouch(true);
    // The item goes along as callback data, so the click needs no search through the entries.
    hud::onClick(m_ui->findUI("FrameType1"), on_choose_item, item);
}

void CBeaconSubUIItem::onSelect(UI* touched)
{
    UI* mark = hud::part(m_ui, "ItemSelect1");
    if (!mark)
        return;
    mark->setIgnoreTouch(true);
    // Comparing with this entry's own frame lets the list pass the same element to all entries:
    // one gets the mark and the others lose it. Null clears the mark.
    mark->setVisible(touched != nullptr && touched == hud::part(m_ui, "FrameType1"));
}

// ---- the topic list ----------------------------------------------------------------------

CBeaconSubUI* CBeaconSubUI::instance() { return &Singleton<CBeaconSubUI>::instance(); }

void CBeaconSubUI::init()
{
    m_window = loadPanelWindow(kListLayout);
    if (!m_window)
        return;
    hud::onClick(m_window->findUI("CloseButton1"), on_close);
    hud::onClick(m_window->findUI("Black"), on_back);
}

void CBeaconSubUI::open(int topic, const char* title)
{
    if (!m_window)
        init();
    if (!m_window || m_open)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    m_open = true;
    // The same topic keeps its entries and their selection mark. m_topic starts at 0 and returns
    // there in uninit, so topics 1 to 4 are built on the first open of a new window.
    if (topic == m_topic)
        return;
    m_topic = topic;
    m_title = title ? title : "";
    // A known topic takes its title from the text table, so the caller's title counts for other
    // numbers only; topic 4 gives text 1965.
    if (topic >= 1 && topic <= 4)
        m_title = text(kTopicTitles[topic - 1]);
    if (UI* caption = m_window->findUI("null4"))
        caption->setText(m_title, 20, 17);
    auto* list = m_window->find<UIScrollView>("list");
    if (list) {
        // The old elements leave the scroll view before clear_list deletes the entries that also
        // hold them.
        list->removeAllChildrenWithCleanup(true);
        list->SetScrollType(4);
    }
    clear_list();
    int n = 0;
    // Taken by reference because setData keeps the address; a copy would be gone after the loop
    // step.
    for (SBeaconItem& suggestion : CBeaconConfig::instance()->items()) {
        if (suggestion.label != topic)
            continue;
        auto* entry = new CBeaconSubUIItem();
        entry->setData(&suggestion);
        if (UI* element = entry->getElement(); element && list) {
            // Even n goes left and odd n right by half the list's width. With a list 600 wide and
            // entries 280 wide, x is 148 or 448.
            const int x = 8 + entry->getWidth() / 2 + (n % 2 == 1 ? list->getWidth() / 2 : 0);
            // Rows run downwards from the top, two entries to a row. With a list 400 high and
            // entries 90 high, entries 0 and 1 get y 295 and entries 2 and 3 get 205.
            const int y = list->getHeight() - entry->getHeight() * (n / 2 + 1) - 15;
            element->setPosition(float(x), float(y));
            list->addChild(element);
        }
        m_items.push_back(entry);
        ++n;
    }
    // Starts a new list with no entry marked.
    for (CBeaconSubUIItem* entry : m_items)
        entry->onSelect(nullptr);
}

// Used by the detail window's back button: topic, entries and title stay as the last open with a
// topic left them.
void CBeaconSubUI::open()
{
    if (!m_window)
        init();
    if (!m_window || m_open)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    m_open = true;
}

void CBeaconSubUI::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CBeaconSubUI::onSelect(UI* touched)
{
    for (CBeaconSubUIItem* entry : m_items)
        entry->onSelect(touched);
}

void CBeaconSubUI::clear_list()
{
    // The entries are owned here; deleting one releases its reference to the element.
    for (CBeaconSubUIItem* entry : m_items)
        delete entry;
    m_items.clear();
}

void CBeaconSubUI::uninit()
{
    m_window = nullptr;
    // Forces the next open to fill the newly loaded window, even for the topic shown last.
    m_topic = 0;
    m_open = false;
    clear_list();
    CBeaconDetailUI::instance()->uninit();
}

// ---- the detail window -------------------------------------------------------------------

CBeaconDetailUI* CBeaconDetailUI::instance() { return &Singleton<CBeaconDetailUI>::instance(); }

void CBeaconDetailUI::init()
{
    m_window = loadPanelWindow(kDetailLayout);
    if (m_window)
        hud::onClick(m_window->findUI("CloseButton1"), on_btn_close_detail);
}

// Does nothing while the window is already open, so it must be closed before another item can be
// shown. A null item opens the window but leaves its texts and buttons as they were.
void CBeaconDetailUI::open(SBeaconItem* item, const char* title)
{
    if (!m_window)
        init();
    if (!m_window || m_open)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    m_open = true;
    m_item = item;
    if (!item)
        return;
    if (UI* caption = m_window->findUI("null4"))
        caption->setText(title ? title : "", 20, 17);
    if (UI* name = m_window->findUI("sub_title"))
        name->setText(item->name, 20, 17);
    if (UI* desc = m_window->findUI("desc"))
        desc->setText(text(beaconDescTextId(item->ID)), 20, 34);
    if (UI* go = m_window->findUI("go")) {
        go->setText(text(beaconGoTextId(item->ID)), 20, 17);
        // Set again on each filling, since the window is reused and the click must carry the
        // current item.
        go->setEvent(TE_CLICK, on_btn_go, item);
    }
    hud::onClick(m_window->findUI("back"), on_btn_back);
    if (UI* fly = m_window->findUI("fly")) {
        // Written both ways, because the previous item may have left the button in the other
        // state.
        fly->setVisible(item->carry != 0);
        fly->setEvent(TE_CLICK, on_btn_fly_to, item);
    }
}

void CBeaconDetailUI::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CBeaconDetailUI::uninit()
{
    m_window = nullptr;
    m_item = nullptr;
    m_open = false;
}

// ---- callbacks ---------------------------------------------------------------------------

void on_back(UI*, void*)
{
    // The list closes before the topic window opens, the reverse of on_open_sub_page.
    CBeaconSubUI::instance()->close();
    CBeaconMainUI::instance()->open();
}

void on_close(UI*, void*) { CBeaconSubUI::instance()->close(); }

void on_choose_item(UI* ui, void* data)
{
    auto* item = static_cast<SBeaconItem*>(data);
    if (!item)
        return;
    CBeaconSubUI* list = CBeaconSubUI::instance();
    // Marks the entry before the list closes, so the mark is there when the back button shows the
    // list again.
    list->onSelect(ui);
    list->close();
    // The title is a member of the list and outlives its closing, so the pointer stays valid for
    // this call.
    CBeaconDetailUI::instance()->open(item, list->getTitle().c_str());
}

void on_btn_go(UI* ui, void* data)
{
    auto* item = static_cast<SBeaconItem*>(data);
    if (!ui || !item)
        return;
    // Closes the detail first, also for an ID without an action below. The item belongs to the
    // configuration, not to the window, so it can still be read.
    CBeaconDetailUI::instance()->close();
    switch (item->ID) {
    case 1: PlayerEquipUI::instance()->showPlayerEquipFroge(0); break;
    case 2: PlayerEquipUI::instance()->showPlayerEquipFroge(1); break;
    case 4: PlayerEquipUI::instance()->showPlayerEquipFroge(2); break;
    case 3:
        CPetUI::instance()->SwitchPage(static_cast<PETUI_PAGE_TYPE>(1));
        CPetUI::instance()->Open();
        break;
    case 5:
        CMountUI::instance()->switchPage(1);
        CMountUI::instance()->Open();
        break;
    case 6:
    case 10:
    case 11:
    case 12:
    case 14: {
        bool known = false;
        // The flag is not needed here, as the five cases above are the ones destinationNpc knows.
        walkToNpc(destinationNpc(item->ID, &known));
        break;
    }
    case 7: GoldUI::Instance()->OnOpenGoldUI(); break;
    case 8: CConSalesBank::instance()->Open(); break;
    case 9:
        // Toggles the bag page: a visible one is hidden.
        if (ItemPage* bag = ItemBag::instance()->getBagPage())
            bag->show(!bag->isVisable());
        break;
    case 13:
    case 15: CGuildUI::instance()->show(true); break;
    case 16:
        if (GameScene::GetScene() && GameScene::GetScene()->getPlatformID() == kPelmoPlatform)
            CFriendMainPeLmoUI::instance()->open();
        else
            CFriendUI::instance()->show(true);
        break;
    case 17: CChat::instance()->switchChatUI(static_cast<ChatUIType>(2)); break;
    default: break;
    }
}

void on_btn_fly_to(UI* ui, void* data)
{
    auto* item = static_cast<SBeaconItem*>(data);
    if (!ui || !item)
        return;
    bool known = false;
    const int npc = destinationNpc(item->ID, &known);
    // Stops suggestions without a destination, which would otherwise get map 0 at (0, 0).
    if (!known)
        return;
    const ObjectPos at = npcPlace(npc);
    // Suggestion 14 flies without the level, faction and map tests below, and its detail window
    // stays open.
    if (item->ID == 14) {
        CRouting::instance().flyTo(at.mapId, at.x, at.y);
        return;
    }
    CPlayer* h = game::heroPlayer();
    if (!h)
        return;
    Map* map = GameScene::GetMap();
    // Without a current map the type test further down is skipped, while the destination's
    // settings are required.
    const MapSettingData* here = map ? MapSettingCfg::instance()->getMapSettingCfgData(map->getMapID()) : nullptr;
    const MapSettingData* there = MapSettingCfg::instance()->getMapSettingCfgData(at.mapId);
    if (!there)
        return;
    // Both limits are inclusive: with 30 and 50, levels 30 and 50 pass, 29 gets tip 576 and 51
    // gets tip 577.
    if (h->getLevel() < there->PlayerEnter_MinLevel)
        return game::showTextTip(576);
    if (h->getLevel() > there->PlayerEnter_MaxLevel)
        return game::showTextTip(577);
    // A MapFaction of -1 admits all factions.
    if (there->MapFaction != -1 && there->MapFaction != h->getFaction())
        return game::showTextTip(530);
    if (here && here->type == 2)
        return game::showTextTip(554);
    CRouting::instance().flyTo(at.mapId, at.x, at.y);
    // Reached after the tests pass; a refusal shows its tip and leaves the detail open for another
    // try.
    CBeaconDetailUI::instance()->close();
}

void on_btn_back(UI*, void*)
{
    CBeaconDetailUI::instance()->close();
    // The overload without a topic keeps the list's entries and mark.
    CBeaconSubUI::instance()->open();
}

void on_btn_close_detail(UI*, void*) { CBeaconDetailUI::instance()->close(); }
