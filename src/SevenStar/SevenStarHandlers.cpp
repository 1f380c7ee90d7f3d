// Handlers of the seven-star practice messages: each passes the record to the window.
#include "SevenStar/CSevenStarsMainUI.h"
#include "protocol/pk_player_cultivation.h"

namespace pk {

void OnGS2U_FixDestinyResult(GS2U_FixDestinyResult* msg)
{
    CSevenStarsMainUI::instance()->OnGS2U_FixDestinyResult(msg);
}
void OnGS2U_UpdateDestinyInfo(GS2U_UpdateDestinyInfo* msg)
{
    CSevenStarsMainUI::instance()->OnGS2U_UpdateDestinyInfo(msg);
}
void OnGS2U_ActiveDestiny(GS2U_ActiveDestiny* msg) { CSevenStarsMainUI::instance()->OnGS2U_ActiveDestiny(msg); }
void OnGS2U_FixedDestiny(GS2U_FixedDestiny* msg) { CSevenStarsMainUI::instance()->OnGS2U_FixedDestiny(msg); }

}  // namespace pk
