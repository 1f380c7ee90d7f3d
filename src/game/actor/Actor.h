// The base of everything that stands in the world: an engine node with an
// id, a kind, a name, state flags and an embedded layered animation that it
// draws itself (the animation is not a child node).
#pragma once

#include <string>

#include "engine/Node.h"
#include "game/sprite/Animation.h"

class Map;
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
    ACTORTYPE_COMMON_OBJECT = 15,
    ACTORTYPE_CONVOY = 17,
};

class Actor : public eng::Node, public IAnimaEventHandler {
public:
    // State-flag bit: dead.
    static constexpr unsigned kStateDead = 0x8;

    Actor();
    ~Actor() override;

    static Actor* node();
    bool init() override;

    long long getActorID() const { return m_actorID; }
    void setActorID(long long id) { m_actorID = id; }
    ACTORTYPE getActorType() const { return m_actorType; }
    void setActorType(ACTORTYPE type) { m_actorType = type; }
    int getDataID() const { return m_dataID; }
    void setDataID(int id) { m_dataID = id; }
    int getDir() const { return m_dir; }
    void setDir(int dir) { m_dir = dir; }
    int getanimID() const { return m_animID; }
    bool getItemFashionFlag() const { return m_itemFashionFlag; }
    void setItemFashionFlag(bool on) { m_itemFashionFlag = on; }
    // Actors with the flag are deleted when the map changes (the hero and the
    // markers clear it).
    bool getCleanFlag() const { return m_cleanFlag; }
    void setCleanFlag(bool on) { m_cleanFlag = on; }
    bool getCanBeenClick() const { return m_canBeenClick; }
    void setCanBeenClick(bool on) { m_canBeenClick = on; }

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // The actor's effects, null for actors without any.
    SFXModule* GetSFXModule() const { return m_sfxModule; }

    // Replaces the state flags.
    void setStateFlag(unsigned flags);
    unsigned getStateFlag() const { return m_stateFlags; }
    // True when any of the bits is set.
    bool isStateFlag(unsigned bits) const { return (m_stateFlags & bits) != 0; }
    bool isDead() const { return isStateFlag(kStateDead); }

    // Layers drawn grey (GrayPart bits).
    bool isGray() const { return m_grayMask != 0; }
    bool isPartGray(int mask) const { return (m_grayMask & unsigned(mask)) != 0; }
    void setGray(int mask, bool on);

    Animation* GetAnimation() { return &m_animation; }
    // The body-layer sprite, or null.
    ASprite* GetSprite() const { return m_animation.GetSprite(AnimPart_Body); }
    // The body sprite's select rectangle; an empty one without a body.
    const eng::Rect& getSelectRect() const;
    // This actor becomes the animation's host, then the layer is loaded.
    void addAnimationSprite(int id, int kind, int sex, int variant, bool force, bool noReplace);
    // Starts GetAnimID(action, dir), mirrored for facings 2 and 3.
    void ChangeAnimation(int action, int dir, bool loop, int group);
    static int GetAnimID(int action, int dir);
    // (int)(x - 10000 y): higher actors draw behind lower ones.
    int GetZOrder() const;
    Map* GetMap() const;

    // Delayed sprite data has arrived: restarts the current animation.
    virtual void DelayASpriteLoadCallBack();
    void ProcessAnimaEvent(AnimaEvent* event) override;

    void ChangeFlyState(int state);
    // Places the actor at once; the hero also moves the camera target.
    void SetNewPos(const eng::Point& position);
    void OnMountSetShowName();
    void DownMountSetShowName();

    void update(float dt) override;
    void draw() override;

protected:
    SFXModule* m_sfxModule = nullptr;
    Animation m_animation;

private:
    long long m_actorID = 0;
    ACTORTYPE m_actorType = ACTORTYPE_OBJECT;
    int m_dataID = 0;
    int m_animID = -1;
    int m_dir = 6;
    bool m_itemFashionFlag = false;
    bool m_cleanFlag = true;
    bool m_canBeenClick = true;
    unsigned m_grayMask = 0;
    std::string m_name;
    unsigned m_stateFlags = 0;
};
