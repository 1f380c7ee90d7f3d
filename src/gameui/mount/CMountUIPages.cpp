// The mount screen's page 1 (properties now and at the next level, the feed
// panel) and page 2 (fusing two mounts, with its choice window).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "UI/UITree.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/mount/MountCfg.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/pet/PetUIParts.h"
#include "protocol/pk_mount.h"

using petui::part;
using petui::shown;

namespace {

// The name text of each property, in property order.
constexpr int kPropertyText[PlayerMountData::kProperties] = {
    483, 457, 489, 490, 491, 492, 493, 494, 495, 469, 470, 485, 486, 487, 488, 447, 448, 454,
    449, 450, 451, 452, 453, 484, 471, 472, 473, 474, 475, 476, 477, 478, 479, 480, 481, 482};
void* dataOf(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int valueOf(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

bool isFlat(int index) { return index >= 15 && index <= 22; }

std::string headPath(const MountData& row) { return checkedFormat("Icon/MountIcon/mth%d.png", row.MountHeadIco); }

}  // namespace

// ---- formats -------------------------------------------------------------------------------------

std::string CMountUI::ratePiece(int value, bool sign)
{
    const float percent = float(value) / 100.f;
    const bool fraction = percent != std::trunc(percent);
    const char* plus = sign && percent >= 0.f ? "+" : "";
    return fraction ? checkedFormat("%s%0.2f%%", plus, percent) : checkedFormat("%s%d%%", plus, int(percent));
}

std::string CMountUI::propertyValueLine(int index, int now, int next)
{
    if (isFlat(index))
        return checkedFormat("<O=3>+%d</O>-><O=4>%d</O>\n", now, next);
    return "<O=3>" + ratePiece(now, true) + "</O>-><O=4>" + ratePiece(next, false) + "</O>\n";
}

// ---- page 1: the properties ----------------------------------------------------------------------

void CMountUI::updatePropertyPage()
{
    if (!mountTree || !mountTree->getSelect()) {
        shown(m_infoEquip, false);
        shown(m_infoTakeOff, false);
        if (m_main && m_infoView)
            m_infoView->removeAllChildrenWithCleanup(true);
        shown(m_infoHeadIcon, false);
        if (m_speedBar) {
            m_speedBar->setWidth(speedBarFullWidth);
            m_speedBar->setContentSize(eng::Size(float(speedBarFullWidth), float(m_speedBar->getHeight())));
        }
        shown(part(m_pages[2], "SpeedText"), false);
        return;
    }
    const PlayerMountData* mount = selectedMount();
    const MountData* row = mount ? MountCfg::instance()->getMountCfgData(mount->mountId) : nullptr;
    if (!row)
        return;
    const bool equipped = mount->equipped != 0;
    shown(m_infoEquip, !equipped);
    shown(m_infoTakeOff, equipped);
    setEquipButtons(true, equipped);
    std::string names, values;
    const eng::Color3B white{255, 255, 255};
    auto add = [&](int i) {
        if (mount->props[i] == 0)
            return;
        UIText::addStrItemToString(names, checkedFormat("<O=3>%s:</O>\n", text(kPropertyText[i])), white, false);
        UIText::addStrItemToString(values, propertyValueLine(i, mount->props[i], mount->nextProps[i]), white, false);
    };
    for (int i = 15; i <= 22; ++i)
        add(i);
    for (int i = 0; i < PlayerMountData::kProperties; ++i)
        if (!isFlat(i))
            add(i);
    if (m_main && m_infoView) {
        const eng::Size box(float(m_infoView->getWidth()), 0.f);
        UIText* nameBlock = UIText::initUITextWithString(names, 20.f, box, 18, true);
        UIText* valueBlock = UIText::initUITextWithString(values, 20.f, box, 20, true);
        m_infoView->removeAllChildrenWithCleanup(true);
        const int top = m_infoView->getHeight() - (nameBlock ? nameBlock->getHeight() : 0) - 10;
        if (nameBlock) {
            nameBlock->setPosition(40.f, float(top));
            m_infoView->addChild(nameBlock);
        }
        if (valueBlock) {
            valueBlock->setPosition(-40.f, float(top));
            m_infoView->addChild(valueBlock);
        }
    }
    if (m_main && m_infoHeadIcon) {
        m_infoHeadIcon->setImageByFullPath(headPath(*row), false);
        m_infoHeadIcon->setVisible(true);
    }
    petui::text(part(m_pages[2], "MountName"), row->MountName);
    const int speed = mount->props[PlayerMountData::kMoveSpeed];
    if (m_speedBar) {
        const int width = static_cast<int>(float(speedBarFullWidth) * (float(speed) / 20000.f));
        m_speedBar->setWidth(width);
        m_speedBar->setContentSize(eng::Size(float(width), float(m_speedBar->getHeight())));
    }
    if (UI* label = part(m_pages[2], "SpeedText")) {
        label->setText(checkedFormat("%d%%", speed / 100));
        label->setVisible(true);
    }
    if (m_main && m_infoView)
        m_infoView->resetStartPos();
}

// ---- page 1: feeding -----------------------------------------------------------------------------

void CMountUI::updateFeedPage()
{
    UI* feed = m_pages[3];
    if (!feed)
        return;
    if (!mountTree || !mountTree->getSelect()) {
        feed->setVisible(false);
        shown(m_feedHeadIcon, false);
        return;
    }
    const PlayerMountData* mount = selectedMount();
    const MountData* row = mount ? MountCfg::instance()->getMountCfgData(mount->mountId) : nullptr;
    const MountEnhanceData* enhance =
        mount ? MountEnhanceCfg::instance()->getMountEnhanceCfgData(mount->level) : nullptr;
    if (!row || !enhance) {
        feed->setVisible(false);
        return;
    }
    if (UI* bar = part(feed, "InstanceNow1"))
        petui::clipBar(bar, CPetUI::barWidth(bar->getWidth(), mount->benison, enhance->benison_Max));
    if (m_main && m_feedHeadIcon) {
        m_feedHeadIcon->setImageByFullPath(headPath(*row), false);
        m_feedHeadIcon->setVisible(true);
    }
    petui::text(part(feed, "MountLevel"), checkedFormat("%d", mount->level));
    if (const ItemData* item = ItemCfg::instance()->findItemDataByID(enhance->itemid, "")) {
        const int count = petui::bagCount(item->id);
        petui::itemIcon(m_feedItemIcon, *item);
        shown(m_feedNotEnough, count <= 0);
        if (m_main && m_feedItemIcon) {
            const eng::Size box =
                m_feedNotEnough ? eng::Size(float(m_feedNotEnough->getWidth()), float(m_feedNotEnough->getHeight()))
                                : eng::Size();
            m_feedItemIcon->setText(checkedFormat(count > 0 ? "%d/%d" : "<C=255,0,0>%d/%d</C>", 1, count), 18, box, 66,
                                    false);
        }
    }
    petui::text(part(feed, "NumGridBase2"), checkedFormat("%d%%", int(float(enhance->EnhanceRate) / 100.f)));
    const CHero* h = game::hero();
    petui::text(
        part(feed, "PlayerAttribut11"),
        checkedFormat(h && h->canUseBindedMoney(enhance->EnhanceCost) ? "%d" : "<O=8>%d</O>", enhance->EnhanceCost));
    for (int i = 0; i < 5; ++i) {
        shown(part(feed, checkedFormat("UpgradeBase%d", i + 1)), i < enhance->times);
        shown(part(feed, checkedFormat("UpgradeBar%d", i + 1)), i < mount->enhanceTimes);
    }
}

namespace {

// Feeds the mount of that id once (0) or in one go (1), or offers the feed item for sale.
void feed(CMountUI* screen, int mountId, int8_t oneKey)
{
    if (mountId == 0) {
        game::showTextTip(609);
        return;
    }
    const PlayerMountData* mount = CHeroMount::instance()->getMountData(mountId);
    if (!mount) {
        Log::GetInstance()->info_out("CMountUI feed: mount[%d] is gone, nothing sent", mountId);
        return;
    }
    const MountEnhanceData* enhance = MountEnhanceCfg::instance()->getMountEnhanceCfgData(mount->level);
    const ItemData* item = enhance ? ItemCfg::instance()->findItemDataByID(enhance->itemid, "") : nullptr;
    if (!item)
        return;
    if (petui::bagCount(item->id) >= 1) {
        CWaitingUI::instance()->Open();
        pk::U2GS_LevelUpRequest request{};
        request.mountId = mount->mountId;
        request.mode = oneKey;
        request.Send();
        return;
    }
    CBazzarItem* shop = CBazzarItem::instance();
    shop->setIsUpdataUI(true);
    shop->setNumberChangeData(screen->getLevelItemIcon(), screen->getLevelNotEnoughItem(), 1, item->id, true);
    shop->Open(item->id, 0);
}

}  // namespace

void CMountUI::feedMount()
{
    if (!mountTree || !mountTree->getSelect()) {
        game::showTextTip(609);
        return;
    }
    if (const PlayerMountData* mount = selectedMount())
        feed(this, mount->mountId, 0);
}

void CMountUI::askOneKeyFeed()
{
    m_askMountId = selectedMountId();
    MessageBoxUI::UIMessageBox(text(36), text(793), 3, onMsgOneKeyFeed, nullptr, nullptr);
}

void CMountUI::oneKeyFeedMount() { feed(this, m_askMountId, 1); }

void CMountUI::showLevelUPItemTips()
{
    const PlayerMountData* mount = selectedMount();
    const MountEnhanceData* enhance =
        mount ? MountEnhanceCfg::instance()->getMountEnhanceCfgData(mount->level) : nullptr;
    if (UI* icon = m_main.live(m_feedItemIcon); enhance && icon)
        ItemTipsUI::instance()->setSelectedCell(enhance->itemid, petui::screenRect(icon));
}

// ---- page 2: fusion ------------------------------------------------------------------------------

void CMountUI::showFuseList(bool show, int slot)
{
    if (!m_fuseList)
        return;
    if (!show) {
        CMainUIOpenCloseHandle::instance()->CloseUI(m_fuseList);
        return;
    }
    fuseChoosingSlot = slot;
    updateFuseList();
    CMainUIOpenCloseHandle::instance()->OpenUI(m_fuseList);
}

void CMountUI::updateFuseList()
{
    auto* scroll = uiparts::find<UIScrollView>(m_fuseList, "scroll");
    if (!scroll)
        return;
    scroll->removeAllChildrenWithCleanup(true);
    if (fuseChoosingSlot == 0 || fuseChoosingSlot == 1)
        petui::text(part(m_fuseList, "Tittle"), text(fuseChoosingSlot == 0 ? 1044 : 1045));
    int y = scroll->getHeight() - 70;
    for (const PlayerMountData& mount : CHeroMount::instance()->getMounts()) {
        const MountData* row = MountCfg::instance()->getMountCfgData(mount.mountId);
        if (!row)
            continue;
        UI* item = scroll->loadChild("MountMergeListItem.ui");
        if (!item)
            continue;
        item->setPosition(3.f, float(y));
        y -= 70;
        petui::text(part(item, "name"), row->MountName);
        petui::onClick(part(item, "select"), OnMountFuseListSelect, dataOf(mount.mountId));
        if (UI* head = part(item, "PetHead1")) {
            UI* icon = petui::drawable(head, "", 57, 57, 5, 5, false);
            icon->setImageByFullPath(headPath(*row), false);
            const eng::Size box(float(icon->getWidth()), float(icon->getHeight()));
            head->setText(mount.level != 0 ? checkedFormat("<O=11>+%d</O>", mount.level) : std::string(), 0, box, 68,
                          "Font/8.fnt", false);
        }
    }
}

void CMountUI::onSelectFuseMount(int mountId)
{
    if (fuseChoosingSlot != 0 && fuseChoosingSlot != 1)
        return;
    const MountData* row = MountCfg::instance()->getMountCfgData(mountId);
    const PlayerMountData* mount = CHeroMount::instance()->getMountData(mountId);
    if (!row || !mount)
        return;
    UI* merge = m_main.live(m_pages[4]);
    (fuseChoosingSlot == 0 ? fuseFirstMountId : fuseSecondMountId) = mountId;
    if (UI* icon = m_main.live(m_fuseIcons[fuseChoosingSlot])) {
        icon->setImageByFullPath(headPath(*row), false);
        icon->setVisible(true);
        petui::levelMark(icon, mount->level);
    }
    if (UI* name = part(merge, fuseChoosingSlot == 0 ? "PetName1" : "PetName2")) {
        name->setVisible(true);
        name->setText(row->MountName);
    }
    if (fuseFirstMountId == 0 || fuseSecondMountId == 0)
        return;
    const MountData* firstRow = MountCfg::instance()->getMountCfgData(fuseFirstMountId);
    const PlayerMountData* first = CHeroMount::instance()->getMountData(fuseFirstMountId);
    const PlayerMountData* second = CHeroMount::instance()->getMountData(fuseSecondMountId);
    if (!firstRow || !first || !second)
        return;
    const MountFuseData* fuse = MountFuseCfg::instance()->getMountFuseCfgData(std::abs(first->level - second->level));
    if (!fuse)
        return;
    petui::text(part(merge, "PlayerAttribut11"), checkedFormat("%d", fuse->money));
    if (UI* result = m_main.live(m_fuseIcons[2])) {
        result->setImageByFullPath(headPath(*firstRow), false);
        result->setVisible(true);
        petui::levelMark(result, std::max(first->level, second->level));
    }
}

void CMountUI::askFuse() { MessageBoxUI::UIMessageBox(text(36), text(1043), 3, MountFuseAst, nullptr, nullptr); }

void CMountUI::onFuse()
{
    // The slots as they stand, empty ones as 0: the server answers an id it does not know.
    pk::U2GS_MountFuse request{};
    request.firstMountId = fuseFirstMountId;
    request.secondMountId = fuseSecondMountId;
    request.Send();
}

void CMountUI::clearFuseSlot(int slot)
{
    shown(m_main.live(m_fuseIcons[slot]), false);
    shown(part(m_main.live(m_pages[4]), slot == 0 ? "PetName1" : "PetName2"), false);
}

void CMountUI::resetFusePage()
{
    fuseFirstMountId = fuseSecondMountId = 0;
    clearFuseSlot(0);
    clearFuseSlot(1);
    shown(m_main.live(m_fuseIcons[2]), false);
}

// ---- callbacks -----------------------------------------------------------------------------------

void OnMountFeedBtnUP(UI*, void*) { CMountUI::instance()->feedMount(); }
void OnMountOneKeyFeedBtnUP(UI*, void*) { CMountUI::instance()->askOneKeyFeed(); }

void onMsgOneKeyFeed(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CMountUI::instance()->oneKeyFeedMount();
}

void OnMountLevelUPItemFrameUP(UI*, void*) { CMountUI::instance()->showLevelUPItemTips(); }
void OnMountFuseFrameUP(UI*, void* slot) { CMountUI::instance()->showFuseList(true, valueOf(slot)); }
void OnMountUIFuseBtnUP(UI*, void*) { CMountUI::instance()->askFuse(); }
void OnMountFuseCancelBtnUP(UI*, void*) { CMountUI::instance()->resetFusePage(); }
void OnMountFuseSelectCloseBtnUP(UI*, void*) { CMountUI::instance()->showFuseList(false, 0); }

void OnMountFuseListSelect(UI*, void* mountId)
{
    CMountUI* screen = CMountUI::instance();
    screen->onSelectFuseMount(valueOf(mountId));
    screen->showFuseList(false, 0);
}

void MountFuseAst(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CMountUI::instance()->onFuse();
}
