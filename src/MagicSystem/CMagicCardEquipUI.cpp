/*
 * Runs the card equip page: twelve slot frames and a list of the cards of one category. init loads
 * the layout and wires the buttons; updateUI resets the slots, has setSubPage rebuild the list and
 * updateInfo put the placed cards into slots. Clicks arrive in the free functions at the end,
 * which pass them to the singleton's methods; these keep the selected slot, cell and card id.
 * Equipping and taking out only send a request, so the slots change when updateUI runs again with
 * new data.
 */
#include "MagicSystem/CMagicCardEquipUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicCardUpgradeUI.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicTipsUI.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/CWaitingUI.h"
#include "UI/UIScrollView.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "gameui/main/CIconRemindPage.h"
#include "protocol/pk_player_artifacts.h"

using magicui::part;

namespace {

constexpr const char* kSlotBack = "Origin/artifact_slot_bg.png";
constexpr int kSlotPictureTag = 123;
constexpr int kSlotGoldTag = 1234;
constexpr int kSlotLockTag = 1233;
constexpr int kMarkerTag = 12345;
constexpr int kFrameTag = 3;
constexpr int kCellGoldTag = 12344321;
constexpr int kCellIconTag = 123321;
constexpr int kCoverTag = 123322;
constexpr int kCell = 72;
constexpr int kGap = 16;
constexpr int kMargin = 12;

std::string cardIcon(const CMagicCardData& card) { return checkedFormat("Icon/ItemIcon/i%d.png", card.icon); }

bool isGold(const CMagicCardData& card) { return CMagicSystemUI::instance()->getProgress(card.id) >= card.goUp; }

UI* slotOf(UI* root, int number) { return part(root, checkedFormat("FrameBase%d", number)); }

}  // namespace

CMagicCardEquipUI* CMagicCardEquipUI::instance() { return initOnce(Singleton<CMagicCardEquipUI>::instance()); }

// uninit clears m_root but leaves m_initialised set, so this null check is what builds the page
// again after a teardown. A layout that failed to load is tried again on the next call too.
UI* CMagicCardEquipUI::getUI()
{
    if (!m_root)
        init();
    return m_root;
}

void CMagicCardEquipUI::init()
{
    m_root = getUIByName("Artifact_CardEquip.ui");
    if (m_root) {
        m_root->retain();
        for (const char* name : {"slot_sel", "card_sel"}) {
            if (UI* ui = m_root->findUI(name)) {
                ui->setVisible(false);
                ui->setIgnoreTouch(true);
            }
        }
        magicui::onClick(m_root->findUI("Button11"), onClick_quip);
        magicui::onClick(m_root->findUI("Button22"), onBtnClick_upgrade);
        for (const char* name : {"life_desc", "atk_desc", "def_desc", "gold_card_num_desc", "gold_card_num"})
            magicui::shown(m_root->findUI(name), false);
        m_tabStrip = m_root->loadChild("Artifact_CardEquip_Page.ui");
        for (int n = 1; n <= 6; ++n) {
            UI* tab = part(m_tabStrip, checkedFormat("ChatUI_InsertUI_PageButton%d", n));
            if (!tab)
                continue;
            tab->setEvent(TE_CLICK, onClick_Tab, nullptr);
            tab->setTag(n);
            tab->setSelected(n == 1);
        }
        onShow(true);
        if (UI* back = m_root->findUI("slot_bg"))
            back->setImageByFullPath(kSlotBack, false);
    }
    for (int i = 0; i < kSlots; ++i)
        m_unlockLevels[i] = i < 6 ? 0 : 10 * i - 50;
    m_initialised = true;
    // A category must be set before updateUI, which passes m_currentTab on to setSubPage; the
    // initial 0 would fail its range check.
    setSubPage(1);
    updateUI();
}

void CMagicCardEquipUI::onShow(bool shown)
{
    if (shown)
        ImageCenter::instance().LoadResource(kSlotBack);
    else
        ImageCenter::instance().UnLoadResource(kSlotBack);
}

// Also resets the upgrade window, which is opened from this page. The tab, cell and slot pointers
// lead into the tree under m_root, so they are cleared together with it.
void CMagicCardEquipUI::uninit()
{
    if (m_root) {
        // Detach first and release last: the retain from init keeps the object valid during the
        // detach.
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
    m_root = nullptr;
    m_tabStrip = nullptr;
    m_selectedCell = nullptr;
    m_selectedSlot = nullptr;
    m_currentTab = 0;
    m_slotCardId = 0;
    m_selectedCardId = 0;
    CMagicCardUpgradeUI::instance()->unInit();
}

// Every slot is first brought back to its empty look with null click data, because updateInfo only
// fills slots and would leave a removed card showing. Without a root or a weapon record nothing
// changes.
void CMagicCardEquipUI::updateUI()
{
    const CMagicWeaponData* record = CMagicSystemUI::instance()->getCurMagicWeaponData();
    if (!m_root || !record)
        return;
    const int unlocked = getUnlockedNumber();
    for (int i = 0; i < kSlots; ++i) {
        UI* slot = slotOf(m_root, i + 1);
        if (!slot)
            continue;
        slot->setEvent(TE_CLICK, onClick_slot, nullptr);
        slot->setTag(i + 1);
        for (int tag : {kSlotPictureTag, kSlotGoldTag, kSlotLockTag})
            slot->removeChildByTag(tag);
        slot->setSubImage(kSlotPictureTag, i < unlocked ? "UI/Res/PetHead.png" : "UI/Res/Bagclock1.png");
        // Only slots 7 to 12 can carry a lock. At weapon level 25 the slots needing 10 and 20 have
        // none, while slots 9 to 12, needing 30 to 60, show it.
        if (i > 5 && m_unlockLevels[i] > record->level) {
            UI* lock = magicui::element(nullptr, 64, 64, 0.f, 0.f);
            lock->setAlign(4);
            lock->setImageByFullPath("UI/Res/ItemLock.png", false);
            lock->setText(checkedFormat(text(1973).c_str(), m_unlockLevels[i], m_unlockLevels[i]));
            lock->setIgnoreTouch(true);
            slot->addChild(lock, 0, kSlotLockTag);
        }
    }
    setSubPage(m_currentTab);
    updateInfo();
    CMagicCardUpgradeUI::instance()->update();
}

// Rebuilds the list for one category by walking all card configs and keeping those whose position2
// equals tab. The card remembered in m_selectedCardId is marked again if it belongs here, so a
// refresh does not lose the selection.
void CMagicCardEquipUI::setSubPage(int tab)
{
    if (!m_root)
        return;
    if (tab < 1 || tab > 6)
        magicui::assertBox("MagicSystem/MagicCardEquipUI", "setSubPage", 595);
    m_currentTab = tab;
    // The old cells are destroyed below; a kept pointer would be used by onSelect_Card to hide its
    // marker.
    m_selectedCell = nullptr;
    auto* list = m_root->find<UIScrollView>("list");
    if (!CMagicSystemUI::instance()->getMagicInfo() || !list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(4);
    int k = 0;
    for (const auto& card : CMagicCardConfig::instance()->getDatas()) {
        if (card->position2 != tab)
            continue;
        UI* cell = add_card_to(card.get(), k++, CMagicSystemUI::instance()->isActive(card->id));
        if (card->id == m_selectedCardId)
            onSelect_Card(cell, card.get(), false);
    }
    while (k < kMinCells)
        add_card_to(nullptr, k++, false);
}

// Places a cell by index in rows of five, each step being 72 + 16 = 88. Index 7 is column 2, row
// 1: x = 88 * 2 + 12 = 188 and y = list height - 88 - 72 - 12. A null card makes an empty cell
// whose click clears the selection.
UI* CMagicCardEquipUI::add_card_to(const CMagicCardData* card, int index, bool active)
{
    UI* cell = magicui::element(nullptr, kCell, kCell, 0.f, 0.f);
    // Named so that a script can touch it.
    cell->setName(checkedFormat("CardCell%d", index));
    cell->setSubImage(kFrameTag, "UI/Res/FrameBase.png");
    void* data = const_cast<CMagicCardData*>(card);
    if (card) {
        if (isGold(*card))
            cell->setSubImage(kCellGoldTag, "UI/Res/gold_card.png");
        cell->setSubImage(kCellIconTag, cardIcon(*card));
        if (!active) {
            UI* note = magicui::label(cell, text(233), 0.f, 0.f, -1);
            note->setPosition(float(cell->getWidth() - note->getWidth()), 0.f);
            cell->setSubImage(kCoverTag, "UI/Res/NPCCover2.png");
        }
    }
    cell->setEvent(TE_CLICK, onClick_Card, data);
    if (UI* list = part(m_root, "list")) {
        list->addChild(cell);
        const int c = index % 5, r = index / 5;
        cell->setPosition(float(kCell * c + kGap * c + kMargin),
                          float(list->getHeight() - (kCell * r + kGap * r) - cell->getHeight() - kMargin));
    }
    return cell;
}

// Fills slots from the owned cards on top of the reset done by updateUI. Gold cards are counted
// whether placed or not, before the test of the placed flag.
void CMagicCardEquipUI::updateInfo()
{
    CMagicSystemUI* window = CMagicSystemUI::instance();
    const CMagicWeaponData* record = window->getCurMagicWeaponData();
    if (!m_root || !record)
        return;
    const struct {
        const char* name;
        int value;
    } values[] = {{"life", record->hp}, {"attack", record->atk}, {"defense", record->def}};
    for (const auto& v : values) {
        if (UI* ui = m_root->findUI(v.name)) {
            ui->setText(v.value);
            ui->setVisible(false);
        }
    }
    UI* goldCount = m_root->findUI("gold_card_num");
    // Though init hides it, gold_card_num is required here: without it no slot is filled.
    if (!goldCount || !window->getMagicInfo())
        return;
    int gold = 0;
    int placed[7] = {};
    for (const pk::cardDetail& entry : window->getMagicInfo()->cards) {
        const CMagicCardData* card = CMagicCardConfig::instance()->getDataByID(entry.cardId);
        if (!card)
            continue;
        const bool isGoldCard = entry.progress >= card->goUp;
        if (isGoldCard)
            ++gold;
        if (entry.placed == 0 || card->position2 > getUnlockedNumber())
            continue;
        // Guards the placed array and the slot names; a category outside 1 to 6 has no slot.
        if (card->position2 < 1 || card->position2 > 6) {
            Log::GetInstance()->debug_out("CMagicCardEquipUI card %d of category %d in no slot", card->id,
                                          card->position2);
            continue;
        }
        const int category = card->position2;
        // Each category has two slots. With category 3, the first placed card goes to FrameBase3
        // and the next to FrameBase9; a further one would land in FrameBase9 again.
        UI* slot = slotOf(m_root, placed[category]++ == 0 ? category : category + 6);
        if (!slot)
            continue;
        slot->removeChildByTag(kSlotGoldTag);
        if (isGoldCard)
            slot->setSubImage(kSlotGoldTag, "UI/Res/gold_card.png");
        slot->setSubImage(kSlotPictureTag, cardIcon(*card));
        slot->setEvent(TE_CLICK, onClick_slot, const_cast<CMagicCardData*>(card));
    }
    goldCount->setText(gold);
}

// The first click on a slot selects it; a second click on the same slot, if it holds a card, sends
// the take-out request. The comparison must therefore run before m_selectedSlot is replaced below.
void CMagicCardEquipUI::onSelect_Slot(UI* slot, void* data)
{
    const auto* card = static_cast<const CMagicCardData*>(data);
    m_slotCardId = card ? card->id : 0;
    if (slot && slot == m_selectedSlot && m_slotCardId > 0) {
        pk::U2GS_unEquipCard request{};
        request.cardId = m_slotCardId;
        request.Send();
        CMagicTipsUI::instance()->close();
        CWaitingUI::instance()->Open();
    }
    if (m_selectedSlot && m_selectedSlot != slot)
        if (auto* marker = dynamic_cast<UI*>(m_selectedSlot->getChildByTag(kMarkerTag)))
            marker->setVisible(false);
    m_selectedSlot = slot;
    if (!slot)
        return;
    if (auto* marker = dynamic_cast<UI*>(slot->getChildByTag(kMarkerTag))) {
        marker->setVisible(true);
        marker->setPosition(0.f, 0.f);
    } else {
        UI* made = magicui::element(nullptr, 68, 68, 0.f, 0.f);
        made->setImageByFullPath("UI/Res/ItemSelect.png", false);
        made->setIgnoreTouch(true);
        slot->addChild(made, 123, kMarkerTag);
    }
}

// A first click selects and names the card, a second click on the same cell opens its tip. A
// filler cell passes null and sets the id to 0, which makes equip and upgrade refuse with a text
// tip.
void CMagicCardEquipUI::onSelect_Card(UI* cell, void* data, bool showTips)
{
    const auto* card = static_cast<const CMagicCardData*>(data);
    UI* name = part(m_root, "sel_car_name");
    if (card) {
        m_selectedCardId = card->id;
        if (name)
            name->setText(isGold(*card) ? magicui::goldName(card->name) : card->name, 20, 18);
    } else {
        m_selectedCardId = 0;
        if (name)
            name->setText("", 20, 18);
    }
    // Tested before m_selectedCell changes, or a first click would already look like a second.
    if (cell && cell == m_selectedCell && card && showTips)
        CMagicTipsUI::instance()->open(card, false);
    else
        CMagicTipsUI::instance()->close();
    if (m_selectedCell && m_selectedCell != cell)
        if (auto* marker = dynamic_cast<UI*>(m_selectedCell->getChildByTag(kMarkerTag)))
            marker->setVisible(false);
    m_selectedCell = cell;
    if (!cell)
        return;
    if (auto* marker = dynamic_cast<UI*>(cell->getChildByTag(kMarkerTag))) {
        marker->setVisible(true);
        marker->setPosition(0.f, 0.f);
    } else {
        UI* made = magicui::element(nullptr, kCell, kCell, -1.f, -1.f);
        made->setImageByFullPath("UI/Res/ItemSelect.png", false);
        made->setIgnoreTouch(true);
        cell->addChild(made, 123, kMarkerTag);
    }
}

void CMagicCardEquipUI::OnSelect_TabPage(UI* tab, void*)
{
    CMagicTipsUI::instance()->close();
    if (tab)
        setSubPage(tab->getTag());
}

void CMagicCardEquipUI::onClick_equip(UI*, void*)
{
    if (m_selectedCardId <= 0) {
        game::showTextTip(1059);
        return;
    }
    pk::U2GS_EquipCard request{};
    request.cardId = m_selectedCardId;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CMagicCardEquipUI::onClick_upgrade(UI*, void*)
{
    if (m_selectedCardId <= 0) {
        game::showTextTip(1059);
        return;
    }
    CMagicCardUpgradeUI::instance()->open(m_selectedCardId);
}

// Renews the reminder icon when the level reached is exactly one of the unlock levels: 20 matches,
// 25 does not.
void CMagicCardEquipUI::cardLevelIsUP(int level) const
{
    // The first six unlock levels are 0 and would match it.
    if (level == 0)
        return;
    for (int unlock : m_unlockLevels) {
        if (unlock == level) {
            // Removing first keeps a single icon when one is already there.
            CIconRemindPage::instance()->delIconbyType(Icon_MagicCard);
            CIconRemindPage::instance()->addIcon(Icon_MagicCard, nullptr);
            return;
        }
    }
}

// The answer comes back in cardLevelUPAsk, which acts only on yes.
void CMagicCardEquipUI::cardLvelUpMsg()
{
    MessageBoxUI::UIMessageBox(text(36), text(1956), 3, cardLevelUPAsk, nullptr, nullptr);
}

void onClick_slot(UI* ui, void* data) { CMagicCardEquipUI::instance()->onSelect_Slot(ui, data); }
void onClick_Card(UI* ui, void* data) { CMagicCardEquipUI::instance()->onSelect_Card(ui, data, true); }
void onClick_Tab(UI* ui, void* data) { CMagicCardEquipUI::instance()->OnSelect_TabPage(ui, data); }

void onClick_quip(UI* ui, void* data)
{
    CMagicTipsUI::instance()->close();
    CMagicCardEquipUI::instance()->onClick_equip(ui, data);
}

void onBtnClick_upgrade(UI* ui, void* data)
{
    CMagicTipsUI::instance()->close();
    CMagicCardEquipUI::instance()->onClick_upgrade(ui, data);
}

void cardLevelUPAsk(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CMagicSystemUI::instance()->open(1);
}
