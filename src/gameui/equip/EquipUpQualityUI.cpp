/*
 * Shows what it costs to raise a piece of equipment by one grade and sends the request for it, in
 * two views. The panel works on the piece worn in a slot: update asks the server for the slot's
 * quality, and updateUI draws the panel from the reported grade. The quick window works on a piece
 * given by its database id and is filled directly from the record. Both take their prices from
 * costs, which the equipment tree uses too, and both run isCanUPQuality before sending. loadUI
 * must run first, after the player equipment window has been loaded.
 */
#include "gameui/equip/EquipUpQualityUI.h"

#include <algorithm>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIText.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipForgeKit.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "gameui/welfare/MFShareFaceBookShare.h"
#include "protocol/pk_player_equip.h"

namespace {

using Kit = EquipForgeKit;

constexpr int kSharePlatform = 1881;

using uiparts::part;

void setText(UI* root, const char* name, const std::string& value)
{
    if (UI* e = part(root, name))
        e->setText(value);
}

// Grade 0 and below have no frame and give an empty path; grade 3 gives UI/Res/ItemLevel3.png.
std::string frame(int quality) { return quality > 0 ? Kit::format("UI/Res/ItemLevel%d.png", quality) : ""; }

std::string coloured(int quality, const std::string& body)
{
    // Without a colour entry for the quality the text is returned unchanged, without the colour
    // tag.
    const ColorData* c = ColorCfg::instance()->getQualityColorCfgData(quality);
    return c ? Kit::format("<C=%d,%d,%d>%s</C>", c->red, c->green, c->blue, body.c_str()) : body;
}

void setName(UI* root, int quality, const std::string& name)
{
    if (auto* t = uiparts::find<UIText>(root, "EquipName")) {
        t->setTextSize(20.f);
        t->setText(coloured(quality, name));
    }
}

// The count text of an item slot, needed first and owned second.
void setCount(UI* element, int itemId, int need)
{
    if (element)
        element->setText(Kit::countText(need, Kit::bagCount(itemId)), 18,
                         eng::Size(float(element->getWidth()), float(element->getHeight())), 68, false);
}

// White marks a cost the hero can pay and red one he can't.
std::string white(int v) { return Kit::format("<C=255,255,255>%d</C>", v); }
std::string red(int v) { return Kit::format("<C=255,0,0>%d</C>", v); }

// Records whose quality lies outside 0 to 5 show as the nearest grade.
int gradeOf(const SPlayerEquipmentItem& record) { return std::clamp(record.Quality, 0, 5); }

// Raises the record one grade for the next-quality tooltip, then sets it back.
void showNext(SPlayerEquipmentItem* record, UI* anchor)
{
    // The change is made on the player's own record, not on a copy, so it must be undone before
    // anything else reads it: quality 2 becomes 3 for the call and then 2 again. Callers test for
    // quality above 4 first, so the raised value doesn't pass 5.
    const int saved = record->Quality;
    record->Quality = saved + 1;
    EquipmentTips::instance()->showEquipmentNextQualityTips(record, anchor);
    record->Quality = saved;
}

}  // namespace

EquipUpQualityUI* EquipUpQualityUI::instance() { return &Singleton<EquipUpQualityUI>::instance(); }

EquipUpQualityUI::~EquipUpQualityUI() { m_equipType = -1; }

// The factor counts in ten-thousandths of the base: factor 15000 on a base of 300 gives 450.
// Fractions are cut off, so 3333 on 100 gives 33. Working in double keeps a product such as 50000
// * 100000 from overflowing an int.
int EquipUpQualityUI::costOf(int factor, int base)
{
    return static_cast<int>(double(factor) * (double(base) / 10000.0));
}

// Collects the price for reaching grade t, not for leaving it. Outside 1 to 5 the cost is returned
// as constructed. Money, honour with credit, and items come from separate rows, and a missing row
// leaves just its own part untouched; callers that must tell "free" from "not configured" have to
// check the rows themselves.
EquipQualityCost EquipUpQualityUI::costs(const SPlayerEquipmentItem& record, int t)
{
    EquipQualityCost cost;
    if (t < 1 || t > 5)
        return cost;
    const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
    if (const SEquipwashupmoney* money = cfg->getQualityNeedMoney(record.equip)) {
        // The list starts at grade 1, hence t - 1: target 3 takes the third entry, Upgrade_pur.
        const int byGrade[5] = {money->Upgrade_green, money->Upgrade_blue, money->Upgrade_pur, money->Upgrade_orange,
                                money->Upgrade_red};
        cost.money = byGrade[t - 1];
    }
    // Honour and credit are scaled from the equipment's activation price, so they need its
    // configuration record as well as the row for the grade.
    if (record.pEquip) {
        if (const SEquipmentquality* row = cfg->getQualityUPInfobyQualityLevel(t)) {
            cost.honour = costOf(row->Honor_Factor, record.pEquip->activeHonour);
            cost.credit = costOf(row->Credit_Factor, record.pEquip->activeCredit);
        }
    }
    if (const SEquipmentActiveItemNeed* items = cfg->getQualityNeedItemInfobyID(record.equip)) {
        for (int i = 0; i < 4; ++i) {
            // Unlike the money list, this table is indexed by the grade itself, so target 3 reads
            // row 3.
            cost.itemId[i] = items->needs[t][i].itemID;
            cost.itemNum[i] = items->needs[t][i].itemNum;
        }
    }
    return cost;
}

// Drops the pointers without destroying the windows. Clearing m_registered lets the next loadUI
// register its quick window again.
void EquipUpQualityUI::unInit()
{
    m_ui = nullptr;
    m_fastUI = nullptr;
    m_registered = nullptr;
    m_isShowUI = false;
}

// Returns false when the parent window or the panel is missing. The quick window is optional:
// without it the result is still true, and the methods that use it check the pointer.
bool EquipUpQualityUI::loadUI()
{
    UI* parent = PlayerEquipUI::instance()->getPlayerEquip();
    if (!parent)
        return false;
    m_ui = Kit::loadPanel(parent, kLayout);
    if (!m_ui)
        return false;
    m_ui->setVisible(false);
    m_isShowUI = false;
    // The overlay names given here are the ones updateUI and update look up later to set frames
    // and counts, so they have to match.
    UI* icon = Kit::wire(m_ui, "EquipIcon", onPlayerClickEquipIconInQualityUI, true);
    Kit::overlay(m_ui, icon, "EquipQualityIcon", 64);
    UI* next = Kit::wire(m_ui, "nextEquipIcon", onPlayerClickShowEquipmentNextQualityTipsUI, true);
    Kit::overlay(m_ui, next, "EquipNextQualityIcon", 64);
    Kit::wire(m_ui, "Button11", OnBtnEquipQualityUP, false);
    for (int i = 1; i <= 4; ++i) {
        UI* item = Kit::wire(m_ui, Kit::format("needItem%d", i).c_str(), onPlayerClickItemIconInQualityUI, true);
        if (item)
            item->setVisible(false);
        Kit::overlay(m_ui, item, Kit::format("ItemQualityIcon%d", i).c_str(), 64);
    }

    m_fastUI = UIManager::Instance()->loadUI(kFastLayout, true, 0);
    if (m_fastUI) {
        m_fastUI->setMonopolizeTouch(true);
        m_fastUI->setVisible(false);
        // loadUI can run again and get the same window back; the comparison keeps it from being
        // registered twice.
        if (m_registered != m_fastUI) {
            CMainUIOpenCloseHandle::instance()->AddHandleUI(m_fastUI, 2, false);
            m_registered = m_fastUI;
        }
        UI* fastIcon = Kit::wire(m_fastUI, "EquipIcon", onPlayerClickEquipIconInQualityUIFastUP, true);
        // Here the equipment picture has its own overlay beside the quality frame, while the panel
        // draws it as a sub-image of the slot. That is why the two fill methods set their icons
        // differently.
        Kit::overlay(m_fastUI, fastIcon, "EquipIconUI", 58);
        Kit::overlay(m_fastUI, fastIcon, "EquipQualityIconUI", 58);
        UI* fastNext = Kit::wire(m_fastUI, "nextEquipIcon", onPlayerClickShowEquipmentNextQualityTipsUIFastUP, true);
        Kit::overlay(m_fastUI, fastNext, "EquipNextIconUI", 58);
        Kit::overlay(m_fastUI, fastNext, "EquipNextQualityIconUI", 58);
        for (int i = 1; i <= 4; ++i) {
            UI* slot = Kit::wire(m_fastUI, Kit::format("needItem_%d", i).c_str(),
                                 onPlayerClickItemIconInQualityFastUPUI, true);
            Kit::overlay(m_fastUI, slot, Kit::format("needItemIcon_%d", i).c_str(), 58);
            Kit::overlay(m_fastUI, slot, Kit::format("ItemQualityIcon%d", i).c_str(), 58);
        }
        Kit::wire(m_fastUI, "YES", OnBtnEquipQualityfastUPYes, false);
        Kit::wire(m_fastUI, "NO", OnBtnEquipQualityfastUPNo, false);
    }
    return true;
}

void EquipUpQualityUI::showOrHiddenUI(bool show)
{
    // The flag is stored even without a panel. The panel's click handlers read it and do nothing
    // while it is false.
    m_isShowUI = show;
    if (!m_ui)
        return;
    m_ui->setVisible(show);
    if (show)
        m_ui->Top();
}

// For a worn piece this just sends a request and leaves the panel's contents as they are; updateUI
// draws the new ones. An empty slot needs no request and is cleared at once.
void EquipUpQualityUI::update(int slotType)
{
    if (Kit::wornRecord(slotType)) {
        m_isValid = true;
        pk::RequestGetPlayerEquipQualityByType request;
        request.equipType = slotType;
        request.Send();
        return;
    }
    // Blocks the panel's buttons and icons, which test this flag before they look for a worn
    // piece.
    m_isValid = false;
    if (!m_ui)
        return;
    for (const char* name : {"EquipIcon", "nextEquipIcon"})
        if (UI* e = part(m_ui, name))
            e->setSubImage(1, "");
    for (const char* name : {"EquipName", "currentQuality", "needMoney", "needCredit", "needHonor"})
        setText(m_ui, name, "");
    for (const char* name : {"EquipQualityIcon", "EquipNextQualityIcon"})
        if (UI* e = part(m_ui, name))
            e->setVisible(false);
    // The item slots stay visible but blank, so an empty equipment slot shows four empty frames.
    for (int i = 1; i <= 4; ++i) {
        if (UI* item = part(m_ui, Kit::format("needItem%d", i).c_str())) {
            item->setSubImage(1, "");
            item->setVisible(true);
        }
        if (UI* q = part(m_ui, Kit::format("ItemQualityIcon%d", i).c_str())) {
            q->setVisible(false);
            q->setText("");
        }
    }
}

// Shared by both views. With a cost of 50 and 30 honour the number is red; without a hero it stays
// white. Money is left to the callers, which test it with canUseBindedMoney instead of a plain
// comparison.
void EquipUpQualityUI::fillCosts(UI* root, const EquipQualityCost& cost)
{
    const CHero* hero = game::hero();
    setText(root, "needHonor", hero && hero->gethonor() < cost.honour ? red(cost.honour) : white(cost.honour));
    setText(root, "needCredit", hero && hero->getcredit() < cost.credit ? red(cost.credit) : white(cost.credit));
}

void EquipUpQualityUI::updateUI(int slotType, int quality)
{
    // The worn slots are refreshed before the checks, so they follow a change even if this panel
    // isn't loaded.
    PlayerEquipUI::instance()->updateEquipedUI();
    m_equipType = slotType;
    // The target is one above the reported grade: quality 2 gives target 3. Slot and target are
    // stored before the early return, so they are updated even when nothing is drawn.
    m_targetQuality = quality + 1;
    SPlayerEquipmentItem* record = Kit::wornRecord(slotType);
    if (!m_ui || !record || !record->pEquip)
        return;
    // The frames and colours follow the record; the costs the grade the server reported.
    const int q = gradeOf(*record);
    const int t = m_targetQuality;
    const std::string icon = "Icon/EquipmentIcon/" + record->pEquip->icon;
    for (const char* name : {"EquipIcon", "nextEquipIcon"})
        if (UI* e = part(m_ui, name))
            e->setSubImage(1, icon);
    // At grade 5 there is nothing higher, so the next icon repeats the current frame.
    const std::string nextFrame = frame(q <= 4 ? q + 1 : q);
    if (GameScene* scene = GameScene::GetScene())
        if (scene->getPlatformID() == kSharePlatform && q == 5)
            MFShareFaceBookShare::ShareInstance()->ShareFaceBook(2, "", 1);
    if (UI* e = part(m_ui, "EquipNextQualityIcon")) {
        e->setImageByFullPath(nextFrame, false);
        e->setVisible(true);
    }
    if (UI* e = part(m_ui, "EquipQualityIcon")) {
        // Grade 0 has no frame picture, so the overlay is hidden instead of being given an empty
        // path.
        e->setVisible(q > 0);
        if (q > 0)
            e->setImageByFullPath(frame(q), false);
    }
    setName(m_ui, q, record->pEquip->name);
    const EquipQualityCost cost = costs(*record, t);
    if (auto* current = uiparts::find<UIText>(m_ui, "currentQuality")) {
        current->setTextAlignType(17);
        current->setTextSize(20.f);
        // The text id follows the target and the colour the record: for a reported quality of 2
        // the text is number 43, in the colour of the record's current grade.
        current->setText(coloured(q, text(40 + t)));
    }
    const CHero* hero = game::hero();
    setText(m_ui, "needMoney", hero && !hero->canUseBindedMoney(cost.money) ? red(cost.money) : white(cost.money));
    // These zeros remain at the top grade, where the method returns below; otherwise fillCosts
    // overwrites them.
    setText(m_ui, "needHonor", "0");
    setText(m_ui, "needCredit", "0");
    // There is no grade above 5 to pay for. The slots are shown empty, and tag 0 removes the item
    // id left by an earlier fill.
    if (t > 5) {
        for (int i = 1; i <= 4; ++i) {
            if (UI* item = part(m_ui, Kit::format("needItem%d", i).c_str())) {
                item->setSubImage(1, "");
                item->setVisible(true);
                item->setTag(0);
            }
            if (UI* qi = part(m_ui, Kit::format("ItemQualityIcon%d", i).c_str())) {
                qi->setVisible(false);
                qi->setText("");
            }
        }
        return;
    }
    fillCosts(m_ui, cost);
    // k counts the slots already used, so gaps in the cost are closed up: item ids {501, 0, 502,
    // 0} land in slots 1 and 2. Everything is hidden first, which leaves slots 3 and 4 out of
    // sight.
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (UI* item = part(m_ui, Kit::format("needItem%d", i + 1).c_str()))
            item->setVisible(false);
        if (UI* qi = part(m_ui, Kit::format("ItemQualityIcon%d", i + 1).c_str())) {
            qi->setVisible(false);
            qi->setText("");
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (cost.itemId[i] == 0)
            continue;
        const ItemData* data = ItemCfg::instance()->findItemDataByID(cost.itemId[i], "");
        ++k;
        UI* item = part(m_ui, Kit::format("needItem%d", k).c_str());
        UI* qi = part(m_ui, Kit::format("ItemQualityIcon%d", k).c_str());
        if (item) {
            // An item missing from the table gets a blank icon and no frame, but its count is
            // still shown, because isCanUPQuality will demand it too.
            item->setSubImage(1, data ? "Icon/ItemIcon/" + data->iconPath : "");
            item->setVisible(true);
            item->setTag(cost.itemId[i]);
        }
        if (qi) {
            qi->setVisible(true);
            qi->setImageByFullPath(frame(data ? data->quality : 0), false);
            setCount(qi, cost.itemId[i], cost.itemNum[i]);
        }
    }
}

void EquipUpQualityUI::qualityLevelUPAnim() { Kit::effect(part(m_ui, "nextEquipIcon"), 23, 1.5f, 1.5f, 0.f); }

void EquipUpQualityUI::qualityLevelUPAnimFastUP() { Kit::effect(part(m_fastUI, "nextEquipIcon"), 23, 1.5f, 1.5f, 0.f); }

// Run before a fill and on closing, so a piece that needs two items doesn't keep the third and
// fourth of the previous one. Visibility isn't touched; the slots remain in place, blank.
void EquipUpQualityUI::emptyFastSlots()
{
    for (int i = 1; i <= 4; ++i) {
        if (UI* icon = part(m_fastUI, Kit::format("needItemIcon_%d", i).c_str()))
            icon->setImageByFullPath("", false);
        if (UI* qi = part(m_fastUI, Kit::format("ItemQualityIcon%d", i).c_str())) {
            qi->setImageByFullPath("", false);
            qi->setText("");
        }
        if (UI* slot = part(m_fastUI, Kit::format("needItem_%d", i).c_str()))
            slot->setTag(0);
    }
}

// Takes the grade from the record itself, so no answer from the server is awaited. The id is
// stored before the checks because the window's handlers look the piece up by it. If the piece is
// unknown, the window isn't opened.
void EquipUpQualityUI::showFastUPQualityUI(int dbId)
{
    m_fastEquipId = dbId;
    SPlayerEquipmentItem* record = CPlayerEquipment::instance()->findPlayerEquip(dbId);
    if (!m_fastUI || !record || !record->pEquip)
        return;
    // The clamped grade keeps the target between 1 and 6; a target of 6 means the top grade is
    // reached and is handled by the q > 4 branch.
    const int q = gradeOf(*record);
    const int t = q + 1;
    const std::string icon = "Icon/EquipmentIcon/" + record->pEquip->icon;
    for (const char* name : {"EquipIconUI", "EquipNextIconUI"})
        if (UI* e = part(m_fastUI, name))
            e->setImageByFullPath(icon, false);
    if (UI* e = part(m_fastUI, "EquipNextQualityIconUI")) {
        e->setImageByFullPath(frame(q <= 4 ? q + 1 : q), false);
        e->setVisible(true);
    }
    if (UI* e = part(m_fastUI, "EquipQualityIconUI")) {
        e->setVisible(q > 0);
        if (q > 0)
            e->setImageByFullPath(frame(q), false);
    }
    setName(m_fastUI, q, record->pEquip->name);
    emptyFastSlots();
    // At the top grade the window still opens, with its costs blank.
    if (q > 4) {
        for (const char* name : {"needMoney", "needHonor", "needCredit"})
            setText(m_fastUI, name, "");
    } else {
        const EquipQualityCost cost = costs(*record, t);
        const CHero* hero = game::hero();
        setText(m_fastUI, "needMoney",
                hero && !hero->canUseBindedMoney(cost.money) ? red(cost.money) : white(cost.money));
        fillCosts(m_fastUI, cost);
        // Used slots are closed up as in the panel, with the item id in the slot's tag and picture
        // and count in its overlays.
        int k = 0;
        for (int i = 0; i < 4; ++i) {
            if (cost.itemId[i] == 0)
                continue;
            const ItemData* data = ItemCfg::instance()->findItemDataByID(cost.itemId[i], "");
            ++k;
            if (UI* slot = part(m_fastUI, Kit::format("needItem_%d", k).c_str()))
                slot->setTag(cost.itemId[i]);
            if (UI* itemIcon = part(m_fastUI, Kit::format("needItemIcon_%d", k).c_str())) {
                itemIcon->setImageByFullPath(data ? "Icon/ItemIcon/" + data->iconPath : "", false);
                itemIcon->setVisible(true);
            }
            if (UI* qi = part(m_fastUI, Kit::format("ItemQualityIcon%d", k).c_str())) {
                qi->setVisible(true);
                qi->setImageByFullPath(frame(data ? data->quality : 0), false);
                setCount(qi, cost.itemId[i], cost.itemNum[i]);
            }
        }
    }
    // Opened after the fill, so the window doesn't come up with the previous piece.
    CMainUIOpenCloseHandle::instance()->OpenUI(m_fastUI);
}

// Also called when the tree is hidden or one of its cells is tapped, so it must work with no quick
// window loaded. The tooltips are therefore cleared before the second check. The stored piece id
// is kept.
void EquipUpQualityUI::hideenFastUPQuality()
{
    if (m_fastUI)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_fastUI);
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    EquipmentTips::instance()->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
    if (!m_fastUI)
        return;
    emptyFastSlots();
    for (const char* name : {"needMoney", "needHonor", "needCredit"})
        setText(m_fastUI, name, "");
}

// Checks in a fixed order and shows a message for the first condition that fails: top grade,
// money, honour, credit, items. A missing piece or hero fails without a message. The tree's
// isCanUpQuality covers similar conditions silently for its arrow marks.
bool EquipUpQualityUI::isCanUPQuality(int dbId)
{
    const SPlayerEquipmentItem* record = CPlayerEquipment::instance()->findPlayerEquip(dbId);
    CHero* hero = game::hero();
    if (!record || !hero)
        return false;
    MessageTips* tips = MessageTips::instance();
    const int t = record->Quality + 1;
    const EquipQualityCost cost = costs(*record, t);
    // Quality 5 gives target 6, for which costs has no prices; this return keeps the tests below
    // from treating that as affordable.
    if (t >= 6) {
        tips->showMessageTips(text(437));
        return false;
    }
    if (!hero->canUseBindedMoney(cost.money)) {
        tips->showMessageTips(text(439));
        return false;
    }
    if (hero->gethonor() < cost.honour) {
        tips->showMessageTips(text(52) + text(58));
        return false;
    }
    if (hero->getcredit() < cost.credit) {
        tips->showMessageTips(text(51) + text(58));
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // Slots with id 0 are unused. A needed count equal to the bag count passes.
        if (cost.itemId[i] != 0 && Kit::bagCount(cost.itemId[i]) < cost.itemNum[i]) {
            tips->showMessageTips(text(438));
            return false;
        }
    }
    return true;
}

void onPlayerClickEquipIconInQualityUI(UI* ui, void*)
{
    EquipUpQualityUI* panel = EquipUpQualityUI::instance();
    if (!panel->getIsShowUI() || !panel->getIsValid())
        return;
    // The record is looked up by slot on each tap rather than kept, since the worn piece can
    // change while the panel is open.
    if (const SPlayerEquipmentItem* record = EquipForgeKit::wornRecord(panel->getEquipType()))
        EquipmentTips::instance()->showEquipmentTips(record, ui);
}

void onPlayerClickShowEquipmentNextQualityTipsUI(UI* ui, void*)
{
    EquipUpQualityUI* panel = EquipUpQualityUI::instance();
    if (!panel->getIsShowUI() || !panel->getIsValid())
        return;
    SPlayerEquipmentItem* record = EquipForgeKit::wornRecord(panel->getEquipType());
    if (!record)
        return;
    // Above quality 4 there is no next grade, so the ordinary tooltip is shown. This also keeps
    // showNext from raising the record past 5.
    if (record->Quality > 4)
        EquipmentTips::instance()->showEquipmentTips(record, ui);
    else
        showNext(record, ui);
}

void OnBtnEquipQualityUP(UI*, void*)
{
    EquipUpQualityUI* panel = EquipUpQualityUI::instance();
    if (!panel->getIsShowUI() || !panel->getIsValid())
        return;
    PlayerEquipUI::instance()->PlayerEquipCloseAllTips();
    // The check turns the slot into the worn piece's database id, but the request below names just
    // the slot. Returning here also avoids opening the waiting window when nothing was sent.
    if (!panel->isCanUPQuality(CPlayerEquipment::instance()->getEquipedItem(panel->getEquipType())))
        return;
    pk::RequestEquipQualityUPByType request;
    request.equipType = panel->getEquipType();
    request.Send();
    CWaitingUI::instance()->Open();
}

void onPlayerClickItemIconInQualityUI(UI* ui, void*)
{
    EquipUpQualityUI* panel = EquipUpQualityUI::instance();
    if (panel->getIsShowUI() && panel->getIsValid())
        EquipForgeKit::toggleItemTips(ui);
}

// The quick window's handlers go by the stored piece id and don't test the panel's flags, because
// this window can be used while the panel is hidden.
void onPlayerClickEquipIconInQualityUIFastUP(UI* ui, void*)
{
    const int id = EquipUpQualityUI::instance()->getFastUPQualityEquipID();
    if (const SPlayerEquipmentItem* record = CPlayerEquipment::instance()->findPlayerEquip(id))
        EquipmentTips::instance()->showEquipmentTipsFromFastUPQuality(record, ui);
}

void onPlayerClickShowEquipmentNextQualityTipsUIFastUP(UI* ui, void*)
{
    const int id = EquipUpQualityUI::instance()->getFastUPQualityEquipID();
    SPlayerEquipmentItem* record = CPlayerEquipment::instance()->findPlayerEquip(id);
    if (!record)
        return;
    // The same split as in the panel: a piece at the top grade has no next quality to preview.
    if (record->Quality > 4)
        EquipmentTips::instance()->showEquipmentTipsFromFastUPQuality(record, ui);
    else
        showNext(record, ui);
}

void onPlayerClickItemIconInQualityFastUPUI(UI* ui, void*) { EquipForgeKit::toggleItemTips(ui); }

void OnBtnEquipQualityfastUPYes(UI*, void*)
{
    EquipUpQualityUI* panel = EquipUpQualityUI::instance();
    // The conditions are tested again at the moment of confirming, as money or items may have been
    // spent since the window was filled.
    if (!panel->isCanUPQuality(panel->getFastUPQualityEquipID()))
        return;
    pk::RequestEquipFastUpQuality request;
    // The piece is named by its id instead of a slot, so it doesn't have to be worn.
    request.equipId = panel->getFastUPQualityEquipID();
    request.Send();
    CWaitingUI::instance()->Open();
}

// Declining sends nothing; it closes the window and empties its slots and prices.
void OnBtnEquipQualityfastUPNo(UI*, void*) { EquipUpQualityUI::instance()->hideenFastUPQuality(); }
