// The hero's pets.
#pragma once

#include <string>
#include <vector>

// One pet of the hero.
struct PlayerPetData {
    // TODO: the pet record's fields come with the pets.
    long long petId = 0;
    std::string name;
    int dataId = 0;    // pet-table id of the pet's own kind
    int dataId2 = 0;   // the pet-table id shown while the form is 1
    int form = 0;      // appearance switch
};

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
    PlayerPetData* FindPlayerPetData(long long id);
    // The hero's pets.
    const std::vector<PlayerPetData>& getPetList() const { return m_pets; }

private:
    std::vector<PlayerPetData> m_pets;
};
