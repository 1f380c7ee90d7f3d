// The effects of one owner (an actor's id, -1 for the scene, 0 for the
// firework layer), in insertion order. The module owns its effects (one
// reference each).
#pragma once

#include <vector>

class ISFX;

class SFXModule {
public:
    SFXModule();
    ~SFXModule();
    SFXModule(const SFXModule&) = delete;
    SFXModule& operator=(const SFXModule&) = delete;

    void Initialize(long long ownerId) { m_ownerId = ownerId; }
    // Deletes every effect.
    void UnInitialize();

    // Appends the effect and takes the caller's reference; null is ignored.
    void AddSFX(ISFX* sfx);
    // Uninitialises and deletes an effect of the list; others are left alone.
    void DelSFX(ISFX* sfx);
    // Takes the effect out of the list without deleting it: the caller owns
    // the reference again.
    void RemoveSFX(ISFX* sfx);

    // Updates every effect, then deletes the timed ones whose time ran out.
    void Update(float dt);
    // Effects of location 1, in list order.
    void RenderBack();
    // Effects of location 0, in list order.
    void RenderFront();

    const std::vector<ISFX*>& GetSFXContainer() const { return m_effects; }
    long long GetOwner() const { return m_ownerId; }

private:
    void render(int location);

    long long m_ownerId = 0;
    std::vector<ISFX*> m_effects;
};
