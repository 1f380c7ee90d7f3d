#include "PelmoFriend/CPeLmoCenterUI.h"

#include "common/util/Singleton.h"

CPeLmoCenterUI* CPeLmoCenterUI::instance() { return &Singleton<CPeLmoCenterUI>::instance(); }

void CPeLmoCenterUI::open()
{
    // TODO: filled in with the Pelmo platform centre window.
}
