// Buff visuals: up to two looping animations per buff, one in front of the
// character and one behind it, each at its head, middle or feet. The
// effects live in the host actor's effect list; the states remember them.
#pragma once

#include <map>

class Actor;
class AnimSFX;
class AbnormalStateModule;

// Where a buff effect sits on its character.
enum SFXLoaction {
    eSFXLoaction_None = 0,
    eSFXLoaction_Top = 1,
    eSFXLoaction_Middle = 2,
    eSFXLoaction_Bottom = 3,
};

class AbnormalState {
public:
    explicit AbnormalState(AbnormalStateModule* module);
    ~AbnormalState();
    AbnormalState(const AbnormalState&) = delete;
    AbnormalState& operator=(const AbnormalState&) = delete;

    void Initialize(int id, int frontKind, int frontAnim, SFXLoaction frontPlace, int backKind, int backAnim,
                    SFXLoaction backPlace, int scale);
    // Deletes both effects from the host's effect list.
    void UnInitialize();
    void Update(float) {}

    int GetStateId() const { return m_stateId; }
    AnimSFX* GetFrontEffect() const { return m_frontEffect; }
    AnimSFX* GetBackEffect() const { return m_backEffect; }

private:
    AnimSFX* build(int kind, int anim, SFXLoaction place, int location, int scale, float bodyWidth, float bodyHeight);

    AbnormalStateModule* m_module;
    AnimSFX* m_frontEffect = nullptr;
    AnimSFX* m_backEffect = nullptr;
    int m_stateId = 0;
    int m_frontAnim = 0;
    SFXLoaction m_frontPlace = eSFXLoaction_None;
    int m_backAnim = 0;
    SFXLoaction m_backPlace = eSFXLoaction_None;
};

class AbnormalStateModule {
public:
    explicit AbnormalStateModule(Actor* host) : m_host(host) {}
    ~AbnormalStateModule() { UnInitialize(); }
    AbnormalStateModule(const AbnormalStateModule&) = delete;
    AbnormalStateModule& operator=(const AbnormalStateModule&) = delete;

    // Null when neither pair (animation and place both nonzero) is complete;
    // the existing state when the id has one.
    AbnormalState* AddAbnormalState(int id, int frontKind, int frontAnim, SFXLoaction frontPlace, int backKind,
                                    int backAnim, SFXLoaction backPlace, int scale);
    void DelAbnormalState(int id);
    AbnormalState* GetAbnormalState(int id) const;
    bool IsInAbnormalState(int id) const { return GetAbnormalState(id) != nullptr; }
    Actor* GetHostActor() const { return m_host; }
    const std::map<int, AbnormalState*>& GetStates() const { return m_states; }

    void Initialize() {}
    void UnInitialize();
    void Update(float dt);

private:
    Actor* m_host;
    std::map<int, AbnormalState*> m_states;
};
