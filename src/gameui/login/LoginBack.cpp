#include "gameui/login/LoginBack.h"

LoginBack* LoginBack::instance()
{
    static LoginBack object;
    return &object;
}

void LoginBack::Show(bool)
{
    // TODO: filled in with the login screens: build the background on first use and show or hide it.
}

void LoginBack::unInit()
{
    // TODO: filled in with the login screens.
}
