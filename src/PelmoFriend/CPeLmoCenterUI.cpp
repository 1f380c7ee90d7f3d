#include "PelmoFriend/CPeLmoCenterUI.h"

CPeLmoCenterUI* CPeLmoCenterUI::instance()
{
    static CPeLmoCenterUI object;
    return &object;
}

void CPeLmoCenterUI::open()
{
    // TODO: filled in with the Pelmo platform centre window.
}
