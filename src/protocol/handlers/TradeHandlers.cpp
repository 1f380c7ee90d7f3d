// Trade between two players: the invitation and its answer, the trade's
// opening, the items and money each side puts in or takes out, locks, the
// confirmation and the cancel.
#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_items.h"
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The answer repeats the id and name found in the invitation and adds the reason. The reason is
// narrowed to 8 bits, so codes have to stay within -128 to 127; the callers pass 3 and 4.
void refuseTrade(const pk::TradeAsk* msg, int result)
{
    pk::TradeAskResult answer;
    answer.playerId = msg->playerId;
    answer.name = msg->name;
    answer.result = static_cast<int8_t>(result);
    answer.Send();
}

// A tip of a text-table format filled with a player's name, escaped. Not cut
// to a buffer: a cut could end inside one of the name's escapes.
void nameTip(int textId, const std::string& name)
{
    game::showTip(checkedFormat(CText::Instance()->GetText(textId).c_str(), MarkupEscape(name)));
}

}  // namespace

namespace pk {

void OnTradeAsk(TradeAsk* msg)
{
    // The player's setting is tested first, so with trades switched off the answer is 3 even when
    // an invitation is already waiting.
    if (CSystemSetUI::instance()->getSetValueByIndex(2) == 0) {
        refuseTrade(msg, 3);
        return;
    }
    CIconRemindPage* icons = CIconRemindPage::instance();
    // One invitation waits at a time: a second asker gets 4, and the first icon stays.
    if (icons->isHaveIcon(Icon_Trade)) {
        refuseTrade(msg, 4);
        return;
    }
    icons->delIconbyType(Icon_Trade);
    // No answer is sent at this point. The invitation stays open as an icon that carries the
    // asker's name and id.
    icons->addIcon(Icon_Trade, new IconUserTrade{msg->name, msg->playerId});
}

void OnTradeAskResult(TradeAskResult* msg)
{
    // textOfCode gives 0 for a code outside its table, which moves on to the next branch. Result 2
    // shows 135 with the name, 5 shows 1521 without one, and 9 is dropped with a log line.
    if (const int named = textOfCode({{1, 134}, {2, 135}, {3, 136}}, msg->result))
        nameTip(named, msg->name);
    else if (const int plain = textOfCode({{4, 824}, {5, 1521}}, msg->result))
        game::showTextTip(plain);
    else
        handlers::dropped("OnTradeAskResult", "result", msg->result);
}

void OnCreateTrade(CreateTrade* msg)
{
    if (!msg)
        return;
    // Result 0 shows a tip and opens nothing; result 1 shows its tip and starts the trade. Other
    // values pass silently.
    if (msg->result == 0) {
        game::showTextTip(1178);
    } else if (msg->result == 1) {
        game::showTextTip(1179);
        CPlayerTrade::instance()->startTrade(msg->name, msg->playerId);
    }
}

void OnTradeInputItemResult_S2C(TradeInputItemResult_S2C* msg)
{
    CPlayerTrade::instance()->onSeifInputItemToServerResult(msg);
}

void OnTradeInputItem_S2C(TradeInputItem_S2C* msg) { CPlayerTrade::instance()->onOtherInputItem(msg); }

void OnTradeTakeOutItemResult_S2C(TradeTakeOutItemResult_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onSelfTakeOutItem(msg->unused1, msg->itemId, msg->success);
}

void OnTradeTakeOutItem_S2C(TradeTakeOutItem_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onOtherTakeOutItem(msg->itemId);
}

void OnTradeChangeMoneyResult_S2C(TradeChangeMoneyResult_S2C* msg)
{
    // A refused change leaves the hero's own amount as it was. The other side's message below has
    // no such flag and is applied as it comes.
    if (msg && msg->accepted != 0)
        CPlayerTrade::instance()->setSelfMoney(msg->money);
}

void OnTradeChangeMoney_S2C(TradeChangeMoney_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->setOtherMoney(msg->money);
}

void OnTradeLock_S2C(TradeLock_S2C* msg)
{
    // side tells CPlayerTrade whose lock this is; the cancel and the confirmation below carry it
    // for the same purpose.
    if (msg)
        CPlayerTrade::instance()->onLockTrade(msg->side, msg->lock);
}

void OnCancelTrade_S2C(CancelTrade_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->endTrade(msg->side, msg->reason);
}

void OnTradeAffirm_S2C(TradeAffirm_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onAffrimTrade(msg->side, msg->confirm);
}
}  // namespace pk
