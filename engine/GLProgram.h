// A GL ES 2 shader program with the engine's fixed attribute locations
// (a_position 0, a_color 1, a_texCoord 2) and its built-in uniforms
// (u_MVPMatrix, u_texture, u_color, u_alpha_value, u_pointSize).
// The sources are kept so that the program can be rebuilt in a new context.
#pragma once

#include "engine/GL.h"
#include "engine/Matrix.h"
#include "engine/Ref.h"

#include <string>

namespace eng {

// Reference counted: holders (the UI batch) retain the program they draw with.
class GLProgram : public Ref {
public:
    GLProgram() = default;
    ~GLProgram() override;

    // Compiles and links; false with the compiler's log in the render log.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Builds the program again from its sources in the current context.
    // The old GL name is dropped without a GL call (it died with its context).
    bool reload();
    // Deletes the GL program (the object keeps its sources). A name made
    // before the last context change is dropped without a GL call.
    void releaseGL();
    // Drops the GL name without a GL call (its context is gone).
    void forgetGL() { program_ = 0; }

    GLuint id() const { return program_; }
    bool valid() const { return program_ != 0; }
    // True when the GL name was made in the current context generation.
    bool isCurrentGeneration() const;
    void use();

    GLint uniformLocation(const char* name) const;
    // Model-view-projection = projection x model-view of the matrix stacks.
    void setUniformsForBuiltins();
    void setUniformMVP(const Mat4& mvp);
    void setUniformColor(float r, float g, float b, float a);
    void setUniformAlphaValue(float a);
    void setUniformPointSize(float size);

private:
    bool build();
    GLuint program_ = 0;
    unsigned generation_ = 0;
    std::string vertexSource_;
    std::string fragmentSource_;
    GLint uMVP_ = -1, uTexture_ = -1, uColor_ = -1, uAlpha_ = -1, uPointSize_ = -1;
    float lastMVP_[16] = {};
    bool mvpKnown_ = false;
};

}  // namespace eng
