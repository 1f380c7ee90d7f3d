// The hero's pets.
#pragma once

namespace pk {
struct PetProperty;
}

class CHeroPet {
public:
    // The one CHeroPet, created on first use.
    static CHeroPet* instance();

    // Drops the pets of this stay in the world.
    void unInit();
    // The pet fighting beside the hero, 0 for none.
    long long getOutFightPetId();
    // Stores the pet fighting beside the hero.
    void setOutFightPetId(long long);
    // The pet at the front, 0 for none.
    long long getFrontFightPetId();
    // The hero's pet of that id, or null.
    pk::PetProperty* FindPlayerPetData(long long id);
};
