// The mount module's messages of the hero's mounts: the full list, one mount,
// the result of a mount operation and of a release.
#include "game/HeroAndTips.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_pets.h"

namespace pk {

// Passes the hero's mount list and single mount updates to the mount model, and turns the result
// codes of mount operations and releases into numbered tips, refreshing the mount screen on the
// way.
void OnGS2U_QueryMyMountInfoResult(GS2U_QueryMyMountInfoResult* msg)
{
    CHeroMount::instance()->OnQueryMyMountInfo(msg);
}

void OnGS2U_MountInfoUpdate(GS2U_MountInfoUpdate* msg) { CHeroMount::instance()->OnMountInfoUpdate(msg); }

void OnGS2U_MountOPResult(GS2U_MountOPResult* msg)
{
    handlers::closeWaiting();
    // Runs before the code is looked at, so the feed page is refreshed after failures too.
    CMountUI::instance()->updateFeedPage();
    const bool shown =
        game::showCodeTip("OnGS2U_MountOPResult",
                          {{0, 541},    {1, 541},    {2, 743},    {3, 1024},   {4, 1025},   {-1, 542},  {-2, 543},
                           {-3, 544},   {-4, 545},   {-5, 546},   {-6, 547},   {-7, 548},   {-8, 554},  {-11, 1026},
                           {-12, 1027}, {-13, 1028}, {-14, 1029}, {-15, 1030}, {-16, 1031}, {-17, 1042}},
                          msg->result);
    // Code 3 (text 1024) is the one result that also resets the fuse page, and only when
    // showCodeTip returned true.
    if (shown && msg->result == 3)
        CMountUI::instance()->resetFusePage();
}

void OnGS2U_HorseSetFreeAck(GS2U_HorseSetFreeAck* msg)
{
    game::showCodeTip("OnGS2U_HorseSetFreeAck", {{0, 1692}, {-1, 1693}, {-2, 1694}}, msg->result);
}

}  // namespace pk
