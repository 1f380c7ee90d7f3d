#include "gameui/main/Target.h"

Target* Target::instance()
{
    static Target object;
    return &object;
}

long long Target::getTargetID() const
{
    // TODO: filled in with the target frame: the id of the actor it shows.
    return 0;
}
