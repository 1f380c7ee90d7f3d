/*
 * Clears the arena's windows together when the world is left, by calling uninit on five
 * singletons. It keeps no state of its own, and a new arena window that holds world data needs its
 * uninit added to destroy.
 */
#include "gameui/servicefight/ServiceFight.h"

#include "app/CoreSteps.h"
#include "gameui/servicefight/ServiceFightAwardUI.h"
#include "gameui/servicefight/ServiceFightInfo.h"
#include "gameui/servicefight/ServiceFightRank.h"
#include "gameui/servicefight/ServiceFightRankKing.h"
#include "gameui/servicefight/ServiceFightRegisterUI.h"

void ServiceFight::destroy()
{
    ServiceFightRegisterUI::instance()->uninit();
    ServiceFightRank::instance()->uninit();
    ServiceFightRankKing::instance()->uninit();
    ServiceFightInfo::instance()->uninit();
    ServiceFightAwardUI::instance()->uninit();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "ServiceFight::destroy", [] { ServiceFight::destroy(); }),
};

}  // namespace
