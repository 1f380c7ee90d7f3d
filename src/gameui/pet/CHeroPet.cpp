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

PlayerPetData* CHeroPet::FindPlayerPetData(long long id)
{
    // TODO: the pet list message fills the list with the pet screens.
    for (PlayerPetData& pet : m_pets)
        if (pet.petId == id)
            return &pet;
    return nullptr;
}
