// The base of everything that stands in the world: an engine node with an
// id, a kind, a name and state flags.
#pragma once

#include <string>

#include "engine/Node.h"

class SFXModule;

// Actor and sprite kinds.
enum ACTORTYPE {
    ACTORTYPE_OBJECT = 0,
    ACTORTYPE_PLAYER = 1,
    ACTORTYPE_NPC = 2,
    ACTORTYPE_MONSTER = 3,
    ACTORTYPE_HERO = 4,
    ACTORTYPE_TRANSPORT = 8,
    ACTORTYPE_COLLECTION = 9,
    ACTORTYPE_PET = 11,
};

class Actor : public eng::Node {
public:
    Actor();
    ~Actor() override;

    long long getActorID() const { return m_actorID; }
    void setActorID(long long id) { m_actorID = id; }
    ACTORTYPE getActorType() const { return m_actorType; }
    void setActorType(ACTORTYPE type) { m_actorType = type; }

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // The actor's effects, null for actors without any.
    SFXModule* GetSFXModule() const { return m_sfxModule; }

    // Replaces the state flags.
    void setStateFlag(unsigned flags);
    // True when any of the bits is set.
    bool isStateFlag(unsigned bits) const { return (m_stateFlags & bits) != 0; }

    void ChangeFlyState(int state);
    // Places the actor at once.
    void SetNewPos(const eng::Point& position);
    void OnMountSetShowName();
    void DownMountSetShowName();

protected:
    SFXModule* m_sfxModule = nullptr;

private:
    long long m_actorID = 0;
    ACTORTYPE m_actorType = ACTORTYPE_OBJECT;
    std::string m_name;
    unsigned m_stateFlags = 0;
};
