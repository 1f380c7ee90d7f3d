// The effects of one owner (an actor, or the scene with owner -1), in the
// order they were added. The module owns its effects.
#pragma once

#include <vector>

class ISFX;

class SFXModule {
public:
    SFXModule();
    ~SFXModule();
    SFXModule(const SFXModule&) = delete;
    SFXModule& operator=(const SFXModule&) = delete;

    // Stores the owning actor's id (-1 for the scene).
    void Initialize(int owner);
    // Advances every effect by the frame time.
    void Update(float dt);
    // Removes every effect.
    void UnInitialize();

    // Appends the effect and takes over the caller's reference to it (a new
    // effect is handed over as made); null is ignored.
    void AddSFX(ISFX* sfx);
    // Takes the effect off its parent and out of the module, releasing it.
    void RemoveSFX(ISFX* sfx);
    const std::vector<ISFX*>& GetSFXContainer() const { return m_effects; }
    int GetOwner() const { return m_owner; }

private:
    int m_owner = -1;
    std::vector<ISFX*> m_effects;
};
