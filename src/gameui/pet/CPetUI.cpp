#include "gameui/pet/CPetUI.h"

#include "common/util/Singleton.h"

void CPetUI::unInit()
{
    // TODO: filled in with the pet screens.
}

CPetUI* CPetUI::instance() { return &Singleton<CPetUI>::instance(); }

void CPetUI::Open()
{
    // TODO: filled in with the pet window: open it and ask for the pets.
}

void CPetUI::SwitchPage(PETUI_PAGE_TYPE)
{
    // TODO: filled in with the pet window: switch its page.
}

void CPetUI::SetNonceSelectPet(long long)
{
    // TODO: filled in with the pet window: select the pet.
}

void CPetUI::showAddMaxGrow(bool)
{
    // TODO: filled in with the pet window: its growth-limit panel.
}
