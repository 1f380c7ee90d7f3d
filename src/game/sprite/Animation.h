// The layered animation that shows an actor, an effect or an interface
// figure: up to five layer sprites (body, weapon, weapon effect, mount, wing)
// played on one animation index with a frame clock, drawn in the order the
// player-layer table gives for the figure's camp, sex and action, with the
// wing placed by the player-wing table and marker frames reported to the
// host actor as animation events.
//
// Frame durations are bytes in tenths of a second; at most one frame is
// advanced per update and a clock left above 1 second is dropped.
#pragma once

#include <vector>

#include "common/sprite/ASprite.h"
#include "engine/Node.h"
#include "game/actor/PlayerLayerCfg.h"

class ActorManager;

class Actor;

// The layers of a figure, as bits of the host's grey mask.
enum GrayPart : int {
    GrayPart_Body = 1,
    GrayPart_Weapon = 2,
    GrayPart_Mount = 4,
    GrayPart_Wing = 8,
};

struct EventParam {
    int kind = 0;
    int value = 0;
};

// An event of an animation; code 1 is a marker frame with its x and y.
struct AnimaEvent {
    int type = 0;
    std::vector<EventParam> params;
};

class IAnimaEventHandler {
public:
    virtual ~IAnimaEventHandler() = default;
    virtual void ProcessAnimaEvent(AnimaEvent* event) = 0;
};

// The five matching tables: a player animation (0-20) to the animation of
// each layer's sprite, -1 when that layer has none.
class AnimMatcher {
public:
    using Match = int (*)(int anim);
    static int GetBodyMatch(int anim);
    static int GetWeaponMatch(int anim);
    static int GetWeaponSFXMatch(int anim);
    static int GetMountMatch(int anim);
    static int GetWingMatch(int anim);
    // The function of a layer (0-4), or null.
    Match forPart(int part) const;
};

class Animation : public eng::Node {
public:
    static constexpr int kLayers = 5;

    static AnimMatcher _AnimMatcher;

    Animation();
    ~Animation() override;

    // Loads a sprite through the cache and puts it into the layer of its
    // kind; while memory is short and its textures were deferred, a
    // replacement shows until they arrive.
    void LoadASprite(int id, int type, int sex, int variant, bool force, bool noReplace);
    // Puts a sprite into the layer of `type`, taking over the caller's
    // reference (null empties the layer).
    void AddASprite(ASprite* sprite, int type);
    // Shows the replacement while the real sprite gives up its textures.
    void ChangeToReplaceASprite(Actor* actor, ASprite* real, ASprite* replacement, int type, int grayPart);

    void setAnim(int anim, int flags, int loops, int group);
    bool isEnd() const { return m_loops == 0; }
    void update(float dt) override;
    void draw() override;
    virtual void draw(float x, float y, bool dark);

    int getRealAnimID(int part, int anim) const;
    // Seconds of an animation of the body; 0.6 while the body data is loading.
    float getAnimTime(int anim);

    void SetHostEventHandler(Actor* actor);
    Actor* getHost() const { return m_host; }
    long long getHostID() const { return m_hostId; }
    // Sets or clears grey parts on the host actor, when there is one.
    void setHostGray(int part, bool on);

    eng::Point GetMarkLOC() const;
    void MarkBeingCall(const eng::Point& at);
    bool GetAnimRectFast(eng::Rect& rect, int anim, int part) const;
    bool GetAnimRect(eng::Rect& rect, int anim, int part) const;

    ASprite* GetSprite(int part) const { return part >= 0 && part < kLayers ? m_layers[part] : nullptr; }
    int getAnim() const { return m_anim; }
    void setAnimID(int anim) { m_anim = anim; }
    int getFrame() const { return m_frame; }
    void setFrame(int frame) { m_frame = frame; }
    int getWingFrame() const { return m_wingFrame; }
    int getLoops() const { return m_loops; }
    int getFlags() const { return m_flags; }
    void SetGray(bool grey) { m_gray = grey; }
    bool isGray() const { return m_gray; }
    void SetCampAndSex(int camp, int sex)
    {
        m_camp = camp;
        m_sex = sex;
    }
    int getOpacity() const { return m_opacity; }
    void setOpacity(int opacity) { m_opacity = opacity; }
    float getOpacityFactor() const { return m_opacityFactor; }
    void setOpacityFactor(float factor) { m_opacityFactor = factor; }
    bool isLayered() const { return m_layered; }

private:
    static int layerOf(int type);
    bool hostWearsCostume() const;
    // The animation index of the body sprite (mapped while in costume).
    int bodyAnim() const;
    void registerForData(ASprite* body);
    // Advances one clock by the durations of `sprite`'s animation `anim`.
    static bool stepClock(const ASprite& sprite, int anim, int& frame, float& clock, float dt);
    void refreshHost();
    void drawLayered(float x, float y, bool dark, int alpha);
    const ASprite* rectSprite(int anim, int part, int& count) const;

    int m_opacity = 255;
    float m_opacityFactor = 1.f;
    Actor* m_host = nullptr;
    long long m_hostId = -1;
    // The registry and its entries' version when m_host was last looked up (0: never).
    const ActorManager* m_hostRegistry = nullptr;
    unsigned long long m_hostVersion = 0;
    ASprite* m_layers[kLayers] = {};
    mark_info m_mark;
    // What m_mark was found for: the body's data stamp, the animation and the frame.
    unsigned long long m_markStamp = 0;
    int m_markAnim = -1;
    int m_markFrame = -1;
    int m_loops = -1;
    int m_anim = 0;
    int m_group = 0;
    int m_frame = 0;
    int m_wingFrame = 0;
    float m_clock = 0.f;
    float m_wingClock = 0.f;
    int m_flags = 0;
    int m_camp = 0;
    int m_sex = 0;
    bool m_layered = false;
    bool m_gray = false;
};
