/*
 * Pairs the GLSL sources below into named programs and keeps them in a map that owns one reference
 * to each. loadDefaultShaders() fills the gaps and rebuilds built-ins that are out of date;
 * reloadDefaultShaders() rebuilds the whole map after a context change. Both compile, so a GL
 * context has to be current. textureColor_ is a borrowed shortcut into the map and must be
 * refreshed whenever the entry behind it may have changed, or drawing would use a released
 * program.
 */
#include "engine/ShaderCache.h"

#include "engine/LazyInstance.h"
#include "engine/RenderLog.h"

namespace eng {

namespace {

// Shared by three of the fragment shaders below; a varying must keep its name and type on both
// sides, or the program does not link.
const char* const kVertPosTexColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kFragPosTexColor = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The texel's alpha is tested before the vertex colour is applied, so fading through the colour
// discards nothing more. With u_alpha_value 0 just the fully transparent texels go.
const char* const kFragPosTexColorAlphaTest = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (c.a <= u_alpha_value) discard;
    gl_FragColor = c * v_fragmentColor;
}
)";

// An alpha texture reads as black in rgb, so the colour comes from the vertex and the texel scales
// its alpha.
const char* const kFragPosTexA8Color = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(u_texture, v_texCoord).a);
}
)";

const char* const kVertPosColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kFragPosColor = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

const char* const kVertPosTex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const kFragPosTex = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* const kFragPosTexUColor = R"(
precision mediump float;
uniform vec4 u_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;
}
)";

// Passes the uniform on as v_fragmentColor, so that it links with kFragPosColor. gl_PointSize
// matters just when points are drawn.
const char* const kVertPosUColor = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

struct Builtin {
    const char* name;
    const char* vs;
    const char* fs;
};

const Builtin kBuiltins[] = {
    {kShaderPositionTextureColor, kVertPosTexColor, kFragPosTexColor},
    {kShaderPositionTextureColorAlphaTest, kVertPosTexColor, kFragPosTexColorAlphaTest},
    {kShaderPositionTextureA8Color, kVertPosTexColor, kFragPosTexA8Color},
    {kShaderPositionColor, kVertPosColor, kFragPosColor},
    {kShaderPositionTexture, kVertPosTex, kFragPosTex},
    {kShaderPositionTextureUColor, kVertPosTex, kFragPosTexUColor},
    {kShaderPositionUColor, kVertPosUColor, kFragPosColor},
};

}  // namespace

ShaderCache& ShaderCache::instance() { return lazyInstance<ShaderCache>(); }

bool ShaderCache::loadDefaultShaders()
{
    bool ok = true;
    for (const Builtin& b : kBuiltins) {
        auto it = programs_.find(b.name);
        if (it != programs_.end()) {
            // One built in an earlier context (or not built at all) is of no use here.
            GLProgram* p = it->second;
            if (p->valid() && p->isCurrentGeneration())
                continue;
            if (!p->reload()) {
                renderLog("shader: built-in program %s failed", b.name);
                ok = false;
            }
            continue;
        }
        auto* p = new GLProgram();
        if (!p->initWithSources(b.vs, b.fs)) {
            renderLog("shader: built-in program %s failed", b.name);
            ok = false;
        }
        // Stored even when the build failed, so programForKey() can return a program that did not
        // build; the next call finds it in the map and takes the path above.
        programs_[b.name] = p;  // the creation reference
    }
    rememberTextureColor();
    return ok;
}

bool ShaderCache::reloadDefaultShaders()
{
    bool ok = true;
    for (auto& [name, program] : programs_) {
        if (!program->reload()) {
            renderLog("shader: program %s failed to reload", name.c_str());
            ok = false;
        }
    }
    // Called before ok is looked at, so that missing built-ins are made even after a failure
    // above. A built-in still not valid gets a second try here, but the result stays false.
    return loadDefaultShaders() && ok;
}

GLProgram* ShaderCache::programForKey(std::string_view key) const
{
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key)
{
    if (!program)
        return;
    // Retained before the old one is released: adding the same program again takes its count from
    // 1 to 2 and back, instead of through 0.
    program->retain();
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_[key] = program;
    }
    rememberTextureColor();
}

void ShaderCache::purge()
{
    // Moved out first, so that code run by a release finds an empty cache and no stale
    // textureColor_.
    auto programs = std::move(programs_);
    programs_.clear();
    textureColor_ = nullptr;
    for (auto& [key, p] : programs)
        p->release();
}

ShaderCache::~ShaderCache()
{
    // At exit no context is current; the GL names die with the process.
    for (auto& [key, p] : programs_)
        p->forgetGL();
    purge();
}

}  // namespace eng
