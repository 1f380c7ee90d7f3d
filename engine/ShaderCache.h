// The built-in shader programs, kept by name.
#pragma once

#include "engine/GLProgram.h"

#include <map>
#include <string>
#include <string_view>

namespace eng {

// Names of the built-in programs.
inline constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
inline constexpr const char* kShaderPositionColor = "ShaderPositionColor";
inline constexpr const char* kShaderPositionTexture = "ShaderPositionTexture";
inline constexpr const char* kShaderPositionTextureUColor = "ShaderPositionTextureUColor";
inline constexpr const char* kShaderPositionTextureA8Color = "ShaderPositionTextureA8Color";
inline constexpr const char* kShaderPositionUColor = "ShaderPositionUColor";

class ShaderCache {
public:
    static ShaderCache& instance();

    // Builds every built-in program in the current context (once; later calls
    // only build the ones missing, failed or made before the last context
    // change).
    bool loadDefaultShaders();
    // Rebuilds every program (built-in and added) in a new context; the
    // program objects stay the same, only their GL names change.
    bool reloadDefaultShaders();
    // The program under `key`, or null; borrowed (retain it to keep it).
    // Looked up without building a string: sprites ask for theirs every draw.
    GLProgram* programForKey(std::string_view key) const;
    // The program under kShaderPositionTextureColor, or null, without a lookup: what
    // sprites, labels and particles draw with.
    GLProgram* textureColorProgram() const { return textureColor_; }
    // Retains the program; an older program under the key is released.
    void addProgram(GLProgram* program, const std::string& key);
    // Releases every program (for a clean shutdown with a current context).
    void purge();
    ~ShaderCache();

private:
    void rememberTextureColor() { textureColor_ = programForKey(kShaderPositionTextureColor); }

    std::map<std::string, GLProgram*, std::less<>> programs_;
    GLProgram* textureColor_ = nullptr;
};

}  // namespace eng
