// The node that shows an actor, an effect or an interface figure by playing
// the sprites of up to five layers (body, weapon, weapon effect, mount, wing).
#pragma once

#include "engine/Node.h"

class ASprite;

class Animation : public eng::Node {
public:
    static constexpr int kLayers = 5;

    Animation();
    ~Animation() override;

    // Loads a sprite through the cache into the layer of its kind.
    void LoadASprite(int id, int type, int sex, int variant, bool force, bool noReplace);
    // Puts a sprite into the layer of `type`, taking over the caller's
    // reference (null empties the layer).
    void AddASprite(ASprite* sprite, int type);

    void setAnim(int anim, int flags, int loops, int group);
    bool isEnd() const { return m_loops == 0; }

    ASprite* GetSprite(int part) const { return part >= 0 && part < kLayers ? m_layers[part] : nullptr; }
    int getAnim() const { return m_anim; }
    int getLoops() const { return m_loops; }
    int getFlags() const { return m_flags; }

private:
    ASprite* m_layers[kLayers] = {};
    int m_loops = -1;
    int m_anim = 0;
    int m_group = 0;
    int m_frame = 0;
    int m_flags = 0;
};
