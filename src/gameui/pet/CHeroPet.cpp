#include "gameui/pet/CHeroPet.h"

CHeroPet* CHeroPet::instance()
{
    static CHeroPet object;
    return &object;
}

void CHeroPet::unInit()
{
    // TODO: filled in with the pet screens.
}

long long CHeroPet::getOutFightPetId()
{
    // TODO: filled in with the pet screens.
    return 0;
}

void CHeroPet::setOutFightPetId(long long)
{
    // TODO: filled in with the pet screens.
}

long long CHeroPet::getFrontFightPetId()
{
    // TODO: filled in with the pet screens.
    return 0;
}

pk::PetProperty* CHeroPet::FindPlayerPetData(long long)
{
    // TODO: filled in with the pet screens: the pet records of the pet list message.
    return nullptr;
}
