/*
 * Runs a particle emitter described by a property list and draws its particles as textured quads.
 * Loading fills the settings, looks for a texture and resets the system. While the node is
 * entered, update() ages, moves and drops particles, then emits new ones through addParticle(),
 * which fixes each particle's rates of change at birth. draw() turns the living ones into a single
 * batch of quads.
 */
#include "engine/ParticleSystemQuad.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Inflate.h"
#include "engine/Plist.h"
#include "engine/RenderLog.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDegToRad = float(M_PI) / 180.f;
// Largest picture accepted from textureImageData once inflated.
constexpr size_t kMaxEmbeddedPicture = 64u << 20;

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// The blend factor stored under `key` when it is one GL takes (source-alpha
// saturate only as a source factor), else `fallback` with a log line.
GLenum blendFactor(const PlistValue& d, const char* key, GLenum fallback, bool source)
{
    const PlistValue* v = d.find(key);
    if (!v)
        return fallback;
    // Compared as a double, so 770.5 matches nothing instead of being cut to 770, GL_SRC_ALPHA. A
    // missing key takes the fallback without a log line.
    const double n = v->asDouble();
    static const GLenum kFactors[] = {
        GL_ZERO,
        GL_ONE,
        GL_SRC_COLOR,
        GL_ONE_MINUS_SRC_COLOR,
        GL_SRC_ALPHA,
        GL_ONE_MINUS_SRC_ALPHA,
        GL_DST_ALPHA,
        GL_ONE_MINUS_DST_ALPHA,
        GL_DST_COLOR,
        GL_ONE_MINUS_DST_COLOR,
        GL_CONSTANT_COLOR,
        GL_ONE_MINUS_CONSTANT_COLOR,
        GL_CONSTANT_ALPHA,
        GL_ONE_MINUS_CONSTANT_ALPHA,
        GL_SRC_ALPHA_SATURATE,
    };
    for (GLenum f : kFactors)
        if (n == double(f) && (source || f != GL_SRC_ALPHA_SATURATE))
            return f;
    renderLog("particles: %s %g is not a blend factor, %u taken", key, n, unsigned(fallback));
    return fallback;
}

Color4F colorOf(const PlistValue& d, const char* prefix)
{
    const std::string p(prefix);
    return Color4F{float(d.number(p + "Red")), float(d.number(p + "Green")), float(d.number(p + "Blue")),
                   float(d.number(p + "Alpha"))};
}

}  // namespace

// Returns an autoreleased system, so a caller that wants to keep it must retain it. A failed one
// never reached the pool and is deleted directly.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto* p = new ParticleSystemQuad();
    if (!p->initWithFile(plistFile)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad()
{
    if (m_texture)
        m_texture->release();
}

// The system holds one counted reference to its texture, given back here or in the destructor.
// Null just drops the current one, and setting the same texture again leaves the count alone.
void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    if (texture == m_texture)
        return;
    if (texture)
        texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile)
{
    std::vector<uint8_t> bytes;
    if (!TextureCache::readFile(plistFile, bytes)) {
        renderLog("particles %s: file not found", plistFile.c_str());
        return false;
    }
    PlistValue dict;
    if (!readPlist(bytes.data(), bytes.size(), dict, plistFile))
        return false;
    if (dict.type() != PlistValue::Type::Dict) {
        renderLog("particles %s: not a dictionary", plistFile.c_str());
        return false;
    }
    // The slash stays in the folder: "fx/fire.plist" gives "fx/" and a bare file name gives an
    // empty string, so folder + name needs no separator.
    const size_t slash = plistFile.find_last_of('/');
    return initWithDictionary(dict, slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1));
}

// Fails on a bad particle count or a non-finite main value. A missing texture is only logged: the
// particles still live and die, but draw() shows nothing until setTexture() supplies one.
bool ParticleSystemQuad::initWithDictionary(const PlistValue& d, const std::string& folder)
{
    if (!Node::init())
        return false;
    const double maxParticles = d.number("maxParticles");
    // Written as a negation so that NaN is refused along with negative counts.
    if (!(maxParticles >= 0)) {
        renderLog("particles: bad maxParticles");
        return false;
    }
    // The limit is applied while the value is still a double, so the cast to unsigned is in range;
    // a fraction such as 10.7 becomes 10.
    m_totalParticles = unsigned(std::min<double>(maxParticles, kMaxParticles));
    if (maxParticles > kMaxParticles)
        renderLog("particles: maxParticles %g cut to %u", maxParticles, kMaxParticles);
    m_duration = float(d.number("duration"));
    m_life = float(d.number("particleLifespan"));
    m_lifeVar = float(d.number("particleLifespanVariance"));
    m_angle = float(d.number("angle"));
    m_angleVar = float(d.number("angleVariance"));
    m_posVar = Point(float(d.number("sourcePositionVariancex")), float(d.number("sourcePositionVariancey")));
    m_startSize = float(d.number("startParticleSize"));
    m_startSizeVar = float(d.number("startParticleSizeVariance"));
    // The default of -1 tells addParticle() to keep the start size for the particle's whole life.
    m_endSize = float(d.number("finishParticleSize", -1));
    m_endSizeVar = float(d.number("finishParticleSizeVariance"));
    m_startSpin = float(d.number("rotationStart"));
    m_startSpinVar = float(d.number("rotationStartVariance"));
    m_endSpin = float(d.number("rotationEnd"));
    m_endSpinVar = float(d.number("rotationEndVariance"));
    m_startColor = colorOf(d, "startColor");
    m_startColorVar = colorOf(d, "startColorVariance");
    m_endColor = colorOf(d, "finishColor");
    m_endColorVar = colorOf(d, "finishColorVariance");
    m_blend.src = blendFactor(d, "blendFuncSource", GL_ONE, true);
    m_blend.dst = blendFactor(d, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA, false);
    // Exactly 1 selects radius mode, and any other value means gravity. The settings of both modes
    // are read either way.
    m_mode = d.number("emitterType") == 1 ? Mode::Radius : Mode::Gravity;
    m_gravity = Point(float(d.number("gravityx")), float(d.number("gravityy")));
    m_speed = float(d.number("speed"));
    m_speedVar = float(d.number("speedVariance"));
    m_radialAccel = float(d.number("radialAcceleration"));
    m_radialAccelVar = float(d.number("radialAccelVariance"));
    m_tangentialAccel = float(d.number("tangentialAcceleration"));
    m_tangentialAccelVar = float(d.number("tangentialAccelVariance"));
    // In radius mode a particle travels from maxRadius to minRadius, hence the start takes the
    // maximum.
    m_startRadius = float(d.number("maxRadius"));
    m_startRadiusVar = float(d.number("maxRadiusVariance"));
    m_endRadius = float(d.number("minRadius"));
    m_endRadiusVar = float(d.number("minRadiusVariance"));
    m_rotatePerSecond = float(d.number("rotatePerSecond"));
    m_rotatePerSecondVar = float(d.number("rotatePerSecondVariance"));
    for (float v : {m_duration, m_life, m_lifeVar, m_startSize, m_endSize, m_speed}) {
        if (!std::isfinite(v)) {
            renderLog("particles: a value is not a finite number");
            return false;
        }
    }
    // 100 particles living 2 s give 50 a second, which replaces particles about as fast as they
    // die when the system is full. A life of zero gives rate 0, and update() then emits nothing.
    m_emissionRate = m_life > 0.f ? float(m_totalParticles) / m_life : 0.f;
    // At most 4096 places are reserved up front; a larger system grows as it emits.
    m_particles.reserve(std::min(m_totalParticles, 4096u));

    // The picture: the named file beside the description, else the embedded one.
    const std::string name = d.string("textureFileName");
    if (!name.empty()) {
        // Two dots anywhere in the name are refused, and the system goes on without a texture.
        if (name.find("..") != std::string::npos) {
            renderLog("particles: texture name %s leaves the folder", name.c_str());
        } else {
            const std::string path = name[0] == '/' ? name : folder + name;
            // A texture already cached under this path wins. Otherwise the file is loaded only if
            // the description embeds no picture; with embedded data, m_texture stays null and the
            // decoding below takes over.
            if (Texture2D* tex = TextureCache::getInstance()->textureForKey(path)) {
                setTexture(tex);
            } else if (!d.find("textureImageData")) {
                tex = TextureCache::getInstance()->addImage(path);
                // setTexture() takes its own reference, so the one that came with addImage() is
                // given back right after.
                setTexture(tex);
                if (tex)
                    tex->release();
            }
            if (!m_texture) {
                const PlistValue* data = d.find("textureImageData");
                std::vector<uint8_t> packed, raw;
                // The embedded picture is unpacked in three stages: base64 text to packed bytes,
                // zlib or gzip to picture bytes, picture bytes to an Image. The inflate step is
                // capped at kMaxEmbeddedPicture.
                if (data && decodeBase64(data->asString(), packed) && !packed.empty()) {
                    Image image;
                    const int rc =
                        inflateCapped(packed.data(), packed.size(), raw, kMaxEmbeddedPicture, ZFormat::ZlibOrGzip);
                    if (rc == Z_OK && image.initWithImageData(raw.data(), raw.size(), path + ".png")) {
                        auto* t = new Texture2D();
                        if (t->initWithImage(image)) {
                            // Cached under the path, so that the next system naming the same
                            // picture finds it by textureForKey() and skips the decoding.
                            TextureCache::getInstance()->addTexture(t, path);
                            setTexture(t);
                        }
                        // Drops the reference from new. After a successful init the one taken by
                        // setTexture() remains; after a failed init nothing here holds the
                        // texture.
                        t->release();
                    } else {
                        renderLog("particles: embedded picture of %s does not decode", path.c_str());
                    }
                }
            }
            if (!m_texture)
                renderLog("particles: no texture %s", path.c_str());
        }
    }
    // Premultiplied pictures take the source factor one.
    if (m_texture && m_texture->hasPremultipliedAlpha() && m_blend.src == GL_SRC_ALPHA)
        m_blend.src = GL_ONE;
    resetSystem();
    return true;
}

// Updates are scheduled only between onEnter() and onExit(), so a system that has left the scene
// freezes with its particles and resumes when it enters again.
void ParticleSystemQuad::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystemQuad::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// Ends emission only. Particles already alive go on ageing in update() until they run out.
void ParticleSystemQuad::stopSystem()
{
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.f;
}

// Starts the emission over and discards living particles at once, unlike stopSystem().
void ParticleSystemQuad::resetSystem()
{
    m_active = true;
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
    m_particles.clear();
}

// Most settings become their base plus their variance times a fresh rand11(), so two particles
// seldom match. The caller checks that there is room; m_totalParticles is not looked at here.
void ParticleSystemQuad::addParticle()
{
    Particle p;
    p.timeToLive = std::max(0.f, m_life + m_lifeVar * rand11());
    p.pos = Point(m_posVar.x * rand11(), m_posVar.y * rand11());
    auto colour = [&](const Color4F& c, const Color4F& v) {
        return Color4F{clamp01(c.r + v.r * rand11()), clamp01(c.g + v.g * rand11()), clamp01(c.b + v.b * rand11()),
                       clamp01(c.a + v.a * rand11())};
    };
    const Color4F start = colour(m_startColor, m_startColorVar);
    const Color4F end = colour(m_endColor, m_endColorVar);
    p.color = start;
    // A life of zero would divide by zero in the rates below, so 1 stands in. Such a particle is
    // dropped by the next update() anyway.
    const float ttl = p.timeToLive > 0.f ? p.timeToLive : 1.f;
    // Change per second: red going from 1 to 0 over a life of 2 s gets -0.5.
    p.deltaColor =
        Color4F{(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};
    p.size = std::max(0.f, m_startSize + m_startSizeVar * rand11());
    if (m_endSize == -1.f) {
        p.deltaSize = 0.f;
    } else {
        const float endSize = std::max(0.f, m_endSize + m_endSizeVar * rand11());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    const float spinStart = m_startSpin + m_startSpinVar * rand11();
    const float spinEnd = m_endSpin + m_endSpinVar * rand11();
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) / ttl;
    // Remembers where the emitter's origin was in the world at birth, so that moving the node
    // later does not drag the particle along; draw() converts back.
    if (m_positionType == PositionType::Free)
        p.startPos = convertToWorldSpace(Point(0, 0));
    const float a = (m_angle + m_angleVar * rand11()) * kDegToRad;
    if (m_mode == Mode::Gravity) {
        const float speed = m_speed + m_speedVar * rand11();
        // An angle of 90 degrees with speed 100 gives a direction of about (0, 100), straight up.
        p.dir = Point(std::cos(a) * speed, std::sin(a) * speed);
        p.radialAccel = m_radialAccel + m_radialAccelVar * rand11();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * rand11();
    } else {
        const float startRadius = m_startRadius + m_startRadiusVar * rand11();
        const float endRadius = m_endRadius + m_endRadiusVar * rand11();
        p.radius = startRadius;
        // An end radius of -1 keeps the particle on its starting circle.
        p.deltaRadius = m_endRadius == -1.f ? 0.f : (endRadius - startRadius) / ttl;
        p.angle = a;
        // Despite the field's name the value is stored in radians per second, to match p.angle.
        p.degreesPerSecond = (m_rotatePerSecond + m_rotatePerSecondVar * rand11()) * kDegToRad;
    }
    m_particles.push_back(p);
}

void ParticleSystemQuad::update(float dt)
{
    // Refuses zero, negative, NaN and infinite steps; a single non-finite step would spoil the
    // positions and counters for good.
    if (!(dt > 0.f) || !std::isfinite(dt))
        return;
    // Living particles age first; those emitted in this step start fresh.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. i stays put so that the moved one is aged too: when A dies in A, B, C,
            // the list becomes C, B and C is next.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_mode == Mode::Gravity) {
            Point radial;
            // The pull is measured from the emitter's origin. A particle exactly there has no
            // outward direction, so the division is skipped.
            const float len = p.pos.length();
            if (len > 0.f)
                radial = Point(p.pos.x / len, p.pos.y / len);
            // The outward unit vector turned a quarter counterclockwise: (1, 0) becomes (0, 1). It
            // must be taken before the next line scales radial.
            const Point tangential = Point(-radial.y, radial.x) * p.tangentialAccel;
            radial = radial * p.radialAccel;
            const Point accel = radial + tangential + m_gravity;
            // Velocity changes before position, so this step already moves with the new velocity.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The minus signs put angle 0 on the left: radius 50 gives (-50, 0).
            p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (m_active && m_emissionRate > 0.f) {
        // Seconds between two particles, despite the name. At 50 a second it is 0.02: a step of
        // 0.05 from an empty counter emits two and carries about 0.01 over to the next step.
        const float rate = 1.f / m_emissionRate;
        // The counter stands still while the system is full, so that waiting time is not released
        // as a burst once places open up.
        if (m_particles.size() < m_totalParticles)
            m_emitCounter += dt;
        while (m_particles.size() < m_totalParticles && m_emitCounter > rate) {
            addParticle();
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        if (m_duration != kDurationInfinity && m_duration < m_elapsed)
            stopSystem();
    } else if (m_active && m_duration != kDurationInfinity) {
        // Reached when the emission rate is zero. Time still runs, so a system with a finite
        // duration ends and can remove itself.
        m_elapsed += dt;
        if (m_duration < m_elapsed)
            stopSystem();
    }
    // Waits for the last particle to fade after emission stops. Keep this as the final step:
    // leaving the parent can release the last reference and destroy this object.
    if (!m_active && m_particles.empty() && m_autoRemove && getParent())
        removeFromParentAndCleanup(true);
}

void ParticleSystemQuad::draw()
{
    // A texture object whose GL name is 0 has nothing to bind, so it is skipped like a missing
    // one.
    if (!m_texture || !m_texture->getName() || m_particles.empty())
        return;
    const bool premultiply = m_texture->hasPremultipliedAlpha();
    // Computed once for the whole batch, and only when particles are kept in world space.
    const AffineTransform toNode = m_positionType == PositionType::Free ? worldToNodeTransform() : AffineTransform();
    m_quads.clear();
    for (const Particle& p : m_particles) {
        Point c = p.pos;
        // Birth point plus drift is a world position here; mapped to node space it is in the same
        // coordinates as the plain pos of the other position types.
        if (m_positionType == PositionType::Free)
            c = toNode.apply(p.startPos + p.pos);
        const float a = clamp01(p.color.a);
        // Colours must be scaled by alpha to suit a premultiplied texture: full red at alpha 0.5
        // is stored as 127, not 255.
        const float k = premultiply ? a : 1.f;
        const uint8_t r = uint8_t(clamp01(p.color.r) * k * 255.f), g = uint8_t(clamp01(p.color.g) * k * 255.f),
                      b = uint8_t(clamp01(p.color.b) * k * 255.f), al = uint8_t(a * 255.f);
        const float h = p.size / 2.f;
        Point corners[4] = {{-h, h}, {-h, -h}, {h, h}, {h, -h}};  // tl, bl, tr, br
        if (p.rotation != 0.f) {
            // The minus makes positive rotation clockwise: at 90 degrees the top right corner (h,
            // h) lands at (h, -h), the bottom right.
            const float rad = -p.rotation * kDegToRad, cr = std::cos(rad), sr = std::sin(rad);
            for (Point& q : corners)
                q = Point(q.x * cr - q.y * sr, q.x * sr + q.y * cr);
        }
        auto v = [&](const Point& q, float u, float vv) {
            return Vertex{c.x + q.x, c.y + q.y, 0.f, r, g, b, al, u, vv};
        };
        // The corner order has to match the texture coordinates given with it, where v is 0 along
        // the top edge and 1 along the bottom.
        m_quads.add({v(corners[0], 0, 0), v(corners[1], 0, 1), v(corners[2], 1, 0), v(corners[3], 1, 1)});
    }
    m_quads.draw(ShaderCache::instance().textureColorProgram(), m_texture->getName(), m_blend.src, m_blend.dst);
}

}  // namespace eng
