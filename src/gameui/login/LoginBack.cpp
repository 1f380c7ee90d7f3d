#include "gameui/login/LoginBack.h"

LoginBack* LoginBack::instance()
{
    static LoginBack object;
    return &object;
}

void LoginBack::unInit()
{
    // TODO: filled in with the login screens.
}
