/*
 * Fills and drives the transfer panel for the equipment slot the window currently shows. The
 * target is the worn item of that slot, and the source is the item the configuration names as its
 * origin. A refresh draws the source's lines; the request button then asks the server for values,
 * whose answer fills the other column and sets m_valuesReady. Only with that flag set do the
 * transfer click and its confirmation go on, and a successful transfer clears it again. The server
 * messages carry ids or a slot, never the values themselves.
 */
#include "MagicSystem/CEquipTransferAttrUI.h"

#include <cmath>
#include <cstdlib>

#include "MagicSystem/MagicUIParts.h"
#include "UI/CWaitingUI.h"
#include "UI/UIManager.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/GlobalSetup.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/CPlayerEquipment.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "protocol/pk_player_artifacts.h"

using magicui::part;

namespace transfer {

namespace {

// Types whose value is a percentage even when the line's own percent flag is 0.
bool percentType(int type)
{
    return type == 10 || (type >= 22 && type <= 48) || type == 51 || type == 52 || type == 53;
}

}  // namespace

// Scales the type's range by the quality factor in ten-thousandths, cuts it into five steps and
// counts the steps from the minimum. With a range of 200 to 1000 and factor 5000 the limits become
// 100 and 500 and the step 80, so 300 gives 2 and 500 gives 5. The absolute value keeps the grade
// from going negative when the value lies below the minimum.
int grade(int type, int percent, int value, const SEquipmentPropertyValueSize* size,
          const SEquipmentQualityUPPropertyUP* up)
{
    // Each type owns two neighbouring cells, the plain one first: type 10 uses cell 20, or 21 with
    // percent 1.
    const int i = type * 2 + percent;
    if (!size || !up || i < 0 || i >= kEquipPropertyCells)
        return 0;
    const int factor = up->AbsoluteValue[i];
    const int max = static_cast<int>(float(size->maxVale[i]) * float(factor) / 10000.f);
    const int min = static_cast<int>(float(size->minValue[i]) * float(factor) / 10000.f);
    // Limits that coincide after truncation would make the step zero and the division below
    // meaningless.
    if (max == min)
        return 0;
    const float step = float(max - min) / 5.f;
    return std::abs(static_cast<int>(float(value - min) / step));
}

std::string number(int type, int percent, int value)
{
    // Percentages are kept in hundredths, so 1234 prints as 12.34. The plus is written only for
    // zero and up, because a negative number brings its own sign.
    if (percent != 0 || percentType(type))
        return checkedFormat(value >= 0 ? "+%0.2f%%" : "%0.2f%%", double(value) / 100.0);
    return checkedFormat(value >= 0 ? "+%d" : "%d", value);
}

std::string coloured(int type, int percent, int value, const SEquipmentPropertyValueSize* size,
                     const SEquipmentQualityUPPropertyUP* up)
{
    const ColorData* c = ColorCfg::instance()->getEqyipPropertyColorCfgData(grade(type, percent, value, size, up));
    // A grade without a colour row is drawn white.
    const int r = c ? c->red : 255, g = c ? c->green : 255, b = c ? c->blue : 255;
    return checkedFormat("<C=%d,%d,%d>%s</C>", r, g, b, number(type, percent, value));
}

}  // namespace transfer

namespace {

const SEquipmentQualityUPPropertyUP* upRow(const SPlayerEquipmentItem& item)
{
    return CEquipmentCfg::GetInstance()->getPropertyUPByQualityLevel(item.Quality);
}

const SEquipmentPropertyValueSize* sizeRow(const SPlayerEquipmentItem& item)
{
    // Uses the table row the record already points to, and looks it up by id only when that
    // pointer is null.
    const SEquipmentItem* rec = item.pEquip ? item.pEquip : CEquipmentCfg::GetInstance()->GetById(item.equip);
    // Range rows are keyed by tens of the active level: 57 / 10 gives key 5.
    return rec ? CEquipmentCfg::GetInstance()->getPropertyValueSizeByActiveLevel(rec->activeLevel / 10) : nullptr;
}

bool highLevel()
{
    CPlayer* h = game::heroPlayer();
    // Level 50 itself still counts as low, and so does having no hero.
    return h && h->getLevel() > 50;
}

void setLine(UI* list, const char* prefix, int k, const std::string& t)
{
    if (UI* ui = part(list, checkedFormat("%s%d", prefix, k)))
        ui->setText(t);
}

// Property names stand in the text table from id 447 on, offset by type: type 10 reads text 457.
std::string propertyName(int type) { return checkedFormat("%s:", text(type + 447)); }

CEquipTransferAttrUI* panel() { return PlayerEquipUI::instance()->getTransferPanel(); }

}  // namespace

const SPlayerEquipmentItem* CEquipTransferAttrUI::target()
{
    const CPlayerEquipment* worn = CPlayerEquipment::instance();
    return worn->findPlayerEquip(worn->getEquipedItem(PlayerEquipUI::instance()->getCurShowEquipType()));
}

// Accepts the null that target() may return, so the two calls can be chained. The result is also
// null when the configuration names no origin or no player record is found for it.
const SPlayerEquipmentItem* CEquipTransferAttrUI::source(const SPlayerEquipmentItem* target)
{
    if (!target)
        return nullptr;
    const SEquipmentItem* from = CEquipmentCfg::GetInstance()->getPropertyTransferFrom(target->equip);
    if (!from)
        return nullptr;
    const CPlayerEquipment* worn = CPlayerEquipment::instance();
    return worn->findPlayerEquip(from->id);
}

void CEquipTransferAttrUI::init()
{
    UI* window = UIManager::Instance()->findUI("EquipBase.ui");
    if (!window)
        return;
    m_notice = window->loadChild("EquipInherit2.ui");
    m_transfer = window->loadChild("EquipInherit1.ui");
    m_list = window->loadChild("EquipInheritCell.ui");
    for (UI* ui : {m_notice, m_transfer, m_list})
        magicui::shown(ui, false);
    magicui::onClick(part(m_transfer, "FrameBase1"), onClick_PreEquip);
    magicui::onClick(part(m_transfer, "Button11"), onClick_GetNewAttr);
    // The button carries the address of the flag, not its value, so the handler sees its state at
    // the moment of the click. This panel must therefore outlive the button's handler.
    magicui::onClick(part(m_transfer, "Button12"), onClick_TransferAttr, &m_valuesReady);
}

// With the pointers null, partsMissing() holds and the next show or updateUI runs init again.
void CEquipTransferAttrUI::uninit()
{
    m_notice = m_transfer = m_list = nullptr;
    m_rememberedId = 0;
    m_shown = false;
    m_valuesReady = false;
}

// The notice and the two transfer parts exclude each other: a shown panel gives the notice up to
// level 50 and the parts above it.
void CEquipTransferAttrUI::applyVisibility()
{
    const bool high = highLevel();
    magicui::shown(m_transfer, high && m_shown);
    magicui::shown(m_list, high && m_shown);
    magicui::shown(m_notice, m_shown && !high);
}

void CEquipTransferAttrUI::show(bool shown)
{
    if (partsMissing())
        init();
    // Repeating the current state changes nothing, so values already offered survive a second
    // show(true).
    if (shown == m_shown)
        return;
    m_shown = shown;
    applyVisibility();
    clear_attr(4);
}

// The argument is a bit set: 2 clears the source's lines and icon, 4 the server's values with
// their ready flag, and 6 both. The widget names run the other way from what one may expect: the
// source's present lines sit in the "new" cells, the server's values in the "old" ones.
void CEquipTransferAttrUI::clear_attr(int what)
{
    for (int k = 1; k <= 5; ++k) {
        if (what & 4) {
            m_valuesReady = false;
            setLine(m_list, "oldProperty", k, "");
            setLine(m_list, "oldValue", k, "");
        }
        if (what & 2) {
            setLine(m_list, "newProperty", k, "");
            setLine(m_list, "newValue", k, "");
        }
    }
    if (what & 2) {
        if (UI* icon = part(m_transfer, "FrameBase1")) {
            icon->setSubImage(2, "");
            icon->setSubImage(1, "");
        }
    }
}

void CEquipTransferAttrUI::updateUI()
{
    if (partsMissing())
        init();
    const SPlayerEquipmentItem* to = target();
    const SPlayerEquipmentItem* from = source(to);
    // For the same target only the source side is redrawn and the offered values stay. Another
    // target, or none, drops both, since the values were asked for the earlier item.
    if (to && to->equip == m_rememberedId) {
        clear_attr(2);
    } else {
        m_rememberedId = to ? to->equip : 0;
        clear_attr(6);
    }
    if (UI* count = part(m_transfer, "PlayerAttribut11"))
        count->setText(GlobalSetup::instance()->geGlobalSetupData()->Propertytransfer);
    applyVisibility();
    if (!from)
        return;
    const SEquipmentItem* rec = from->pEquip ? from->pEquip : CEquipmentCfg::GetInstance()->GetById(from->equip);
    if (UI* icon = part(m_transfer, "FrameBase1")) {
        icon->setSubImage(2, rec ? "Icon/EquipmentIcon/" + rec->icon : std::string());
        icon->setSubImage(1, from->Quality != 0 ? checkedFormat("UI/Res/ItemLevel%d.png", from->Quality) : "");
    }
    const SEquipmentQualityUPPropertyUP* up = upRow(*from);
    const SEquipmentPropertyValueSize* size = sizeRow(*from);
    // Quality doubles as the number of lines: quality 3 fills rows 1 to 3 from property[0] to
    // property[2]. Rows end at five.
    for (int k = 1; k <= from->Quality && k <= 5; ++k) {
        const SEquipPropertyLine& line = from->property[k - 1];
        setLine(m_list, "newProperty", k, propertyName(line.propertyType));
        setLine(m_list, "newValue", k, transfer::coloured(line.propertyType, line.fixOrPercent, line.value, size, up));
    }
}

void CEquipTransferAttrUI::OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType* msg)
{
    CWaitingUI::instance()->Close();
    // Clearing first keeps rows of a longer earlier answer from staying below a shorter one.
    clear_attr(4);
    const SPlayerEquipmentItem* to = target();
    const SEquipmentQualityUPPropertyUP* up = to ? upRow(*to) : nullptr;
    const SEquipmentPropertyValueSize* size = to ? sizeRow(*to) : nullptr;
    const struct {
        int type, percent, value;
    } lines[] = {{msg->kind1, msg->form1, msg->value1},
                 {msg->kind2, msg->form2, msg->value2},
                 {msg->kind3, msg->form3, msg->value3},
                 {msg->kind4, msg->form4, msg->value4},
                 {msg->kind5, msg->form5, msg->value5}};
    int k = 0;
    for (const auto& line : lines) {
        // Lines without a positive value are skipped and k counts only the kept ones, so values
        // 120, 0, 80 fill rows 1 and 2 without a gap.
        if (line.value <= 0)
            continue;
        ++k;
        setLine(m_list, "oldProperty", k, propertyName(line.type));
        setLine(m_list, "oldValue", k, transfer::coloured(line.type, line.percent, line.value, size, up));
    }
    // An answer without one usable line leaves the transfer locked.
    m_valuesReady = k > 0;
}

void CEquipTransferAttrUI::OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty* msg)
{
    CWaitingUI::instance()->Close();
    // The code is read as an unsigned byte, so -1 becomes 255, which has no text and shows no tip.
    const int code = static_cast<uint8_t>(msg->result);
    if (const int textId = textOfCode({{0, 1389}, {1, 1390}, {2, 1391}, {3, 1392}}, code))
        game::showTextTip(textId);
    if (code == 0)
        clear_attr(4);
}

void onClick_PreEquip(UI* ui, void*)
{
    if (const SPlayerEquipmentItem* from = CEquipTransferAttrUI::source(CEquipTransferAttrUI::target()))
        EquipmentTips::instance()->showEquipmentTips(from, ui);
}

void onClick_GetNewAttr(UI*, void*)
{
    const SPlayerEquipmentItem* to = CEquipTransferAttrUI::target();
    const SPlayerEquipmentItem* from = CEquipTransferAttrUI::source(to);
    // Quality 0 means no lines. The target is checked first, so its tip wins when both items are
    // at 0.
    if (to && to->Quality == 0) {
        game::showTextTip(1395);
    } else if (from && from->Quality == 0) {
        game::showTextTip(1394);
    } else if (to && from) {
        pk::U2GS_TransferEquipmentProperty request{};
        // Both ids travel in 16 bits, as the server reads them.
        request.fromEquipId = static_cast<int16_t>(from->equip);
        request.toEquipId = static_cast<int16_t>(to->equip);
        request.Send();
        CWaitingUI::instance()->Open();
    }
}

void onClick_TransferAttr(UI*, void* ready)
{
    const SPlayerEquipmentItem* to = CEquipTransferAttrUI::target();
    const SPlayerEquipmentItem* from = CEquipTransferAttrUI::source(to);
    if (to && to->Quality == 0) {
        game::showTextTip(1395);
    } else if (from && from->Quality == 0) {
        game::showTextTip(1394);
    } else if (ready && *static_cast<bool*>(ready)) {
        const int n = GlobalSetup::instance()->geGlobalSetupData()->Propertytransfer;
        // The flag's address travels on to confirm_transfer, because the values may be cleared
        // while the box is open. The cost fills two places of the text.
        MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(1393).c_str(), n, n), 3, confirm_transfer, nullptr,
                                   ready);
    }
}

void confirm_transfer(enMSG result, void*, void* ready)
{
    // The flag is tested anew here: a yes given after the values were cleared sends nothing.
    if (result != MSG_YES || !ready || !*static_cast<bool*>(ready) || !panel())
        return;
    pk::U2GS_SaveTransferEquipmentProperty request{};
    request.equipType = PlayerEquipUI::instance()->getCurShowEquipType();
    request.Send();
    CWaitingUI::instance()->Open();
}
