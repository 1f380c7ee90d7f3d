// The mount screen: building, pages, the mount list with the model view,
// equipping, taking off, the model switch and releasing (page 0).
#include "gameui/mount/CMountUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "app/CoreSteps.h"
#include "common/sprite/ASprite.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/MountCfg.h"
#include "gameui/pet/PetUIParts.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_pets.h"

using petui::part;
using petui::shown;

namespace {

constexpr const char* kPageLayouts[5] = {"MountList.ui", "MountShow.ui", "MountInfo.ui", "MountLevelup.ui",
                                         "MountMerge.ui"};
// Which page layouts each page shows, in the order of kPageLayouts.
constexpr bool kShownOnPage[3][5] = {
    {true, true, false, false, false}, {false, false, true, true, false}, {false, false, false, false, true}};
void* dataOf(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int valueOf(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

std::string headPath(const MountData& row) { return checkedFormat("Icon/MountIcon/mth%d.png", row.MountHeadIco); }

}  // namespace

CMountUI* CMountUI::instance()
{
    CMountUI* screen = &Singleton<CMountUI>::instance();
    if (!screen->m_built)
        screen->init();
    return screen;
}

// The elements went with their windows: a build that stops early finds none of them.
void CMountUI::unInit() { Singleton<CMountUI>::instance() = CMountUI(); }

void CMountUI::init()
{
    ImageCenter::instance().LoadResourceHolding("Icon/MountIcon/mount_icons.bui", "mth1");
    ImageCenter::instance().LoadResourceHolding("Icon/ItemIcon/pet_item_icons.bui", "i3002");
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_pet.bui", "PetCustodian");
    m_main = loadPanelWindow("MountMain.ui", {.exclusive = true});
    if (!m_main) {
        Log::GetInstance()->error_out("CMountUI::init: MountMain.ui does not load");
        return;
    }
    petui::onClick(part(m_main, "btnQuit"), OnMontUICloseBtnUP, nullptr, UI_EFFECT_CLOSE);
    const char* const buttons[3] = {"mountUI_but_6", "mountUI_but_7", "mountUI_but_8"};
    for (int i = 0; i < 3; ++i) {
        m_pageButtons[i] = part(m_main, buttons[i]);
        if (m_pageButtons[i])
            m_pageButtons[i]->setEvent(TE_TOUCH_DOWN, OnMontUISwitchPageUP, dataOf(i));
    }
    if (m_pageButtons[0])
        m_pageButtons[0]->setSelected(true);
    UI* panel = part(m_main, "PanelType11");
    for (int i = 0; i < 5; ++i) {
        m_pages[i] = panel ? panel->loadChild(kPageLayouts[i]) : nullptr;
        if (m_pages[i])
            m_pages[i]->setPosition(float(panel->getWidth() / 2), float(panel->getHeight() / 2));
    }

    // Page 0: the list and the model.
    UI* list = m_pages[0];
    m_listView = uiparts::find<UIScrollView>(list, "Mountlist");
    mountTree = nullptr;
    if (m_listView) {
        m_listView->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        mountTree = UITree::node();
        mountTree->setSelectUI("TargetLock.png", 385, 80);
        m_listView->addChild(mountTree);
    }
    m_listEquip = part(list, "mountUI_but_5");
    m_listTakeOff = part(list, "mountUI_but_6");
    petui::onClick(m_listEquip, OnEquipMountBtnUP);
    petui::onClick(m_listTakeOff, OnCancelEquipMountBtnUP);
    petui::onClick(part(list, "mountUI_but_7"), OnMountFreeBtnUP);
    m_animation = uiparts::find<QVUIAnimation>(m_pages[1], "Animation");
    m_changeModel = part(m_pages[1], "Pet_Change1");
    shown(m_changeModel, false);
    petui::onClick(m_changeModel, OnMountCMBtnUP);

    // Page 1: the properties and the feed panel.
    UI* info = m_pages[2];
    shown(info, false);
    m_infoView = uiparts::find<UIScrollView>(info, "Mount_Info");
    if (m_infoView)
        m_infoView->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    m_infoHeadIcon = petui::drawable(part(info, "MountHead1"), "", 56, 56, 6, 7);
    m_speedBar = part(info, "MountSlot11");
    speedBarFullWidth = m_speedBar ? m_speedBar->getWidth() : 0;
    m_infoEquip = part(info, "mountUI_but_2");
    m_infoTakeOff = part(info, "mountUI_but_3");
    petui::onClick(m_infoEquip, OnEquipMountBtnUP);
    petui::onClick(m_infoTakeOff, OnCancelEquipMountBtnUP);
    UI* feed = m_pages[3];
    m_feedHeadIcon = petui::drawable(part(feed, "PetHead1"), "", 56, 56, 6, 7, false);
    m_feedItemIcon = nullptr;
    if (UI* frame = part(feed, "FrameBase1")) {
        m_feedItemIcon = petui::drawable(frame, "", 64, 64, 4, 4, false);
        petui::onClick(frame, OnMountLevelUPItemFrameUP, nullptr, UI_EFFECT_SELECT);
    }
    petui::onClick(part(feed, "mountUI_but_2"), OnMountFeedBtnUP);
    petui::onClick(part(feed, "mountUI_but_3"), OnMountOneKeyFeedBtnUP);
    m_feedNotEnough = part(feed, "NotEnoughItem1");
    if (m_feedNotEnough)
        m_feedNotEnough->setIgnoreTouch(true);

    // Page 2: the fusion and its choice window.
    UI* merge = m_pages[4];
    for (int i = 0; i < 3; ++i) {
        UI* frame = part(merge, checkedFormat("FrameBase%d", i + 1));
        m_fuseIcons[i] = frame ? petui::drawable(frame, "", 63, 63, 5, 5) : nullptr;
        if (i < 2)
            petui::onClick(frame, OnMountFuseFrameUP, dataOf(i));
    }
    petui::onClick(part(merge, "Button11"), OnMountUIFuseBtnUP);
    petui::onClick(part(merge, "Button12"), OnMountFuseCancelBtnUP);
    m_fuseList = loadPanelWindow("MountMergeList.ui");
    if (m_fuseList) {
        if (auto* scroll = uiparts::find<UIScrollView>(m_fuseList, "scroll"))
            scroll->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        petui::onClick(part(m_fuseList, "CloseButton1"), OnMountFuseSelectCloseBtnUP, nullptr, UI_EFFECT_CLOSE);
    }
    fuseChoosingSlot = fuseFirstMountId = fuseSecondMountId = 0;
    m_curPage = -1;
    switchPage(0);
    m_built = true;
}

void CMountUI::Open()
{
    if (!m_main)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_main);
    if (m_curPage == -1)
        switchPage(0);
    updatePage();
    if (m_listView)
        m_listView->resetStartPos();
}

void CMountUI::Close()
{
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    if (m_main)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_main);
}

void CMountUI::switchPage(short page)
{
    for (int i = 0; i < 3; ++i)
        if (m_main && m_pageButtons[i])
            m_pageButtons[i]->setSelected(i == page);
    if (page < 0 || page > 2)
        return;
    m_curPage = page;
    for (int i = 0; i < 5; ++i)
        shown(m_pages[i], kShownOnPage[page][i]);
    if (page == 2)
        resetFusePage();
}

int CMountUI::selectedMountId() const
{
    const UITreeItem* row = mountTree ? mountTree->getSelect() : nullptr;
    return row ? static_cast<int>(row->getParam64()) : 0;
}

PlayerMountData* CMountUI::selectedMount() const
{
    const int id = selectedMountId();
    return id != 0 ? CHeroMount::instance()->getMountData(id) : nullptr;
}

void CMountUI::setEquipButtons(bool anySelected, bool equipped)
{
    shown(m_listEquip, anySelected && !equipped);
    shown(m_listTakeOff, anySelected && equipped);
}

void CMountUI::updateListPage()
{
    if (!mountTree)
        return;
    const int previous = selectedMountId();
    mountTree->clearChildItem();
    const std::vector<PlayerMountData>& mounts = CHeroMount::instance()->getMounts();
    for (size_t i = 0; i < mounts.size(); ++i) {
        const PlayerMountData& mount = mounts[i];
        const MountData* row = MountCfg::instance()->getMountCfgData(mount.mountId);
        if (!row || !MountEnhanceCfg::instance()->getMountEnhanceCfgData(mount.level))
            continue;
        UITreeItem* item = mountTree->addItemByUiFile("MountListInfo.ui", 383, 75);
        if (!item)
            continue;
        if (previous != 0 ? mount.mountId == previous : i == 0)
            mountTree->setSelect(item);
        item->setParam64(mount.mountId);
        item->setEvent(TE_CLICK, OnMountListItemSelect, nullptr);
        if (UI* head = part(item, "PetHead1")) {
            UI* icon = petui::drawable(head, "", 56, 56, 6, 7, false);
            icon->setImageByFullPath(headPath(*row), false);
            petui::levelMark(icon, mount.level);
        }
        petui::text(part(item, "PlayerName"), row->MountName);
        shown(part(item, "RideButton1"), mount.equipped != 0);
        const int speed = mount.props[PlayerMountData::kMoveSpeed];
        if (UI* bar = part(item, "MountSlot11")) {
            const int width = static_cast<int>(float(speed) / 20000.f * 182.f);
            bar->setWidth(width);
            bar->setContentSize(eng::Size(float(width), float(bar->getHeight())));
        }
        if (UI* label = part(item, "SpeedText")) {
            label->setVisible(true);
            label->setText(checkedFormat("%d%%", speed / 100));
        }
    }
    mountTree->updateChild();
    if (m_main && m_listView)
        mountTree->setPosition(0.f, float(307 - mountTree->getHeight()));
    const PlayerMountData* selected = selectedMount();
    setEquipButtons(mountTree->getSelect() != nullptr, selected && selected->equipped != 0);
    updatePage();
}

void CMountUI::updatePage()
{
    updatePropertyPage();
    updateFeedPage();
    updateShowPage();
}

void CMountUI::updateShowPage()
{
    if (!m_main || !m_animation)
        return;
    if (!mountTree || !mountTree->getSelect()) {
        m_animation->setVisible(false);
        return;
    }
    const PlayerMountData* mount = selectedMount();
    const MountData* row = mount ? MountCfg::instance()->getMountCfgData(mount->mountId) : nullptr;
    if (!row || !MountLevelPropertyCfg::instance()->getMountEnhanceCfgData(mount->level))
        return;
    m_animation->setVisible(true);
    petui::text(part(m_pages[1], "FightPoint"), checkedFormat("%d", mount->fightPoint));
    int model = row->MountModelID;
    if (mount->compoundModelOn == 1)
        if (const MountData* other = MountCfg::instance()->getMountCfgData(mount->compoundModelMountId))
            model = other->MountModelID;
    shown(m_changeModel, mount->compoundModelMountId != 0);
    if (Animation* anim = m_animation->getAnimation()) {
        if (ASprite* sprite = AspriteManager::instance().LoadSprite(SpriteInfo{13, model, 0, 1}, true, false))
            anim->AddASprite(sprite, 1);
        anim->setAnim(0, 0, -1, 0);
        anim->setPositionY(50.f);
    }
}

// ---- actions of page 0 ---------------------------------------------------------------------------

void CMountUI::EquipMount()
{
    if (!mountTree || !mountTree->getSelect()) {
        game::showTextTip(609);
        return;
    }
    const PlayerMountData* mount = selectedMount();
    if (!mount)
        return;
    if (mount->equipped != 0) {
        game::showTextTip(610);
        return;
    }
    pk::U2GS_MountEquipRequest request{};
    request.mountId = mount->mountId;
    request.Send();
}

void CMountUI::CancelEquipMount()
{
    if (!mountTree || !mountTree->getSelect()) {
        game::showTextTip(609);
        return;
    }
    const PlayerMountData* mount = selectedMount();
    if (!mount)
        return;
    if (mount->equipped == 0) {
        game::showTextTip(611);
        return;
    }
    CHeroMount::instance()->setCancelEquipPending(true);
    pk::U2GS_Cancel_MountEquipRequest request{};
    request.Send();
}

void CMountUI::onCompoundModel()
{
    if (const PlayerMountData* mount = selectedMount()) {
        pk::U2GS_MountCompoundModel request{};
        request.mountId = mount->mountId;
        request.Send();
    }
}

void CMountUI::onFreeMount()
{
    const PlayerMountData* mount = selectedMount();
    const MountData* row = mount ? MountCfg::instance()->getMountCfgData(mount->mountId) : nullptr;
    if (!row)
        return;
    m_askMountId = mount->mountId;
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(1668).c_str(), row->MountName), 3, MSGBoxFreeMount,
                               dataOf(mount->mountId), nullptr);
}

void CMountUI::confirmFreeMount()
{
    if (!CHeroMount::instance()->getMountData(m_askMountId)) {
        Log::GetInstance()->info_out("CMountUI release: mount[%d] is gone, nothing sent", m_askMountId);
        return;
    }
    pk::U2GS_HorseSetFree request{};
    request.mountId = m_askMountId;
    request.Send();
}

// ---- callbacks -----------------------------------------------------------------------------------

void OnMontUICloseBtnUP(UI*, void*) { CMountUI::instance()->Close(); }
void OnMontUISwitchPageUP(UI*, void* page) { CMountUI::instance()->switchPage(static_cast<short>(valueOf(page))); }
void OnEquipMountBtnUP(UI*, void*) { CMountUI::instance()->EquipMount(); }
void OnCancelEquipMountBtnUP(UI*, void*) { CMountUI::instance()->CancelEquipMount(); }
void OnMountListItemSelect(UI*, void*) { CMountUI::instance()->updatePage(); }
void OnMountCMBtnUP(UI*, void*) { CMountUI::instance()->onCompoundModel(); }
void OnMountFreeBtnUP(UI*, void*) { CMountUI::instance()->onFreeMount(); }

void MSGBoxFreeMount(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CMountUI::instance()->confirmFreeMount();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CMountUI::unInit", [] { CMountUI::unInit(); }),
};

}  // namespace
