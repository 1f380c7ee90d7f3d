/*
 * Plays one player animation index across a stack of layer sprites. setAnim chooses the index,
 * update steps the body and wing clocks, and draw maps the index to each layer's own animation and
 * paints it. Draw also looks up the marker of the frame on show, and update reports it to the host
 * when that frame is left, so the two depend on each other. Each layer owns one sprite reference;
 * a sprite still waiting for textures is held by AspriteManager, which puts it into the layer
 * later through AddASprite.
 */
#include "game/sprite/Animation.h"

#include <algorithm>

#include "app/RootScene.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/PlayerWingCfg.h"
#include "game/sprite/AspriteManager.h"

AnimMatcher Animation::_AnimMatcher;

namespace {

// Rows: player animations 0-20. Columns: body (costume only), weapon,
// weapon effect, mount, wing.
constexpr int kMatch[AnimPlayer_Count][Animation::kLayers] = {
    {0, 0, 0, -1, 0},   {1, 1, 1, -1, 1},    {2, 2, 2, -1, 2},     // attack
    {0, 3, 3, -1, 0},   {1, 4, 4, -1, 1},    {2, 5, 5, -1, 2},     // cast
    {3, 6, -1, -1, -1}, {4, 7, -1, -1, -1},  {5, 8, -1, -1, -1},   // dead
    {6, 9, -1, -1, 0},  {7, 10, -1, -1, 1},  {8, 11, -1, -1, 2},   // idle
    {-1, -1, -1, 0, 0}, {-1, -1, -1, 1, 1},  {-1, -1, -1, 2, 2},   // mount idle
    {-1, -1, -1, 3, 0}, {-1, -1, -1, 4, 1},  {-1, -1, -1, 5, 2},   // mount move
    {9, 12, -1, -1, 0}, {10, 13, -1, -1, 1}, {11, 14, -1, -1, 2},  // move
};

// An index outside the table gives -1, the same answer as a layer without that animation. The part
// must be 0-4, as it is not checked here. For example, animation 18 gives 9 for the body and 12
// for the weapon, and animation 16 gives 4 for the mount.
int match(int part, int anim) { return anim >= 0 && anim < AnimPlayer_Count ? kMatch[anim][part] : -1; }

// Kinds without a bit of their own, the weapon effect among them, count as body.
int grayPartOfType(int type)
{
    switch (type) {
    case 13: return GrayPart_Mount;
    case 12: return GrayPart_Weapon;
    case 14: return GrayPart_Wing;
    default: return GrayPart_Body;
    }
}

// Guards the frame look-ups: a null sprite, a -1 from the matching table and an index past the
// sprite's last animation all fail here.
bool validAnim(const ASprite* sprite, int anim) { return sprite && anim >= 0 && anim < sprite->GetAnimNumber(); }

}  // namespace

int AnimMatcher::GetBodyMatch(int anim) { return match(AnimPart_Body, anim); }
int AnimMatcher::GetWeaponMatch(int anim) { return match(AnimPart_Weapon, anim); }
int AnimMatcher::GetWeaponSFXMatch(int anim) { return match(AnimPart_WeaponSFX, anim); }
int AnimMatcher::GetMountMatch(int anim) { return match(AnimPart_Mount, anim); }
int AnimMatcher::GetWingMatch(int anim) { return match(AnimPart_Wing, anim); }

AnimMatcher::Match AnimMatcher::forPart(int part) const
{
    // The order must follow the layer numbers, because the part is used directly as the index.
    static const Match kFunctions[Animation::kLayers] = {GetBodyMatch, GetWeaponMatch, GetWeaponSFXMatch, GetMountMatch,
                                                         GetWingMatch};
    return part >= 0 && part < Animation::kLayers ? kFunctions[part] : nullptr;
}

Animation::Animation() = default;

Animation::~Animation()
{
    for (ASprite*& sprite : m_layers) {
        if (sprite) {
            sprite->release();
            sprite = nullptr;
        }
    }
    // The hand-over queue keeps a plain pointer to this animation and would call AddASprite on it
    // once the textures arrive, so the entries must go before the object does.
    AspriteManager::instance().RemoveAnimationDelayLoad(this);
}

int Animation::layerOf(int type)
{
    // AspriteManager::layerOfType groups the kinds in the same way, and the two must stay in step:
    // pending hand-overs are cancelled by layer, and a mismatch would cancel the wrong one.
    switch (type) {
    case 12: return AnimPart_Weapon;
    case 7: return AnimPart_WeaponSFX;
    case 13: return AnimPart_Mount;
    case 14: return AnimPart_Wing;
    default: return AnimPart_Body;
    }
}

inline bool Animation::hostWearsCostume() const { return m_host && m_host->getItemFashionFlag(); }

// m_anim stays the player index even in costume, since the other layers are matched from it. With
// a costume, idle 9 becomes body animation 6, while the mount animations 12-17 give -1, on which
// update and draw stop early.
inline int Animation::bodyAnim() const { return hostWearsCostume() ? AnimMatcher::GetBodyMatch(m_anim) : m_anim; }

void Animation::SetHostEventHandler(Actor* actor)
{
    m_host = actor;
    m_hostId = actor ? actor->getActorID() : -1;
    // Version 0 marks the pointer as not yet looked up, so the next draw finds the actor again by
    // its id.
    m_hostVersion = 0;
}

void Animation::setHostGray(int part, bool on)
{
    if (m_host)
        m_host->setGray(part, on);
}

// The host is kept by id and the pointer is only a cached answer, so an actor that has left the
// registry becomes null here instead of being used after its end. An id of -1 means no host.
void Animation::refreshHost()
{
    if (m_hostId == -1) {
        m_host = nullptr;
        return;
    }
    // Found again only when the registry's entries changed: every draw asks.
    const ActorManager* actors = RootScene::GetActorManager();
    const unsigned long long version = ActorManager::entriesVersion();
    if (m_hostVersion == version && m_hostRegistry == actors)
        return;
    m_host = actors ? actors->FindActor(m_hostId) : nullptr;
    m_hostRegistry = actors;
    m_hostVersion = version;
}

// The wait is filed under the actor's id, so an animation without a host cannot be told when the
// data arrives. Repeated calls for the same sprite and actor add nothing, which lets setAnim and
// getAnimTime ask each time.
void Animation::registerForData(ASprite* body)
{
    if (body && m_host && !body->IsDataLoaded())
        DelayASpriteLoadManager::instance().AddDelayASpriteAndCallBack(body, m_hostId);
}

// ---- layers -------------------------------------------------------------------------------

void Animation::AddASprite(ASprite* sprite, int type)
{
    const int layer = layerOf(type);
    // Nothing sets this back: once a layer other than the body has been given, even as null,
    // drawing stays on the layered path.
    if (layer != AnimPart_Body)
        m_layered = true;
    // The new sprite is stored before the old one is released. Adding the sprite the layer already
    // holds also works: the caller's reference stays and the layer's former one is given back.
    ASprite* old = m_layers[layer];
    m_layers[layer] = sprite;
    if (old)
        old->release();
    if (layer == AnimPart_Body)
        registerForData(sprite);
}

void Animation::LoadASprite(int id, int type, int sex, int variant, bool force, bool noReplace)
{
    AspriteManager& cache = AspriteManager::instance();
    const SpriteInfo info{type, id, sex, variant};
    ASprite* sprite = cache.LoadSprite(info, force, noReplace);
    // The replacement needs a host, because the grey mark that goes with it is kept on the actor.
    // Without a host or a replacement, the deferred sprite goes into the layer as it is.
    if (sprite && sprite->IsTextureDelayLoad() && m_host) {
        ASprite* replacement = cache.FindReplaceSpriteWhenMemoryLack(info);
        if (replacement) {
            // Players borrow the hero's sprite; the pet replacement comes with its reference.
            if (type != 11)
                replacement->retain();
            const int part = grayPartOfType(type);
            // The reference from LoadSprite passes to the queue entry here, and the replacement's
            // reference passes to the layer below. The queue first drops any older entry for the
            // same layer.
            cache.AddAnimationDelayLoad(this, sprite, type, part);
            setHostGray(part, true);
            AddASprite(replacement, type);
            return;
        }
    }
    // A hand-over still pending for this layer would cover the new sprite later.
    cache.RemoveAnimationDelayLoad(this, type);
    // A null sprite also gets this far: it clears the grey mark and empties the layer.
    setHostGray(grayPartOfType(type), false);
    AddASprite(sprite, type);
}

void Animation::ChangeToReplaceASprite(Actor* actor, ASprite* real, ASprite* replacement, int type, int grayPart)
{
    if (!real || !replacement || real == replacement)
        return;
    SetHostEventHandler(actor);
    // One reference is for the queue entry and one for the layer. The real sprite must be retained
    // before AddASprite, which releases what the layer held, possibly the last other reference to
    // it.
    real->retain();
    replacement->retain();
    real->ReleaseTextureToDelayLoad();
    AspriteManager::instance().AddAnimationDelayLoad(this, real, type, grayPart);
    setHostGray(grayPart, true);
    AddASprite(replacement, type);
}

// ---- playing ------------------------------------------------------------------------------

void Animation::setAnim(int anim, int flags, int loops, int group)
{
    ASprite* body = m_layers[AnimPart_Body];
    if (!body || anim < 0)
        return;
    registerForData(body);
    const int mapped = hostWearsCostume() ? AnimMatcher::GetBodyMatch(anim) : anim;
    // The range can be checked only once the data is loaded; until then the index is accepted and
    // update and draw check it again. A refused index leaves the running animation untouched.
    if (body->IsDataLoaded() && mapped >= body->GetAnimNumber())
        return;
    m_flags = flags;
    // Asking again for the running animation in an endless loop keeps the current frame, so
    // calling this repeatedly does not freeze the figure on frame 0. Any other request, including
    // the same animation with a loop count, starts from the first frame.
    if (loops == -1 && anim == m_anim) {
        m_loops = -1;
        m_clock = 0.f;
        return;
    }
    m_anim = anim;
    m_frame = 0;
    m_wingFrame = 0;
    m_clock = 0.f;
    m_loops = loops;
    m_group = group;
}

// Returns true when the frame moved on, possibly to one past the last, which the caller must wrap.
// With a duration of 1 (0.1 s), a clock at 0.08 and a dt of 0.05 reach 0.13, so the frame advances
// and 0.03 is carried over. After a stall of 2 s the rest is 1.9, which is dropped so that the
// figure does not race to catch up.
inline bool Animation::stepClock(const ASprite& sprite, int anim, int& frame, float& clock, float dt)
{
    clock += dt;
    const float t = float(sprite.GetAFrameTime(anim, frame)) * 0.1f;
    if (clock <= t)
        return false;
    ++frame;
    clock -= t;
    if (clock > 1.f)
        clock = 0.f;
    return true;
}

void Animation::update(float dt)
{
    ASprite* body = m_layers[AnimPart_Body];
    // A loop count of 0 means finished: the frame stays as it is until setAnim starts something
    // new.
    if (!body || !body->IsDataLoaded() || m_loops == 0)
        return;
    const int anim = bodyAnim();
    if (!validAnim(body, anim))
        return;
    if (stepClock(*body, anim, m_frame, m_clock, dt)) {
        // The mark belongs to the frame just left, as draw found it; a frame that was never drawn
        // reports nothing. The position is taken before the mark is cleared, and the mark is
        // cleared before the host is told, so it is reported once.
        if (m_mark.found) {
            const eng::Point at = GetMarkLOC();
            m_mark = mark_info();
            m_markFrame = -1;
            MarkBeingCall(at);
        }
        const int count = body->GetAFrames(anim);
        if (m_frame >= count) {
            // A count of 2 plays twice: the first end leaves 1 and restarts at frame 0, the second
            // leaves 0 and holds the last frame. The endless -1 is never counted down and simply
            // wraps.
            if (m_loops > 0) {
                const int was = m_loops--;
                if (was == 1) {
                    m_frame = std::max(count - 1, 0);
                    return;
                }
            }
            m_frame = 0;
        }
    }
    // The wing has its own frame and clock, because its animation may differ in length and timing
    // from the body's.
    ASprite* wing = m_layers[AnimPart_Wing];
    if (wing && wing->IsDataLoaded()) {
        const int wingAnim = AnimMatcher::GetWingMatch(m_anim);
        if (validAnim(wing, wingAnim)) {
            // The frame may be left over from a longer wing animation, so it is brought into range
            // before its duration is read.
            if (m_wingFrame >= wing->GetAFrames(wingAnim))
                m_wingFrame = 0;
            if (stepClock(*wing, wingAnim, m_wingFrame, m_wingClock, dt) && m_wingFrame >= wing->GetAFrames(wingAnim))
                m_wingFrame = 0;
        }
    }
}

// Gives the index to use on a layer's own sprite. A body without a costume takes the player index
// unchanged, and the other layers go through the table, where -1 means the layer is not shown.
int Animation::getRealAnimID(int part, int anim) const
{
    if (part < 0 || part >= kLayers)
        return anim;
    if (part == AnimPart_Body && !hostWearsCostume())
        return anim;
    return _AnimMatcher.forPart(part)(anim);
}

float Animation::getAnimTime(int anim)
{
    ASprite* body = m_layers[AnimPart_Body];
    if (!body)
        return 0.f;
    if (!body->IsDataLoaded()) {
        registerForData(body);
        return 0.6f;
    }
    const int mapped = hostWearsCostume() ? AnimMatcher::GetBodyMatch(anim) : anim;
    // Counts a flat 0.1 s for each frame instead of adding up the stored durations, so 8 frames
    // give 0.8 s.
    return float(body->GetAFrames(mapped)) * 0.1f;
}

// ---- drawing ------------------------------------------------------------------------------

void Animation::draw() { draw(0.f, 0.f, m_gray); }

void Animation::draw(float x, float y, bool dark)
{
    ASprite* body = m_layers[AnimPart_Body];
    if (!body || !body->IsDataLoaded() || m_frame < 0)
        return;
    // Must come before bodyAnim, which asks the host about its costume through the cached pointer.
    refreshHost();
    const int anim = bodyAnim();
    if (!validAnim(body, anim))
        return;
    // A fade-in's last step leaves the factor a little above 1 for a frame: painted as its
    // low 8 bits, an alpha above 255 would show the figure all but transparent.
    const int alpha = std::clamp(static_cast<int>(float(m_opacity) * m_opacityFactor), 0, 255);
    // Looked up again only when the frame shown or the body's data changed.
    if (m_markFrame != m_frame || m_markAnim != anim || m_markStamp != body->dataStamp()) {
        // The data stamp is part of the key because reloaded data may hold other marks for the
        // same animation and frame.
        m_mark = body->CheckMarkExs(anim, m_frame);
        m_markStamp = body->dataStamp();
        m_markAnim = anim;
        m_markFrame = m_frame;
    }
    if (!m_layered) {
        // The index the clock steps: the costume's own animation while one is worn.
        body->PaintAFrame(anim, m_frame, x, y, m_flags, 0, 0, alpha, dark);
        return;
    }
    drawLayered(x, y, dark, alpha);
}

void Animation::drawLayered(float x, float y, bool dark, int alpha)
{
    ASprite* body = m_layers[AnimPart_Body];
    // The values from SetCampAndSex serve only when the host does not supply its own: a player
    // gives them directly, a monster through its configured look.
    int camp = m_camp, sex = m_sex;
    float mountHeight = 0.f;
    bool riding = false;
    if (m_host) {
        const int kind = m_host->getActorType();
        if (kind == ACTORTYPE_PLAYER || kind == ACTORTYPE_HERO) {
            if (const auto* player = dynamic_cast<const CPlayer*>(m_host)) {
                camp = player->getCamp();
                sex = player->getSex();
                riding = player->IsInMount();
                if (riding)
                    mountHeight = float(player->getMountHeight());
            }
        } else if (kind == ACTORTYPE_MONSTER) {
            const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(m_host->getDataID());
            MonsterLook look;
            // Without a decodable look there is no layer order to ask for, so the monster is not
            // drawn at all.
            if (!row || !DecodeMonsterLook(row->animation, look))
                return;
            camp = look.camp;
            sex = look.sex;
        }
    }
    const bool costume = hostWearsCostume();
    const int bodyFrames = body->GetAFrames(bodyAnim());
    for (int position = 0; position < kLayers; ++position) {
        // In costume the layers are painted in plain index order, body first and wing last.
        // Otherwise the table names the part for each position, and a part outside 0-4 leaves that
        // position empty.
        const int part = costume ? position
                                 : PlayerLayerCfg::instance()->GetAnimPartBySequence(
                                       camp, sex, static_cast<AnimPlayer>(m_anim), position, m_group);
        if (part < 0 || part >= kLayers)
            continue;
        ASprite* sprite = m_layers[part];
        if (!sprite || !sprite->IsDataLoaded())
            continue;
        const int partAnim = getRealAnimID(part, m_anim);
        if (partAnim < 0)
            continue;
        if (part == AnimPart_Wing) {
            const ASprite* mount = m_layers[AnimPart_Mount];
            // The wing's place depends on the mount as well, with 0 standing for a figure on foot.
            const int mountId = riding && mount ? mount->getSpriteInfo().id : 0;
            const eng::Point at = PlayerWingCfg::instance()->getWingPos(sprite->getSpriteInfo().id, mountId, camp, sex);
            sprite->PaintAFrame(partAnim, m_wingFrame, at.x, at.y, m_flags, 0, 0, alpha, dark);
            continue;
        }
        // These layers are painted with the body's frame number, so one with a different number of
        // frames would run out of step or past its end. Costume bodies are exempt.
        if (!costume && sprite->GetAFrames(partAnim) != bodyFrames)
            continue;
        // While riding, everything but the mount is shifted by the mount's height, and the mount
        // keeps the figure's own position.
        const float lift = part == AnimPart_Mount ? 0.f : mountHeight;
        sprite->PaintAFrame(partAnim, m_frame, x, y + lift, m_flags, 0, 0, alpha, dark);
    }
}

// ---- markers and rectangles ---------------------------------------------------------------

eng::Point Animation::GetMarkLOC() const
{
    const ASprite* body = m_layers[AnimPart_Body];
    if (!body || !body->IsDataLoaded())
        return eng::Point();
    int r[4];
    body->GetFModuleRect(r, m_mark.frame, m_mark.fmodule);
    // Flags of 1 mirror the figure, so the offset changes sign: a module at x 250 gives 20, or -20
    // when mirrored.
    float mx = float(r[0] - 230);
    if (m_flags == 1)
        mx = -mx;
    return eng::Point(mx, float(r[1] - 230));
}

void Animation::MarkBeingCall(const eng::Point& at)
{
    if (!m_host)
        return;
    AnimaEvent event;
    event.type = 1;
    // The handler receives x first and then y, both cut to whole numbers.
    event.params.push_back(EventParam{4, static_cast<int>(at.x)});
    event.params.push_back(EventParam{4, static_cast<int>(at.y)});
    m_host->ProcessAnimaEvent(&event);
}

// The sprite of a part with loaded data and frames in the animation, or null.
const ASprite* Animation::rectSprite(int anim, int part, int& count) const
{
    const ASprite* sprite = GetSprite(part);
    if (!sprite || !sprite->IsDataLoaded() || !validAnim(sprite, anim))
        return nullptr;
    count = sprite->GetAFrames(anim);
    return count > 0 ? sprite : nullptr;
}

// Takes the size of the middle frame alone, index 2 of 5, where GetAnimRect walks all of them.
// Only the size is written, and the animation is the sprite's own index, not the player index.
bool Animation::GetAnimRectFast(eng::Rect& rect, int anim, int part) const
{
    int count = 0;
    const ASprite* sprite = rectSprite(anim, part, count);
    if (!sprite)
        return false;
    const int frame = sprite->GetAnimFrame(anim, count / 2);
    rect.size = eng::Size(float(sprite->GetModuleWidth(frame)), float(sprite->GetModuleHeight(frame)));
    return true;
}

bool Animation::GetAnimRect(eng::Rect& rect, int anim, int part) const
{
    int count = 0;
    const ASprite* sprite = rectSprite(anim, part, count);
    if (!sprite)
        return false;
    for (int i = 0; i < count; ++i) {
        const int frame = sprite->GetAnimFrame(anim, i);
        // Grows the size passed in, so the caller must start from an empty rectangle to get the
        // largest width and height of the frames alone. The two may come from different frames.
        rect.size.width = std::max(rect.size.width, float(sprite->GetModuleWidth(frame)));
        rect.size.height = std::max(rect.size.height, float(sprite->GetModuleHeight(frame)));
    }
    return true;
}
