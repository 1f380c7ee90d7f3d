// A pet beside its owner: built from its look record and the pet table; its
// label shows its owner, the hero's pet keeps the HUD's pet bar in step and
// other players' pets hide under the shield setting.
#pragma once

#include <string>

#include "game/actor/Charactor.h"

namespace pk {
struct LookInfoPet;
}
class ASprite;

class CPet : public Charactor {
public:
    ~CPet() override;
    // A new autoreleased pet (kind 11, speed 150).
    static CPet* node();

    void update(float dt) override;
    void draw() override;
    void setperlife(float fraction) override;
    void onDead() override;
    void onStateEnter(int state, int param) override;
    float getStateAnimTime(CharactorState state) override;

    // Applies a look record and registers the pet; nothing (with an error
    // line) for a pet id without a table row.
    void onLookInfoPet(const pk::LookInfoPet* info);
    void changeName(const std::string& name);
    long long getMasterID() const { return m_masterID; }
    // The label text for a name and the current owner.
    std::string labelFor(const std::string& name) const;

private:
    long long m_masterID = 0;
    ASprite* m_skillEffectSprite = nullptr;
    Actor* m_master = nullptr;
};
