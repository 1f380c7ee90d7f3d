#include "gameui/servicefight/ServiceFight.h"

void ServiceFight::destroy()
{
    // TODO: filled in with the cross-server arena.
}
