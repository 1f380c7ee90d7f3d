/*
 * Runs the panel that re-rolls the property lines of one worn equipment. A slot is chosen with
 * update, which requests its current lines; once setOldProperties has stored them, updateUI draws
 * them, unlocks the filled ones and sets the base price. Lock clicks flip lockFlags, from which
 * currentCost derives the price, and the re-roll button checks that price before the same flags
 * are sent. Rolled lines enter through setNewProperties and are drawn by updateNewPropertyUI until
 * the save button asks to keep them. Since updateUI clears the rolled lines, it has to run before
 * new ones are stored, not after.
 */
#include "gameui/equip/EquipChangePropertyUI.h"

#include <algorithm>

#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipForgeKit.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "protocol/pk_player_equip.h"

namespace {

using Kit = EquipForgeKit;

// The click callbacks are wired with null data, so they and the helpers below reach the panel
// through its single instance.
EquipChangePropertyUI* panel() { return EquipChangePropertyUI::instance(); }

UI* child(const char* name)
{
    UI* root = panel()->getui();
    return uiparts::part(root, name);
}

// Element names carry the line number 1 to 5 while the arrays use 0 to 4, so index 2 is drawn in
// "oldValue3".
UI* cell(const char* pattern, int n)
{
    UI* root = panel()->getPropertyBackUI();
    return uiparts::part(root, Kit::format(pattern, n));
}

// Gate of the click handlers: update sets isValid to false for a slot without a record, and clicks
// then do nothing.
bool enabled() { return panel()->getIsShowUI() && panel()->getIsValid(); }

const GlobalSetup& setup() { return *GlobalSetup::instance()->geGlobalSetupData(); }

// Quality 0 or less gives an empty path; updateUI passes 0 when the item is not in the table.
std::string frame(int quality) { return quality > 0 ? Kit::format("UI/Res/ItemLevel%d.png", quality) : ""; }

// Alignment and size are set through UIText, so an element of another class gets just the text and
// a null one is skipped.
void setLineText(UI* e, int alignment, const std::string& body)
{
    if (auto* t = dynamic_cast<UIText*>(e)) {
        t->setTextAlignType(alignment);
        t->setTextSize(16.f);
    }
    if (e)
        e->setText(body);
}

// The four texts must stay in front of the two lock buttons, because hideLine empties entries 0 to
// 3.
constexpr const char* kLineElements[] = {"oldProperty%d", "oldValue%d",         "newProperty%d",
                                         "newValue%d",    "PlayerTrade_Lock%d", "PlayerTrade_UnLock%d"};

// A flag of 1 asks for that line to be rolled, 0 leaves it out. Price and locks are checked by the
// click handler, not here.
void sendReroll()
{
    const int32_t* flags = panel()->getLockFlags();
    pk::RequestEquipChangePropertyByType request;
    request.equipType = panel()->getEquipType();
    request.reroll1 = static_cast<int8_t>(flags[0]);
    request.reroll2 = static_cast<int8_t>(flags[1]);
    request.reroll3 = static_cast<int8_t>(flags[2]);
    request.reroll4 = static_cast<int8_t>(flags[3]);
    request.reroll5 = static_cast<int8_t>(flags[4]);
    request.Send();
    CWaitingUI::instance()->Open();
}

}  // namespace

EquipChangePropertyUI* EquipChangePropertyUI::instance() { return &Singleton<EquipChangePropertyUI>::instance(); }

// Both results are the base amount times a factor picked by the number of locks. With needMoney
// 500, one lock and propertyLock_Money1 at 2, money becomes 1000.
void EquipChangePropertyUI::rerollCost(const GlobalSetup& s, int needMoney, int locked, int& money, int& items)
{
    int itemFactor = 0, moneyFactor = 0;
    switch (locked) {
    case 0: itemFactor = moneyFactor = 1; break;
    case 1: itemFactor = s.propertyLock_itemNum1, moneyFactor = s.propertyLock_Money1; break;
    case 2: itemFactor = s.propertyLock_itemNum2, moneyFactor = s.propertyLock_Money2; break;
    case 3: itemFactor = s.propertyLock_itemNum3, moneyFactor = s.propertyLock_Money3; break;
    case 4: itemFactor = s.propertyLock_itemNum4, moneyFactor = s.propertyLock_Money4; break;
    // Five locks leave both factors at 0, so money and items come out as 0.
    default: break;
    }
    money = needMoney * moneyFactor;
    items = s.changeProperty_itemNum * itemFactor;
}

std::string EquipChangePropertyUI::valueText(int kind, int fixOrPercent, int value, int r, int g, int b)
{
    // Rates are held in hundredths of a percent: 1234 prints as +12.34%. A kind accepted by
    // showsAsRate is printed this way even if its flag is 0.
    if (fixOrPercent != 0 || equiptips::showsAsRate(kind))
        return Kit::format(value >= 0 ? "<C=%d,%d,%d>+%0.2f%%</C>" : "<C=%d,%d,%d>%0.2f%%</C>", r, g, b,
                           double(float(value) / 100.f));
    // A negative number brings its own minus sign, so the plus is added from 0 upwards: 0 prints
    // +0 and -50 prints -50.
    return Kit::format(value >= 0 ? "<C=%d,%d,%d>+%d</C>" : "<C=%d,%d,%d>%d</C>", r, g, b, value);
}

// Builds the panel hidden inside the hero equipment window and fails if that window or the main
// layout is absent. A cell layout that does not load is tolerated, as later uses of propertyBackUI
// test it.
bool EquipChangePropertyUI::loadUI()
{
    UI* parent = PlayerEquipUI::instance()->getPlayerEquip();
    if (!parent)
        return false;
    ui = Kit::loadPanel(parent, kLayout);
    if (!ui)
        return false;
    ui->setVisible(false);
    isShowUI = false;
    propertyBackUI = Kit::loadPanel(ui, kCellLayout);
    if (propertyBackUI) {
        propertyBackUI->setPosition(0, 0);
        propertyBackUI->setVisible(false);
    }
    Kit::wire(ui, "Button11", OnBtnEquipChangeProperty, false);
    Kit::wire(ui, "Button12", OnBtnEquipSaveNewProperty, false);
    // The frame returned by wire goes straight into overlay, which accepts null, so a layout
    // without the frame simply gets no quality icon.
    Kit::overlay(ui, Kit::wire(ui, "FrameBase1", onPlayerClickEquipIconInChangePropertyUI, true), "EquipQualityIcon",
                 64);
    Kit::overlay(ui, Kit::wire(ui, "FrameBase2", onPlayerClickItemIconInChangePropertyUI, true), "ItemQualityIcon", 64);
    // hideLine and cell look up the lines through propertyBackUI, so this loop has to follow its
    // loading.
    for (int n = 1; n <= 5; ++n) {
        hideLine(n, false);
        for (const char* name : {"PlayerTrade_Lock%d", "PlayerTrade_UnLock%d"}) {
            if (UI* b = cell(name, n)) {
                // The tag carries the line index 0 to 4 back to OnBtnEquipPropertyLock. Both
                // buttons share that handler, since a click on either one flips the lock.
                b->setTag(n - 1);
                b->setEvent(TE_CLICK, OnBtnEquipPropertyLock, nullptr);
            }
        }
    }
    return true;
}

void EquipChangePropertyUI::showOrHiddenUI(bool show)
{
    isShowUI = show;
    for (UI* e : {ui, propertyBackUI}) {
        if (e) {
            e->setVisible(show);
            if (show)
                e->Top();
        }
    }
}

// Takes the line number 1 to 5. Texts are kept unless emptyTexts is set; hiding alone is enough
// where the next draw rewrites them.
void EquipChangePropertyUI::hideLine(int n, bool emptyTexts)
{
    for (const char* name : kLineElements)
        if (UI* e = cell(name, n))
            e->setVisible(false);
    if (emptyTexts) {
        for (int k = 0; k < 4; ++k)
            if (UI* e = cell(kLineElements[k], n))
                e->setText("");
    }
}

// For a worn equipment this resets the lines and sends the request without drawing anything.
// equipType is left alone here and changes in updateUI. For an empty slot it turns the buttons off
// through isValid and blanks the panel at once.
void EquipChangePropertyUI::update(int type)
{
    if (Kit::wornRecord(type)) {
        isValid = true;
        for (int n = 0; n < 5; ++n) {
            oldProperties[n] = newProperties[n] = SEquipPropertyLine{};
            // All five lines start unlocked; updateUI later sets the flag of an empty line to 0.
            lockFlags[n] = 1;
        }
        pk::RequestEquipOldPropertyByType request;
        request.equipType = type;
        request.Send();
        return;
    }
    isValid = false;
    if (!ui)
        return;
    for (const char* name : {"FrameBase1", "FrameBase2"})
        if (UI* e = child(name))
            e->setSubImage(1, "");
    if (UI* e = child("EquipQualityIcon"))
        e->setVisible(false);
    if (UI* e = child("ItemQualityIcon")) {
        e->setVisible(false);
        e->setText("");
    }
    for (const char* name : {"EquipName", "PlayerAttribut11"})
        if (UI* e = child(name))
            e->setText("");
    for (int n = 1; n <= 5; ++n)
        hideLine(n, true);
}

// Colours a value by where it lies in the range that the equipment's level bracket and quality
// allow for this kind. Without a range or a colour row the text is white.
std::string EquipChangePropertyUI::lineValue(const SPlayerEquipmentItem& record, const SEquipPropertyLine& line,
                                             bool* top) const
{
    const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
    int minimum = 0, maximum = 0;
    // The bracket is a whole-number division, so activeLevel 45 reads row 4. The cell is kind * 2
    // + flag: kind 3 as a percent is cell 7.
    const bool ranged = record.pEquip && equiptips::propertyRange(
                                             cfg->getPropertyValueSizeByActiveLevel(record.pEquip->activeLevel / 10),
                                             cfg->getPropertyUPByQualityLevel(record.Quality),
                                             equipPropertyCell(line.propertyType, line.fixOrPercent), minimum, maximum);
    const ColorData* c =
        ranged
            ? ColorCfg::instance()->getEqyipPropertyColorCfgData(equiptips::propertyGrade(line.value, minimum, maximum))
            : nullptr;
    // Reports a value exactly at the upper end of its range; without a range it is false, whatever
    // the value.
    if (top)
        *top = ranged && line.value == maximum;
    return valueText(line.propertyType, line.fixOrPercent, line.value, c ? c->red : 255, c ? c->green : 255,
                     c ? c->blue : 255);
}

// Money is white if the hero can pay it and red otherwise, also when there is no hero. With
// allLocked both costs are shown as 0, whatever amounts were passed in.
void EquipChangePropertyUI::showCost(int money, int items, bool allLocked)
{
    const int have = Kit::bagCount(setup().changeProperty_item);
    if (UI* e = child("PlayerAttribut11")) {
        const CHero* hero = game::hero();
        if (allLocked)
            e->setText(Kit::format("%d", 0));
        else
            e->setText(Kit::format(
                hero && hero->canUseBindedMoney(money) ? "<C=255,255,255>%d</C>" : "<C=255,0,0>%d</C>", money));
    }
    if (UI* e = child("ItemQualityIcon"))
        e->setText(allLocked ? Kit::format("<C=255,0,0>%d/%d</C>", 0, have) : Kit::countText(items, have), 18,
                   eng::Size(float(e->getWidth()), float(e->getHeight())), 68, false);
}

// Starts from the needMoney that updateUI stored, so the slot has to be drawn first. With quality
// 4 and flags 1,0,1,1,1 the loop reads four flags: unlocked is 3 and the factors for one lock
// apply.
void EquipChangePropertyUI::currentCost(int& money, int& items, int& unlocked) const
{
    const SPlayerEquipmentItem* record = Kit::wornRecord(equipType);
    // The clamp keeps the loop inside the five lock flags.
    const int q = record ? std::clamp(record->Quality, 0, 5) : 0;
    unlocked = 0;
    for (int n = 0; n < q; ++n)
        unlocked += lockFlags[n];
    rerollCost(setup(), needMoney, q - unlocked, money, items);
}

// Draws the icons, name, base price and current lines, and drops the locks and rolled lines of the
// earlier state. Returns before changing equipType if the slot has no usable record.
void EquipChangePropertyUI::updateUI(int type)
{
    isHaveBest = false;
    const SPlayerEquipmentItem* record = Kit::wornRecord(type);
    if (!ui || !record || !record->pEquip)
        return;
    equipType = type;
    if (UI* e = child("FrameBase1"))
        e->setSubImage(1, "Icon/EquipmentIcon/" + record->pEquip->icon);
    const int q = record->Quality;
    if (UI* e = child("EquipQualityIcon")) {
        e->setVisible(q != 0);
        if (q != 0)
            e->setImageByFullPath(frame(std::clamp(q, 1, 5)), false);
    }
    auto* name = dynamic_cast<UIText*>(child("EquipName"));
    if (!name)
        return;
    name->setTextSize(20.f);
    const ColorData* c = ColorCfg::instance()->getQualityColorCfgData(q);
    name->setText(c ? Kit::format("<C=%d,%d,%d>%s</C>", c->red, c->green, c->blue, record->pEquip->name.c_str())
                    : record->pEquip->name);
    const GlobalSetup& s = setup();
    const ItemData* item = ItemCfg::instance()->findItemDataByID(s.changeProperty_item, "");
    if (UI* e = child("FrameBase2"))
        e->setSubImage(1, item ? "Icon/ItemIcon/" + item->iconPath : "");
    if (UI* e = child("ItemQualityIcon")) {
        e->setVisible(true);
        e->setImageByFullPath(frame(item ? item->quality : 0), false);
        e->setText(Kit::countText(s.changeProperty_itemNum, Kit::bagCount(s.changeProperty_item)), 18,
                   eng::Size(float(e->getWidth()), float(e->getHeight())), 68, false);
    }
    if (propertyBackUI && isShowUI)
        propertyBackUI->setVisible(true);
    // Quality 0 has no lines to roll, so the price and line texts are emptied; the re-roll button
    // answers this case with a message.
    if (q < 1) {
        if (UI* e = child("PlayerAttribut11"))
            e->setText("");
        for (int n = 1; n <= 5; ++n)
            hideLine(n, true);
        return;
    }
    needMoney = 0;
    if (const SEquipwashupmoney* row = CEquipmentCfg::GetInstance()->getQualityNeedMoney(record->equip)) {
        const int byGrade[5] = {row->Wash_green, row->Wash_blue, row->Wash_pur, row->Wash_orange, row->Wash_red};
        // The price columns begin at quality 1, hence q - 1: quality 3 reads Wash_pur. A missing
        // row or a quality above 5 gives 0.
        needMoney = q <= 5 ? byGrade[q - 1] : 0;
    }
    if (UI* e = child("PlayerAttribut11")) {
        const CHero* hero = game::hero();
        e->setText(Kit::format(
            hero && hero->canUseBindedMoney(needMoney) ? "<C=255,255,255>%d</C>" : "<C=255,0,0>%d</C>", needMoney));
    }
    for (int n = 1; n <= 5; ++n) {
        const SEquipPropertyLine& line = oldProperties[n - 1];
        newProperties[n - 1] = SEquipPropertyLine{};
        for (const char* e : {"newProperty%d", "newValue%d"})
            if (UI* t = cell(e, n))
                t->setText("");
        // A value of 0 marks an empty line. Its flag becomes 0, so it is not sent for a re-roll.
        if (line.value == 0) {
            lockFlags[n - 1] = 0;
            hideLine(n, false);
            continue;
        }
        lockFlags[n - 1] = 1;
        for (const char* e : {"oldProperty%d", "oldValue%d", "newProperty%d", "newValue%d", "PlayerTrade_UnLock%d"})
            if (UI* t = cell(e, n))
                t->setVisible(true);
        if (UI* t = cell("PlayerTrade_Lock%d", n))
            t->setVisible(false);
        // Names of kinds 0 to 53 are texts 447 to 500, so kind 5 uses text 452.
        setLineText(cell("oldProperty%d", n), 18, Kit::format("%s:", text(447 + line.propertyType).c_str()));
        setLineText(cell("oldValue%d", n), 17, lineValue(*record, line, nullptr));
    }
}

// Redraws the price from the current locks and fills in the rolled lines beside the current ones.
// isHaveBest is rebuilt from scratch on each call.
void EquipChangePropertyUI::updateNewPropertyUI()
{
    isHaveBest = false;
    const SPlayerEquipmentItem* record = Kit::wornRecord(equipType);
    if (!record || !record->pEquip)
        return;
    int money = 0, items = 0, unlocked = 0;
    currentCost(money, items, unlocked);
    showCost(money, items, false);
    for (int n = 1; n <= 5; ++n) {
        const SEquipPropertyLine& line = newProperties[n - 1];
        UI* value = cell("newValue%d", n);
        if (line.value == 0) {
            if (value)
                value->setVisible(false);
            continue;
        }
        if (value)
            value->setVisible(true);
        setLineText(cell("newProperty%d", n), 18, Kit::format("%s:", text(447 + line.propertyType).c_str()));
        bool top = false;
        // From here the local name hides the function text(), so the line's name has to be built
        // above.
        const std::string text = lineValue(*record, line, &top);
        // Marks a roll worth a warning: a line at its maximum whose flag would have it rolled
        // again. A locked line does not count.
        if (top && lockFlags[n - 1] == 1)
            isHaveBest = true;
        setLineText(value, 17, text);
    }
}

// Ignores an index outside 0 to 4 or an empty slot. After the flip exactly one button state
// applies: Lock for flag 0, UnLock for flag 1.
void EquipChangePropertyUI::equipPropertyLock(int line)
{
    if (line < 0 || line > 4 || !Kit::wornRecord(equipType))
        return;
    lockFlags[line] = lockFlags[line] ? 0 : 1;
    const int n = line + 1;
    if (UI* e = cell("PlayerTrade_Lock%d", n))
        e->setVisible(lockFlags[line] == 0);
    if (UI* e = cell("PlayerTrade_UnLock%d", n))
        e->setVisible(lockFlags[line] == 1);
    int money = 0, items = 0, unlocked = 0;
    currentCost(money, items, unlocked);
    // With nothing left to roll the price is shown as 0, although currentCost may still return a
    // factor for that many locks.
    showCost(money, items, unlocked == 0);
}

// Copies exactly five lines, so the caller must supply that many. Nothing is redrawn until
// updateUI runs.
void EquipChangePropertyUI::setOldProperties(const SEquipPropertyLine lines[5])
{
    std::copy(lines, lines + 5, oldProperties);
}

// Also needs five lines; updateNewPropertyUI has to follow to show them.
void EquipChangePropertyUI::setNewProperties(const SEquipPropertyLine lines[5])
{
    std::copy(lines, lines + 5, newProperties);
}

// Stops at the first condition that fails: quality, an unlocked line, money, then items. Money
// comes before items, so the purchase window opens just for a hero who can pay the re-roll itself.
void OnBtnEquipChangeProperty(UI*, void*)
{
    if (!enabled())
        return;
    PlayerEquipUI::instance()->PlayerEquipCloseAllTips();
    EquipChangePropertyUI* p = panel();
    const SPlayerEquipmentItem* record = EquipForgeKit::wornRecord(p->getEquipType());
    CHero* hero = game::hero();
    if (!record || !hero)
        return;
    MessageTips* tips = MessageTips::instance();
    if (record->Quality <= 0)
        return tips->showMessageTips(text(735));
    int money = 0, items = 0, unlocked = 0;
    p->currentCost(money, items, unlocked);
    if (unlocked <= 0)
        return tips->showMessageTips(text(505));
    if (!hero->canUseBindedMoney(money))
        return tips->showMessageTips(text(507));
    const int itemId = setup().changeProperty_item;
    if (Kit::bagCount(itemId) < items) {
        Kit::quickBuy(child("ItemQualityIcon"), itemId, items);
        return tips->showMessageTips(text(506));
    }
    // Rolling again would put a line at its maximum at stake, so the request then waits for the
    // answer in the message box.
    if (p->getIsHaveBest()) {
        MessageBoxUI::UIMessageBox(text(36), checkedFormatList(text(850).c_str(), {}), 3, OnBtnEquipChangePropertyYES,
                                   nullptr, nullptr);
        return;
    }
    sendReroll();
}

// The panel may have been hidden or its slot emptied while the box was open, so its state is
// tested again before sending.
void OnBtnEquipChangePropertyYES(enMSG result, void*, void*)
{
    if (result == MSG_YES && enabled())
        sendReroll();
}

void OnBtnEquipSaveNewProperty(UI*, void*)
{
    if (!enabled())
        return;
    PlayerEquipUI::instance()->PlayerEquipCloseAllTips();
    // updateUI clears the rolled lines, so a value of 0 in the first one is taken as no roll to
    // save.
    if (panel()->getNewProperties()[0].value == 0)
        return;
    pk::RequestEquipSaveNewPropertyByType request;
    request.equipType = panel()->getEquipType();
    request.Send();
    CWaitingUI::instance()->Open();
}

void onPlayerClickEquipIconInChangePropertyUI(UI* ui, void*)
{
    if (!enabled())
        return;
    if (const SPlayerEquipmentItem* record = EquipForgeKit::wornRecord(panel()->getEquipType()))
        EquipmentTips::instance()->showEquipmentTips(record, ui);
}

// Works as a toggle: a click while "Tips1.ui" is visible clears the selected cell, otherwise the
// re-roll item is shown beside the icon.
void onPlayerClickItemIconInChangePropertyUI(UI* ui, void*)
{
    if (!enabled() || !ui)
        return;
    const int itemId = setup().changeProperty_item;
    const UI* window = UIManager::Instance()->findUI("Tips1.ui");
    if (itemId != 0 && !(window && window->isVisible())) {
        const eng::Point p = ui->getRealPos();
        ItemTipsUI::instance()->setSelectedCell(itemId,
                                                eng::Rect(p.x, p.y, float(ui->getWidth()), float(ui->getHeight())));
    } else {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
}

// The tag is the line index stored by loadUI.
void OnBtnEquipPropertyLock(UI* ui, void*)
{
    if (ui && enabled())
        panel()->equipPropertyLock(ui->getTag());
}
