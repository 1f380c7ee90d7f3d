// The acupoint window's page 2: treasure digging.
#include <cstdio>
#include <string>

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIScrollView.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "gameui/acupoint/AcupointParts.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/bag/ItemTipsUI.h"
#include "protocol/pk_player_cultivation.h"

using namespace acupoint;

// Set by the click that sends the dig request and read when the result arrives, to place the
// effect on the button that was pressed.
int CAcupointUI::s_lastDigLevel = 0;

namespace {

// The position in this table is the dig level sent to the server, and kClosedPictures has to keep
// the same order.
constexpr const char* kLevelButtons[CAcupointUI::kDigLevels] = {"TreasureGreenUp", "TreasureBlueUp", "TreasurePurpleUp",
                                                                "TreasureOrangeUp", "TreasureRedUp"};
// Level 0 has no closed picture because GetTanBaoLevelOpenState reports it open in any case.
constexpr const char* kClosedPictures[CAcupointUI::kDigLevels] = {nullptr, "TreasureBlueDown", "TreasurePurpleDown",
                                                                  "TreasureOrangeDown", "TreasureRedDown"};
constexpr float kListOffset = 975.f;

}  // namespace

// Levels above 0 are read from the player's flags, shifted by one as level 0 needs none: level 3
// looks at index 2 of variant 43.
bool CAcupointUI::GetTanBaoLevelOpenState(int level)
{
    return level <= 0 || Variant::instance().getPlayerVariantFlag(43, level - 1) != 0;
}

// Wires the page after init has loaded it. The dig buttons come before the list, so a missing list
// or row file costs only the jewel list.
void CAcupointUI::buildDiggingPage()
{
    UI* page = m_pPages[2];
    if (!page)
        return;
    onClick(page->findUI("Button1"), OnAcupointAvtiveMaxTanBaoBtnUP);
    m_pDigName = page->findUI("InputBox1");
    m_pDigMoney = page->findUI("NumGridBase1");
    m_pDigBoundMoney = page->findUI("NumGridBase2");
    for (int level = 0; level < kDigLevels; ++level) {
        m_pDigButtons[level] = page->findUI(kLevelButtons[level]);
        onClick(m_pDigButtons[level], OnAcupointTanBaoIconUP, indexPointer(level));
        // The first test keeps the null name of level 0 away from findUI.
        if (kClosedPictures[level] && (m_pDigClosed[level] = page->findUI(kClosedPictures[level])))
            m_pDigClosed[level]->setEnable(false);
    }
    m_pDigCount = page->findUI("null11");
    auto* list = page->find<UIScrollView>("FrameList2");
    if (!list)
        return;
    list->SetScrollType(4);
    UI* rows = list->loadChild("PointLife_LianMingList.ui");
    if (!rows)
        return;
    rows->setPosition(7.f, float(list->getHeight()) - kListOffset);
    if ((m_pDigSelect = rows->findUI("ItemSelect1"))) {
        m_pDigSelect->setVisible(false);
        m_pDigSelect->setIgnoreTouch(true);
    }
    for (int n = 1; n <= kListCells; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "PetHead%d", n);
        UI* cell = rows->findUI(name);
        if (!cell)
            continue;
        m_pDigCells[n - 1] = cell;
        onClick(cell, OnAcupointTanBaoItemSelect, indexPointer(n - 1));
        m_pDigIcons[n - 1] = addCellIcon(cell, 58, true, &m_pDigLocks[n - 1]);
    }
}

// Draws the page from what the client already knows and only then asks the server, so the page is
// filled before any answer comes. The selection is dropped because the list has just been
// refilled.
void CAcupointUI::showDiggingPage()
{
    for (int i = 0; i < 3; ++i)
        if (m_pPages[i])
            m_pPages[i]->setVisible(i == 2);
    UpdateTanBaoPage();
    UpdateTanBaoItemPage();
    m_selectedDigCell = -1;
    if (m_pDigSelect)
        m_pDigSelect->setVisible(false);
    if (m_pDigName)
        m_pDigName->setText("");
    pk::U2GS_RequestOpenTreasureUI request{};
    request.Send();
}

// Shows either the button or the closed picture of a level, never both, so a closed level offers
// nothing to dig with.
void CAcupointUI::UpdateTanBaoPage()
{
    for (int level = 0; level < kDigLevels; ++level) {
        const bool open = GetTanBaoLevelOpenState(level);
        if (m_pDigClosed[level])
            m_pDigClosed[level]->setVisible(!open);
        if (m_pDigButtons[level])
            m_pDigButtons[level]->setVisible(open);
    }
}

void CAcupointUI::UpdateTanBaoItemPage()
{
    if (CHero* hero = game::hero()) {
        if (m_pDigMoney)
            m_pDigMoney->setText(checkedFormat("%d", hero->getmoney()));
        if (m_pDigBoundMoney)
            m_pDigBoundMoney->setText(checkedFormat("%d", hero->getmoneyBinded()));
    }
    // Refills the cell table that digListItem reads; it is separate from the compose page's table,
    // so each page keeps its own view of the bag.
    fillBagCells(kListCells, m_pDigIcons, m_pDigLocks, m_digBagCells,
                 [](const ItemData& data) { return data.itemType == kJewelItemType; });
}

ClientItem* CAcupointUI::digListItem(int cell) const
{
    return cell >= 0 && cell < kListCells ? bagItem(m_digBagCells[cell]) : nullptr;
}

// Selects a jewel for viewing only: a second click on the same cell opens its tip, where the
// compose page would place the jewel.
void CAcupointUI::OnTanBaoItemSelect(int cell)
{
    if (cell < 0 || cell >= kListCells || !m_pDigCells[cell])
        return;
    if (m_pDigSelect) {
        const eng::Point at = m_pDigCells[cell]->getPosition();
        m_pDigSelect->setPosition(at.x - 4.f, at.y - 4.f);
        m_pDigSelect->setVisible(true);
    }
    ClientItem* item = digListItem(cell);
    if (cell == m_selectedDigCell && item) {
        UI* frame = m_pDigCells[cell];
        ItemTipsUI::instance()->setSelectedCell(
            item->getServerItem().item_data_id,
            eng::Rect(frame->getRealPos(), eng::Size(float(frame->getWidth()), float(frame->getHeight()))));
    } else if (cell != m_selectedDigCell) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
    if (m_pDigName)
        m_pDigName->setText(colouredName(item));
    // Updated after the comparison above, which needs the cell of the previous click.
    m_selectedDigCell = cell;
}

void CAcupointUI::UpdateTanBaoRemainCnt(int count)
{
    if (m_pDigCount)
        m_pDigCount->setText(checkedFormat("%d", count));
}

void CAcupointUI::askActivateMaxLevel()
{
    const int most = GlobalSetup::instance()->geGlobalSetupData()->ActiveTanBaoMaxLevel;
    // The limit is passed twice because the text takes two numbers. The request is sent by
    // AvtiveMaxTanBaoAsk after a yes.
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(1473).c_str(), most, most), 3, AvtiveMaxTanBaoAsk, nullptr,
                               nullptr);
}

void CAcupointUI::OnGS2U_DiggingUpTreasureResult(pk::GS2U_DiggingUpTreasureResult* msg)
{
    // Comes before every check, because the waiting window opened by the dig click would otherwise
    // stay up after a failed dig or a null message.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    // Only result 1 carries on to the count, list and effect; other codes show their tip, if they
    // have one, and leave the page as it is.
    if (msg->result != 1) {
        if (const int textId = textOfCode({{-1, 1470}, {-2, 1471}, {-3, 1472}, {-4, 1477}}, msg->result))
            game::showTextTip(textId);
        return;
    }
    UpdateTanBaoRemainCnt(msg->digsLeft);
    UpdateTanBaoItemPage();
    UpdateTanBaoPage();
    std::string found;
    // Each item becomes a tag for the tip text: ids 101 and 102 give " <X=101>  <X=102> ". An
    // empty list leaves the string empty.
    for (int32_t id : msg->itemDataIds)
        found += checkedFormat(" <X=%d> ", id);
    const std::string line = checkedFormat(text(1479).c_str(), found);
    // Without a button there is no place for the effect, but the tip with the items found is still
    // shown.
    if (s_lastDigLevel <= 4 && getDigButton(s_lastDigLevel)) {
        AnimSFX* effect = AnimSFX::create();
        effect->Initialize();
        if (Animation* animation = effect->GetAnimation()) {
            animation->LoadASprite(0, 19, 0, 1, false, false);
            animation->setAnim(8, 0, -1, 0);
            animation->setScale(1.f);
            effect->SetLifeTime(animation->getAnimTime(8));
        }
        effect->SetSFXLocation(eSFXLocation_SceneFrontUI);
        effect->SetLifeStyle(eLifeStyle_Timed);
        effect->SetFollowCamera(true);
        effect->SetOriginPosition(getDigButton(s_lastDigLevel)->getRealPos() + eng::Point(42.f, -10.f));
        // The module takes the effect over; with no module it is released here.
        if (SFXModule* effects = SceneInstance::instance().getSFXModule())
            effects->AddSFX(effect);
        else
            effect->release();
    }
    game::showTip(line);
}

void CAcupointUI::OnGS2U_UpgradeTreasureToHighLevelResult(pk::GS2U_UpgradeTreasureToHighLevelResult* msg)
{
    if (!msg)
        return;
    if (const int textId = textOfCode({{1, 1474}, {-1, 1475}, {-2, 1476}, {-3, 1478}}, msg->result))
        game::showTextTip(textId);
    // Rereads the level flags, so newly opened levels swap their closed picture for the button.
    if (msg->result == 1)
        UpdateTanBaoPage();
}

void OnAcupointTanBaoIconUP(UI*, void* level)
{
    // The level is stored before sending, since the result handler needs it. The waiting window
    // opened below is closed by OnGS2U_DiggingUpTreasureResult.
    CAcupointUI::s_lastDigLevel = pointerIndex(level);
    pk::U2GS_DiggingUpTreasure request{};
    request.spot = CAcupointUI::s_lastDigLevel;
    request.Send();
    CWaitingUI::instance()->Open();
}

void OnAcupointTanBaoItemSelect(UI*, void* index)
{
    const int cell = pointerIndex(index);
    if (cell < CAcupointUI::kListCells)
        CAcupointUI::instance()->OnTanBaoItemSelect(cell);
}

void OnAcupointAvtiveMaxTanBaoBtnUP(UI*, void*) { CAcupointUI::instance()->askActivateMaxLevel(); }

void AvtiveMaxTanBaoAsk(enMSG answer, void*, void*)
{
    // The request has no fields to fill; a yes is all that it takes.
    if (answer != MSG_YES)
        return;
    pk::U2GS_UpgradeTreasureToHighLevel request{};
    request.Send();
}
