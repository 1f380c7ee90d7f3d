// The equipment forge's messages: the enhance, quality and property-line states and
// results of the forge panels, the fast quality-up result and the refused activation.
// Answers outside their ranges (a slot past 11, a quality past 5, an unknown code) are
// dropped with a log line; a result still closes the waiting indicator its request opened.
#include "UI/CWaitingUI.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/item/CPlayerEquipment.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipChangePropertyUI.h"
#include "gameui/equip/EquipForgeKit.h"
#include "gameui/equip/EquipStrengthenUI.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/equip/EquipUpQualityUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_equip.h"

namespace {

// An enhance state is drawn only while the panel is on screen and its selected slot holds worn
// equipment; update() sets the validity flag, so an answer that arrives after the panel was hidden
// or cleared changes nothing.
bool strengthenShown()
{
    const EquipStrengthenUI* panel = EquipStrengthenUI::instance();
    return panel->getIsShowUI() && panel->getIsValid();
}

EquipChangePropertyUI* reroll() { return EquipChangePropertyUI::instance(); }

// The same two conditions for the property panel: open, and marked valid.
bool rerollShown() { return reroll()->getIsShowUI() && reroll()->getIsValid(); }

void lineFromWire(SEquipPropertyLine& out, int8_t kind, int8_t form, int32_t value)
{
    out.propertyType = kind;
    out.fixOrPercent = form;
    out.value = value;
}

// The five lines of a current-lines or rolled-lines message.
template <class M>
void linesOf(const M* msg, SEquipPropertyLine lines[5])
{
    // The message carries its lines as numbered fields rather than an array, so each one is copied
    // by hand; kind1, form1 and value1 become lines[0], and so on up to lines[4].
    lineFromWire(lines[0], msg->kind1, msg->form1, msg->value1);
    lineFromWire(lines[1], msg->kind2, msg->form2, msg->value2);
    lineFromWire(lines[2], msg->kind3, msg->form3, msg->value3);
    lineFromWire(lines[3], msg->kind4, msg->form4, msg->value4);
    lineFromWire(lines[4], msg->kind5, msg->form5, msg->value5);
}

// The tip of a quality-up result; false (logged) for a code without one.
bool qualityResultTip(const char* handler, int code)
{
    // 4 and 5: the points (credit, honour) fall short.
    if (const int points = textOfCode({{4, 51}, {5, 52}}, code)) {
        // The tip joins two texts: code 4 shows text 51 followed by text 58, code 5 shows text 52
        // followed by text 58. A code that is in neither list falls through to the log line.
        game::showTip(text(points) + text(58));
        return true;
    }
    if (const int tip = textOfCode({{0, 436}, {1, 437}, {2, 438}, {3, 439}}, code)) {
        game::showTextTip(tip);
        return true;
    }
    handlers::dropped(handler, "unknown result", code);
    return false;
}

}  // namespace

namespace pk {

void OnGetPlayerEquipEnhanceByTypeBack(GetPlayerEquipEnhanceByTypeBack* msg)
{
    if (msg->equipType < 0 || msg->equipType >= kEquipSlotCount) {
        handlers::dropped("OnGetPlayerEquipEnhanceByTypeBack", "slot out of range", msg->equipType);
        return;
    }
    // While the panel is hidden the state is ignored without a log line; update() asks for it
    // again the next time a slot is shown.
    if (strengthenShown())
        EquipStrengthenUI::instance()->updateUI(msg->equipType, msg->enhanceLevel, msg->steps, msg->bless);
}

void OnEquipEnhanceByTypeBack(EquipEnhanceByTypeBack* msg)
{
    // Closed before the range check, so that even an unknown result ends the wait which
    // OnBtnEquipEnhance opened.
    CWaitingUI::instance()->Close();
    EquipStrengthenUI* panel = EquipStrengthenUI::instance();
    // Indexed directly by the result, so its seven entries must stay in step with the bound of 6
    // below. Results 4, 5 and 6 use the texts 315, 316 and 317 that checkNextLevel() shows for
    // level, materials and money.
    static const int kTexts[] = {312, 313, 741, 314, 315, 316, 317};
    if (msg->result < 0 || msg->result > 6) {
        handlers::dropped("OnEquipEnhanceByTypeBack", "unknown result", msg->result);
        return;
    }
    game::showTextTip(kTexts[msg->result]);
    switch (msg->result) {
    case 0:
        PlayerEquipUI::instance()->updateEquipedUI();
        panel->strengthenProgressUPAnim(false);
        panel->strengthenLevelUPAnim();
        break;
    // Result 1 plays only the progress effect: the worn equipment display is not refreshed and no
    // level effect runs. Results 3 to 6 show just their tip.
    case 1: panel->strengthenProgressUPAnim(false); break;
    case 2:
        PlayerEquipUI::instance()->updateEquipedUI();
        panel->strengthenLevelUPAnim();
        panel->strengthenProgressUPAnim(false);
        break;
    default: break;
    }
}

void OnEquipOnceEnhanceByTypeBack(EquipOnceEnhanceByTypeBack* msg)
{
    EquipStrengthenUI* panel = EquipStrengthenUI::instance();
    // Cleared before the range check; otherwise an unknown result would leave the one-click button
    // ignoring taps until update() runs. There is no waiting indicator to close, because the
    // one-click request opens none.
    panel->setOnceOutstanding(false);
    static const int kTexts[] = {318, 749, 319, 320};
    if (msg->result < 0 || msg->result > 3) {
        handlers::dropped("OnEquipOnceEnhanceByTypeBack", "unknown result", msg->result);
        return;
    }
    game::showTip(checkedFormatList(text(kTexts[msg->result]).c_str(), {msg->value1, msg->value2, msg->value3}));
    // Results 0 and 1 both refresh the worn equipment and play the progress effect on every slot
    // still to be filled, hence the true. Results 2 and 3 only show their tip.
    if (msg->result <= 1) {
        PlayerEquipUI::instance()->updateEquipedUI();
        panel->strengthenProgressUPAnim(true);
        panel->strengthenLevelUPAnim();
    }
}

void OnGetPlayerEquipQualityByTypeBack(GetPlayerEquipQualityByTypeBack* msg)
{
    EquipUpQualityUI* panel = EquipUpQualityUI::instance();
    if (msg->equipType < 0 || msg->equipType >= kEquipSlotCount || msg->quality < 0 || msg->quality > 5) {
        // Logs the value that failed, the slot first: slot 12 with quality 7 logs 12, slot 3 with
        // quality 7 logs 7.
        handlers::dropped("OnGetPlayerEquipQualityByTypeBack", "slot or quality out of range",
                          msg->equipType < 0 || msg->equipType >= kEquipSlotCount ? msg->equipType : msg->quality);
        return;
    }
    if (panel->getIsShowUI() && panel->getIsValid())
        panel->updateUI(msg->equipType, msg->quality);
}

void OnEquipQualityUPByTypeBack(EquipQualityUPByTypeBack* msg)
{
    CWaitingUI::instance()->Close();
    if (msg->result == 0)
        EquipUpQualityUI::instance()->qualityLevelUPAnim();
    // Runs for success as well, since code 0 has its own tip (text 436). The returned flag is not
    // needed here.
    qualityResultTip("OnEquipQualityUPByTypeBack", msg->result);
}

void OnEquipQualityFastUPByTypeBack(EquipQualityFastUPByTypeBack* msg)
{
    CWaitingUI::instance()->Close();
    if (msg->result == 0) {
        EquipUpQualityUI* panel = EquipUpQualityUI::instance();
        EquipTreeUI::instance()->updateUI();
        // The dialog is shown again for the equipment ID it already holds, so that it is redrawn
        // after the upgrade and before the effect plays.
        panel->showFastUPQualityUI(panel->getFastUPQualityEquipID());
        PlayerInfoEquipUI::instance()->updateEquipedUI();
        panel->qualityLevelUPAnimFastUP();
        // The cast gives the null record a definite pointer type, so the overload taking a worn
        // record is chosen.
        EquipmentTips::instance()->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
    }
    qualityResultTip("OnEquipQualityFastUPByTypeBack", msg->result);
}

void OnGetEquipOldPropertyByType(GetEquipOldPropertyByType* msg)
{
    if (msg->equipType < 0 || msg->equipType >= kEquipSlotCount) {
        handlers::dropped("OnGetEquipOldPropertyByType", "slot out of range", msg->equipType);
        return;
    }
    if (!rerollShown())
        return;
    SEquipPropertyLine lines[5];
    linesOf(msg, lines);
    // The lines are handed over before updateUI() so that they are in place when the panel is
    // redrawn for the slot.
    reroll()->setOldProperties(lines);
    reroll()->updateUI(msg->equipType);
}

void OnGetEquipNewPropertyByType(GetEquipNewPropertyByType* msg)
{
    // Closed before the visibility check: a player who left the panel while the roll was pending
    // must not be left with the indicator open.
    CWaitingUI::instance()->Close();
    if (!rerollShown())
        return;
    SEquipPropertyLine lines[5];
    linesOf(msg, lines);
    reroll()->setNewProperties(lines);
    reroll()->updateNewPropertyUI();
}

void OnRequestEquipChangeAddSavePropertyByType(RequestEquipChangeAddSavePropertyByType* msg)
{
    CWaitingUI::instance()->Close();
    // The text numbers do not follow the code order: code 3 has text 505, while 1 and 2 have 506
    // and 507.
    game::showCodeTip("OnRequestEquipChangeAddSavePropertyByType", {{0, 504}, {1, 506}, {2, 507}, {3, 505}},
                      msg->result);
}

void OnPlayerEquipActiveFailReason(PlayerEquipActiveFailReason* msg)
{
    static const int kTexts[] = {762, 763, 764, 765, 766};
    // Reason 0 needs no tip and is no error, so it returns without a log line. The reasons with a
    // text start at 1, which is why the table is read at reason - 1: reason 1 shows text 762,
    // reason 5 shows 766.
    if (msg->reason == 0)
        return;
    if (msg->reason < 1 || msg->reason > 5) {
        handlers::dropped("OnPlayerEquipActiveFailReason", "unknown reason", msg->reason);
        return;
    }
    game::showTextTip(kTexts[msg->reason - 1]);
}

}  // namespace pk
