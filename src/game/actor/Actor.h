// The base of everything that stands in the world: an engine node in the
// map's actor layer with an id, a kind, a facing, the server's state flags,
// a name label and an embedded layered animation that it draws itself (the
// animation is not a child node), an optional effect module, the buff
// visuals and an optional after-image trail.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/AffineTransform.h"
#include "engine/Node.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"

class AbnormalStateModule;
class AnimSFX;
class ISFX;
class Map;
struct MonsterLook;
class UI;
class UIText;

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

// Tags of the floating labels above actors.
enum ActorChildTag {
    kTagNameLabel = 1002,
    kTagNpcQuestIcon = 1003,
    kTagPkIcon = 1008,
    kTagVipMark = 1009,
    kTagNpcTitle = 1010,
};

// One ghost of the after-image trail.
struct Tail_t {
    bool active = false;
    int alpha = 255;
    int anim = 0;
    int frame = 0;
    eng::AffineTransform transform;
};

class Actor : public eng::Node, public IAnimaEventHandler {
public:
    // State-flag bit: dead.
    static constexpr unsigned kStateDead = 0x8;

    Actor();
    ~Actor() override;

    static Actor* node();

    virtual int getanimID() const { return m_animID; }
    virtual void setanimID(int id) { m_animID = id; }
    virtual int getMoveState() const { return m_moveState; }
    virtual void setMoveState(int state) { m_moveState = state; }
    virtual int getFlyState() const { return m_flyState; }
    virtual void setFlyState(int state) { m_flyState = state; }
    virtual int getDir() const { return m_dir; }
    virtual void setDir(int dir) { m_dir = dir; }
    virtual bool getItemFashionFlag() const { return m_itemFashionFlag; }
    virtual void setItemFashionFlag(bool on) { m_itemFashionFlag = on; }
    bool init() override;
    // (int)(x - 10000 y): higher actors draw behind lower ones.
    virtual int GetZOrder() const;
    void ProcessAnimaEvent(AnimaEvent* event) override;
    // Delayed sprite data has arrived: restarts the current animation.
    virtual void DelayASpriteLoadCallBack();
    // The label is placed again at the next update.
    virtual void resetNamePosition();
    virtual void SetShowName(const std::string& text);
    // The suffix of the shown name (players: their PK-protection text).
    virtual std::string GetPkProctedAppendName();
    virtual void addStateFlag(unsigned mask);
    virtual void removeStateFlag(unsigned mask);
    // A hook for every flag change; nothing here.
    virtual void onStateFlagChanged(unsigned, bool) {}
    virtual void SetUnShowName();

    void ChangeFlyState(int state) { setFlyState(state); }
    long long getActorID() const { return m_actorID; }
    void setActorID(long long id) { m_actorID = id; }
    ACTORTYPE getActorType() const { return m_actorType; }
    void setActorType(ACTORTYPE type) { m_actorType = type; }
    int getDataID() const { return m_dataID; }
    void setDataID(int id) { m_dataID = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // Actors with the flag are deleted when the map changes (the hero and the
    // markers clear it).
    bool getCleanFlag() const { return m_cleanFlag; }
    void setCleanFlag(bool on) { m_cleanFlag = on; }
    bool getCanBeenClick() const { return m_canBeenClick; }
    void setCanBeenClick(bool on) { m_canBeenClick = on; }
    // Set each frame while the display-shield settings hide the actor.
    bool isSheild() const { return m_sheild; }
    void setIsSheild(bool on) { m_sheild = on; }
    unsigned getStateFlag() const { return m_stateFlag; }
    // The actor's effects, null for kinds without any.
    SFXModule* GetSFXModule() { return m_sfxModule ? &*m_sfxModule : nullptr; }
    AbnormalStateModule* GetAbnormalStateModule() const { return m_abnormalStateModule; }
    Animation* GetAnimation() { return &m_animation; }
    const Animation* GetAnimation() const { return &m_animation; }
    ISFX* GetShadowEffect() const { return m_shadowEffect; }
    UIText* GetNameLabel() const { return m_nameLabel; }
    UI* GetPkIcon() const { return m_pkIcon; }
    const std::string& GetShownName() const { return m_shownName; }
    const std::string& GetPlainShownName() const { return m_plainShownName; }
    bool isNamePlaced() const { return m_namePlaced; }

    // True when any bit of the mask is set.
    bool isStateFlag(unsigned mask) const { return (m_stateFlag & mask) != 0; }
    bool isDead() const { return isStateFlag(kStateDead); }
    // Replaces the flags; the hook hears of every bit that changed.
    void setStateFlag(unsigned flags);

    // Layers drawn grey (GrayPart bits).
    bool isGray() const { return m_grayMask != 0; }
    bool isPartGray(int mask) const { return (m_grayMask & unsigned(mask)) != 0; }
    void setGray(int mask, bool on);

    // The body-layer sprite, or null.
    ASprite* GetSprite() const { return m_animation.GetSprite(AnimPart_Body); }
    // Whether the body sprite exists with its data loaded.
    bool hasBodyData() const;
    // The body sprite's select rectangle; one shared empty rectangle without a body.
    const eng::Rect& getSelectRect() const;
    // This actor becomes the animation's host, then the layer is loaded.
    void addAnimationSprite(int id, int kind, int sex, int variant, bool force, bool noReplace);
    // The layers of a packed player-like look: body and second layer, the wing
    // when set, and the looping effect behind the actor when set and the actor
    // has an effect list.
    void loadPackedLook(const MonsterLook& look);
    // Starts GetAnimID(action, dir) when the action or the facing changes,
    // mirrored for facings 2 and 3.
    void ChangeAnimation(int action, int dir, bool loop, int group);
    static int GetAnimID(int action, int dir);
    // The length of the action in the current facing.
    float GetAnimationTime(int action);
    Map* GetMap() const;

    // Places the actor and re-orders it; the hero also moves the camera target.
    void SetNewPos(const eng::Point& position);

    void updateShowNamePos();
    void SetPKProctIcon(bool show);
    void OnMountSetShowName() { resetNamePosition(); }
    void DownMountSetShowName() { resetNamePosition(); }

    // The after-image trail.
    void EnableTail(bool on);
    void startDisableTail() { m_tailStopping = true; }
    void SetTailNum(int n);
    bool isTailEnabled() const { return m_tailEnabled; }
    int getTailNum() const { return m_tailNum; }
    const Tail_t* getTails() const { return m_tails.get(); }
    void SetShadow(float) {}

    void update(float dt) override;
    void draw() override;
    // The effects' list and the shadow, which the update and the draw read next: the
    // shadow's lines asked for in a row, unrolled.
    void prefetchParts() const override
    {
        if (m_sfxModule)
            __builtin_prefetch(m_sfxModule->GetSFXContainer().data());
        if (!m_shadowEffect)
            return;
        const char* shadow = reinterpret_cast<const char*>(m_shadowEffect);
#pragma GCC unroll 16
        for (std::size_t offset = 0; offset < sizeof(AnimSFX); offset += 64)
            __builtin_prefetch(shadow + offset);
    }

protected:
    // Draws the body animation with its node transform and the fly lift.
    void drawAnimation();

    int m_animID = -1;
    int m_moveState = 0;
    int m_flyState = 0;
    int m_dir = 6;
    bool m_itemFashionFlag = false;
    long long m_actorID = 0;
    ACTORTYPE m_actorType = ACTORTYPE_OBJECT;
    int m_dataID = 0;
    bool m_cleanFlag = true;
    bool m_canBeenClick = true;
    unsigned m_grayMask = 0;
    Animation m_animation;
    // Kept inside the actor, whose draw reads it first: the effects, once made.
    std::optional<SFXModule> m_sfxModule;
    // What the update and the draw read beside the effects, in the same line of memory.
    ISFX* m_shadowEffect = nullptr;
    UIText* m_nameLabel = nullptr;
    bool m_namePlaced = true;
    bool m_sheild = false;
    bool m_tailEnabled = false;
    bool m_tailStopping = false;
    int m_tailNum = 5;
    std::unique_ptr<Tail_t[]> m_tails;
    int m_tailPos = 0;
    float m_tailLastTime = 0.f;
    float m_tailTime = 0.f;
    unsigned m_stateFlag = 0;
    ISFX* m_equipLevelEffect = nullptr;
    AbnormalStateModule* m_abnormalStateModule = nullptr;
    UI* m_pkIcon = nullptr;
    std::string m_name;
    std::string m_shownName;
    std::string m_plainShownName;

private:
    void resetTails();
};

// A transport actor: nothing beyond the base (transports on the map are map
// objects of kind 8).
class CTransport : public Actor {
public:
    CTransport() = default;
    ~CTransport() override = default;
    static CTransport* node();
};
