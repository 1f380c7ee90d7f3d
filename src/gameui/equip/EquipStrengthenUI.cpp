/*
 * Drives the enhance panel from slot selection to server answer. update() asks the server for a
 * slot's state, and the answer reaches updateUI(), which stores slot, level and times and redraws
 * everything from the worn record and the table row of the next level. The buttons run
 * checkNextLevel() on those stored values before sending a request, and the effects count from
 * them too, so both reflect the last state received. Elements are looked up by name under the
 * loaded layout at each use, and the callbacks do nothing unless the panel is shown and valid.
 */
#include "gameui/equip/EquipStrengthenUI.h"

#include <algorithm>

#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipForgeKit.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "protocol/pk_player_equip.h"

namespace {

using Kit = EquipForgeKit;

constexpr const char* kMarkFont = "Font/8.fnt";

UI* child(const char* name)
{
    UI* root = EquipStrengthenUI::instance()->getui();
    return uiparts::part(root, name);
}

// Quality 0 has no frame and yields an empty path; quality 3 yields "UI/Res/ItemLevel3.png".
std::string frame(int quality) { return quality > 0 ? Kit::format("UI/Res/ItemLevel%d.png", quality) : ""; }

eng::Size sizeOf(const UI* e) { return eng::Size(float(e->getWidth()), float(e->getHeight())); }

// Level 0 clears the mark instead of showing "+0".
void levelMark(UI* e, int level)
{
    if (e)
        e->setText(level > 0 ? Kit::format("<O=11>+%d</O>", level) : "", 0, sizeOf(e), 68, kMarkFont, true);
}

// Guards the click callbacks: the panel must be shown, and update() must have found worn equipment
// in the slot.
bool enabled()
{
    const EquipStrengthenUI* panel = EquipStrengthenUI::instance();
    return panel->getIsShowUI() && panel->getIsValid();
}

// Shows the bar from its left edge up to the given width, at full height; a width of 0 hides it
// all.
void clip(UI* bar, float width)
{
    if (bar)
        bar->SetClip(eng::Rect(0, 0, width, float(bar->getHeight())));
}

}  // namespace

EquipStrengthenUI* EquipStrengthenUI::instance() { return &Singleton<EquipStrengthenUI>::instance(); }

// The share is capped at 1, so surplus bless cannot widen the bar past its full size: with a width
// of 200 and 120 extra times, a bless of 30 gives 50 and a bless of 150 gives 200. The zero test
// prevents a division by zero.
float EquipStrengthenUI::blessWidth(int fullWidth, int bless, int extraTimes)
{
    if (extraTimes == 0)
        return 0.f;
    return float(fullWidth) * std::min(1.f, float(bless) / float(extraTimes));
}

bool EquipStrengthenUI::loadUI()
{
    UI* parent = PlayerEquipUI::instance()->getPlayerEquip();
    if (!parent)
        return false;
    // The member must be set before child() is used further down, because child() searches under
    // getui() of the single instance.
    ui = Kit::loadPanel(parent, kLayout);
    if (!ui)
        return false;
    ui->setVisible(false);
    isShowUI = false;
    Kit::wire(ui, "Button11", OnBtnEquipEnhance, false);
    Kit::wire(ui, "Button12", OnBtnEquipOnceEnhance, false);
    UI* icon = Kit::wire(ui, "FrameBase1", onPlayerClickEquipIconInEnhanceUI, true);
    UI* next = Kit::wire(ui, "nextlevelIcon", onPlayerClickEquipNextIconInEnhanceUI, true);
    UI* material = Kit::wire(ui, "FrameBase2", onPlayerClickIconInEnhanceUI, true);
    // The overlays carry the quality frames and the level or count texts. They ignore touches, so
    // a tap still reaches the wired icon beneath. Their names are the ones child() looks up later.
    Kit::overlay(ui, icon, "EquipQualityIcon", 64);
    Kit::overlay(ui, next, "EquipNextLevelQualityIcon", 64);
    Kit::overlay(ui, material, "ItemQualityIcon", 64);
    // All progress slots stay hidden until a state arrives or the panel is cleared.
    for (int k = 1; k <= 5; ++k) {
        for (const char* name : {"UpgradeBase%d", "UpgradeBar%d"})
            if (UI* e = child(Kit::format(name, k).c_str()))
                e->setVisible(false);
    }
    return true;
}

void EquipStrengthenUI::showOrHiddenUI(bool show)
{
    // The flag is set even when the layout is not loaded; enabled() and the message handlers read
    // it rather than the element's visibility.
    isShowUI = show;
    if (ui)
        ui->setVisible(show);
}

void EquipStrengthenUI::update(int type)
{
    // Selecting a slot also drops the lock of a one-click enhance that is still unanswered.
    onceOutstanding = false;
    if (Kit::wornRecord(type)) {
        // Must be true before the answer arrives, since the state handler ignores answers for a
        // panel that is not valid. The stored slot number changes only when that answer reaches
        // updateUI().
        isValid = true;
        pk::RequestGetPlayerEquipEnhanceByType request;
        request.equipType = type;
        request.Send();
        return;
    }
    isValid = false;
    clear();
}

void EquipStrengthenUI::clear()
{
    if (!ui)
        return;
    for (const char* name : {"FrameBase1", "nextlevelIcon", "FrameBase2"})
        if (UI* e = child(name))
            e->setSubImage(1, "");
    for (const char* name : {"EquipName", "Level", "NumGridBase2", "PlayerAttribut11"})
        if (UI* e = child(name))
            e->setText("");
    for (const char* name : {"EquipQualityIcon", "EquipNextLevelQualityIcon"}) {
        if (UI* e = child(name)) {
            e->setImageByFullPath("", false);
            e->setText("");
        }
    }
    if (UI* e = child("ItemQualityIcon")) {
        e->setVisible(false);
        e->setText("");
    }
    // An empty slot shows all five progress bases with no bar filled, whatever was drawn before.
    for (int k = 1; k <= 5; ++k) {
        if (UI* e = child(Kit::format("UpgradeBase%d", k).c_str()))
            e->setVisible(true);
        if (UI* e = child(Kit::format("UpgradeBar%d", k).c_str()))
            e->setVisible(false);
    }
    clip(child("blessValueUI"), 0.f);
}

void EquipStrengthenUI::updateUI(int type, int level, int times, int bless)
{
    // The state is stored before the early return, so the checks and effects use the new values
    // even when there is nothing to draw.
    equipType = type;
    equipEnhanceLevel = level;
    enhanceTimes = times;
    const SPlayerEquipmentItem* record = Kit::wornRecord(type);
    if (!ui || !record || !record->pEquip)
        return;
    const std::string icon = "Icon/EquipmentIcon/" + record->pEquip->icon;
    for (const char* name : {"FrameBase1", "nextlevelIcon"})
        if (UI* e = child(name))
            e->setSubImage(1, icon);
    // Limits the quality to 0 to 5 before it picks a frame image and a name colour.
    const int quality = std::clamp(record->Quality, 0, 5);
    for (const char* name : {"EquipQualityIcon", "EquipNextLevelQualityIcon"}) {
        if (UI* e = child(name)) {
            if (quality != 0)
                e->setVisible(true);
            e->setImageByFullPath(frame(quality), false);
        }
    }
    const int L = record->Level;
    levelMark(child("EquipQualityIcon"), L);
    // The next-level mark stops one past kTopLevel: level 0 shows +1, 20 shows +21, and 21 stays
    // at +21. Both marks come from the worn record, while the "Level" text shows the level from
    // the message.
    levelMark(child("EquipNextLevelQualityIcon"), L == 0 ? 1 : L <= kTopLevel ? L + 1 : L);
    if (auto* name = dynamic_cast<UIText*>(child("EquipName"))) {
        name->setTextSize(20.f);
        const ColorData* c = ColorCfg::instance()->getQualityColorCfgData(quality);
        name->setText(c ? Kit::format("<C=%d,%d,%d>%s</C>", c->red, c->green, c->blue, record->pEquip->name.c_str())
                        : record->pEquip->name);
    }
    if (UI* e = child("Level"))
        e->setText(Kit::format("<O=11>%d</O>", equipEnhanceLevel), 0, sizeOf(e), 17, kMarkFont, true);
    UI* material = child("ItemQualityIcon");
    UI* bless_ = child("blessValueUI");
    // Past the last level that can be enhanced there is no next row to read, so the panel shows a
    // finished state: no material, 100%, cost 0, all five slots filled and a full bless bar.
    if (equipEnhanceLevel > kTopLevel) {
        if (material) {
            material->setVisible(false);
            material->setText("");
        }
        if (UI* e = child("FrameBase2"))
            e->setSubImage(1, "");
        if (UI* e = child("NumGridBase2"))
            e->setText(Kit::format("%d%%", 100));
        if (UI* e = child("PlayerAttribut11"))
            e->setText(Kit::format("%d", 0));
        for (int k = 1; k <= 5; ++k) {
            for (const char* n : {"UpgradeBase%d", "UpgradeBar%d"})
                if (UI* e = child(Kit::format(n, k).c_str()))
                    e->setVisible(true);
        }
        if (bless_)
            clip(bless_, float(bless_->getWidth()));
        return;
    }
    // Costs and times belong to the level being reached: at level 4 the row of level 5 is read.
    const SEquipmentEnhance* row = CEquipmentCfg::GetInstance()->getEnhanceInfobyLevel(equipEnhanceLevel + 1);
    if (!row)
        return;  // no next level in the table: nothing of it to show
    // Kept for the one-click effect, which runs up to this slot.
    needTimes = row->times;
    const ItemData* item = ItemCfg::instance()->findItemDataByID(row->itemid, "");
    if (UI* e = child("FrameBase2"))
        e->setSubImage(1, item ? "Icon/ItemIcon/" + item->iconPath : "");
    if (material) {
        material->setVisible(true);
        material->setImageByFullPath(frame(item ? item->quality : 0), false);
        material->setText(Kit::countText(row->itemnumber, Kit::bagCount(row->itemid)), 18, sizeOf(material), 68, false);
    }
    // The table rate is in hundredths of a percent, and the integer division drops the rest: 2550
    // shows as 25%.
    if (UI* e = child("NumGridBase2"))
        e->setText(Kit::format("%d%%", row->EnhanceRate / 100));
    if (UI* e = child("PlayerAttribut11")) {
        const CHero* hero = game::hero();
        // Without a hero the cost is drawn red, as if it could not be paid.
        const bool pays = hero && hero->canUseBindedMoney(row->EnhanceCost);
        e->setText(Kit::format(pays ? "<C=255,255,255>%d</C>" : "<C=255,0,0>%d</C>", row->EnhanceCost));
    }
    // With 3 times needed and 1 done, bases 1 to 3 and bar 1 are visible.
    for (int k = 1; k <= 5; ++k) {
        if (UI* e = child(Kit::format("UpgradeBase%d", k).c_str()))
            e->setVisible(slotShown(k, row->times));
        if (UI* e = child(Kit::format("UpgradeBar%d", k).c_str()))
            e->setVisible(slotShown(k, times));
    }
    if (bless_)
        clip(bless_, blessWidth(bless_->getWidth(), bless, row->extra_times));
}

void EquipStrengthenUI::strengthenLevelUPAnim() { Kit::effect(child("nextlevelIcon"), 23, 1.5f, 1.5f, 0.f); }

void EquipStrengthenUI::strengthenProgressUPAnim(bool once)
{
    // Counts from the times of the last updateUI(). With 1 slot filled and 4 needed, a single
    // enhance plays on slot 2 and a one-click enhance on slots 2, 3 and 4. The loop also stops at
    // 5, the number of slot elements.
    const int last = once ? needTimes : enhanceTimes + 1;
    for (int k = enhanceTimes + 1; k <= last && k <= 5; ++k)
        Kit::effect(child(Kit::format("UpgradeBase%d", k).c_str()), 24, 1.f, 1.2f, 2.f);
}

// Tests run in a fixed order: level, table row, money, materials. The quick-buy dialog therefore
// opens only when the enhance itself can be paid. A missing hero or row fails without a tip.
bool EquipStrengthenUI::checkNextLevel()
{
    CHero* hero = game::hero();
    if (!hero)
        return false;
    MessageTips* tips = MessageTips::instance();
    if (equipEnhanceLevel > kTopLevel) {
        tips->showMessageTips(text(315));
        return false;
    }
    const SEquipmentEnhance* row = CEquipmentCfg::GetInstance()->getEnhanceInfobyLevel(equipEnhanceLevel + 1);
    if (!row)
        return false;
    if (!hero->canUseBindedMoney(row->EnhanceCost)) {
        tips->showMessageTips(text(317));
        return false;
    }
    if (Kit::bagCount(row->itemid) < row->itemnumber) {
        // The material overlay is passed along because it holds the "need/have" text that changes
        // after a purchase.
        Kit::quickBuy(child("ItemQualityIcon"), row->itemid, row->itemnumber);
        tips->showMessageTips(text(316));
        return false;
    }
    return true;
}

void OnBtnEquipEnhance(UI*, void*)
{
    if (!enabled())
        return;
    PlayerEquipUI::instance()->PlayerEquipCloseAllTips();
    EquipStrengthenUI* panel = EquipStrengthenUI::instance();
    if (!panel->checkNextLevel())
        return;
    pk::RequestEquipEnhanceByType request;
    request.equipType = panel->getEquipType();
    request.Send();
    // OnEquipEnhanceByTypeBack closes this again for every result.
    CWaitingUI::instance()->Open();
}

void OnBtnEquipOnceEnhance(UI*, void*)
{
    if (!enabled())
        return;
    PlayerEquipUI::instance()->PlayerEquipCloseAllTips();
    // Only asks for confirmation; the request is sent from the callback when the answer is yes.
    MessageBoxUI::UIMessageBox(text(36), checkedFormatList(text(529).c_str(), {}), 3, OnBtnEquipOnceEnhanceYES, nullptr,
                               nullptr);
}

void OnBtnEquipOnceEnhanceYES(enMSG result, void*, void*)
{
    EquipStrengthenUI* panel = EquipStrengthenUI::instance();
    // Everything is tested again because the panel may have been hidden or its state changed while
    // the box was open. The outstanding test comes before checkNextLevel(), so a repeated
    // confirmation shows no tips.
    if (result != MSG_YES || !enabled() || panel->getOnceOutstanding() || !panel->checkNextLevel())
        return;
    pk::RequestEquipOnceEnhanceByType request;
    request.equipType = panel->getEquipType();
    request.Send();
    panel->setOnceOutstanding(true);
}

void onPlayerClickEquipIconInEnhanceUI(UI* ui, void*)
{
    if (!enabled())
        return;
    if (const SPlayerEquipmentItem* record = EquipForgeKit::wornRecord(EquipStrengthenUI::instance()->getEquipType()))
        EquipmentTips::instance()->showEquipmentTips(record, ui);
}

void onPlayerClickEquipNextIconInEnhanceUI(UI* ui, void*)
{
    if (!enabled())
        return;
    SPlayerEquipmentItem* record = EquipForgeKit::wornRecord(EquipStrengthenUI::instance()->getEquipType());
    if (!record)
        return;
    // The tooltip takes the worn record itself, so its level is raised for the length of the call
    // and then put back. Nothing may return between the two writes, or the worn equipment would
    // keep the wrong level. A record at 20 is shown as 21; one at 21 is shown unchanged.
    const int saved = record->Level;
    if (saved <= EquipStrengthenUI::kTopLevel)
        record->Level = saved + 1;
    EquipmentTips::instance()->showEquipmentTips(record, ui);
    record->Level = saved;
}

void onPlayerClickIconInEnhanceUI(UI* ui, void*)
{
    EquipStrengthenUI* panel = EquipStrengthenUI::instance();
    if (!enabled() || panel->getEquipEnhanceLevel() > EquipStrengthenUI::kTopLevel || !ui)
        return;
    const SEquipmentEnhance* row =
        CEquipmentCfg::GetInstance()->getEnhanceInfobyLevel(panel->getEquipEnhanceLevel() + 1);
    const UI* window = UIManager::Instance()->findUI("Tips1.ui");
    // A second tap closes the tooltip: while "Tips1.ui" is visible, or when the row names no item,
    // the selection is cleared instead of set.
    if (row && row->itemid != 0 && !(window && window->isVisible())) {
        const eng::Point p = ui->getRealPos();
        ItemTipsUI::instance()->setSelectedCell(row->itemid,
                                                eng::Rect(p.x, p.y, float(ui->getWidth()), float(ui->getHeight())));
    } else {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
}
