// The gold password's answers: the password changed, the tries left and the
// result of entering it.
#include "gameui/mall/CBazzar.h"
#include "protocol/pk_player_shops.h"

namespace pk {

void OnPlayerGoldPassWordChanged(PlayerGoldPassWordChanged* msg)
{
    CBazzar::instance()->goldPassWordChangeResult(msg->result);
}

void OnPlayerGoldUnlockTimesChanged(PlayerGoldUnlockTimesChanged* msg)
{
    CBazzar::instance()->setUnlocktimer(msg->timeLeft);
}

void OnPlayerImportGoldPassWordResult(PlayerImportGoldPassWordResult* msg)
{
    CBazzar::instance()->goldPassWordImportResult(msg->result);
}

}  // namespace pk
