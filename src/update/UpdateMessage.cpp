#include "update/UpdateMessage.h"

#include <cstdint>
#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "protocol/pk_player_world.h"
#include "update/updateGlobal.h"

namespace {

constexpr const char* kLoli = "Origin/Loli.png";

struct Reward {
    const char* cell;
    int itemId;
    int count;
};

const Reward kRewards[] = {
    {"TeamHead4", 3104, 9},
    {"TeamHead3", 5211, 9},
    {"TeamHead2", 5212, 1},
    {"TeamHead1", 5213, 1},
};

UI* window() { return UIManager::Instance()->findUI(UpdateMessage::kLayout); }

}  // namespace

UpdateMessage* UpdateMessage::instance() { return &Singleton<UpdateMessage>::instance(); }

void UpdateMessage::load()
{
    ImageCenter::instance().LoadResource(kLoli);
    UIManager* ui = UIManager::Instance();
    if (!ui->findUI(kLayout)) {
        if (UI* win = loadPanelWindow(kLayout)) {
            const eng::Size screen = eng::Director::getInstance()->getWinSize();
            win->setPosition(screen.width / 2, screen.height / 2);
            if (UI* yes = win->findUI("YES"))
                yes->setEvent(TE_CLICK, &UpdateMessage::OnBtnGoToDownload, nullptr);
            if (UI* no = win->findUI("NO"))
                no->setEvent(TE_CLICK, &UpdateMessage::OnBtnNoThks, nullptr);
            for (const Reward& reward : kRewards)
                AddIconToUI(win->findUI(reward.cell), reward.itemId, reward.count);
        }
    }
    show(false);
}

void UpdateMessage::show(bool open)
{
    if (open)
        ImageCenter::instance().LoadResource(kLoli);
    else
        ImageCenter::instance().UnLoadResource(kLoli);
    UI* win = window();
    if (win == nullptr)
        return;
    if (open) {
        if (UI* taken = win->findUI("AlreadyGet"))
            taken->setVisible(Variant::instance().getPlayerVariant(28) != 0);
        CMainUIOpenCloseHandle::instance()->OpenUI(win);
    } else {
        CMainUIOpenCloseHandle::instance()->CloseUI(win);
    }
}

int UpdateMessage::AddIconToUI(UI* cell, int itemId, int count)
{
    if (cell == nullptr)
        return 0;
    const ItemData* item = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (item == nullptr)
        return 0;
    UI* icon = UI::node();
    icon->setName("ItemIcon");
    icon->setSize(56, 56);
    icon->setAlign(0);
    icon->setImage("Null.png", false);
    icon->setPosition(5, 5);
    cell->addChild(icon);
    icon->setImage("Icon/ItemIcon/" + item->iconPath, false);
    char text[64];
    std::snprintf(text, sizeof text, "<C=255,255,0>%d</C> ", count);
    icon->setText(text, 18, 68);
    icon->setIgnoreTouch(true);
    cell->setEvent(TE_CLICK, &UpdateMessage::OnBtnClickItem, reinterpret_cast<void*>(static_cast<intptr_t>(itemId)));
    return 1;
}

void UpdateMessage::updateUI() {}

void UpdateMessage::OnBtnClickItem(UI* cell, void* itemId)
{
    if (cell == nullptr)
        return;
    const eng::Point at = cell->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(
        static_cast<int>(reinterpret_cast<intptr_t>(itemId)),
        eng::Rect(at.x, at.y, static_cast<float>(cell->getWidth()), static_cast<float>(cell->getHeight())));
}

void UpdateMessage::OnBtnGoToDownload(UI*, void*)
{
    UpdateMessage* self = instance();
    self->show(false);
    pk::U2GS_StartUpdatePackage().Send();
    self->UpdateRewardUse();
}

void UpdateMessage::OnBtnNoThks(UI*, void*)
{
    if (updateGlobal::getInstance()->m_platformId == 339)
        MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), "데이터 업데이트후 다음 맵으로 진행할수 있습니다!",
                                   1);
    instance()->show(false);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Entering, "UpdateMessage::load", [] { UpdateMessage::instance()->load(); }),
};

}  // namespace
