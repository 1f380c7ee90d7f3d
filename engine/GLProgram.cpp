/*
 * Compiles and links a vertex and a fragment shader, keeps their sources so that the program can
 * be built again after a context loss, and sets its uniforms. build() does the work for both
 * initWithSources() and reload(), which differ in what happens to the old program: the first
 * releases it, the second just forgets it. The context generation noted at build time tells
 * whether the program name still belongs to the present context. Uniform setters write to the
 * program in use, so use() has to come first.
 */
#include "engine/GLProgram.h"

#include "engine/GLStateCache.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace eng {

namespace {

// The info log of a shader or program (GL's getter pair for either).
template <typename GetIv, typename GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog)
{
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // One byte more than GL is told about, so the text ends in a zero even when the log is empty.
    std::vector<char> log(size_t(len > 0 ? len : 1) + 1, '\0');
    getLog(object, GLsizei(log.size() - 1), nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    if (!shader)
        return 0;
    const char* src = source.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        renderLog("shader: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                  infoLog(shader, glGetShaderiv, glGetShaderInfoLog).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram()
{
    // Without a current context the delete is a no-op in GL.
    releaseGL();
}

bool GLProgram::initWithSources(const std::string& vs, const std::string& fs)
{
    vertexSource_ = vs;
    fragmentSource_ = fs;
    releaseGL();
    return build();
}

bool GLProgram::reload()
{
    // The old name is dropped without a delete: after a context loss it is gone, and the same
    // number may already belong to another program.
    program_ = 0;
    return build();
}

bool GLProgram::isCurrentGeneration() const { return generation_ == glstate::contextGeneration(); }

void GLProgram::releaseGL()
{
    // A name from an earlier context is not deleted, as the number could now stand for a different
    // program.
    if (program_ && isCurrentGeneration())
        glstate::deleteProgram(program_);
    program_ = 0;
}

bool GLProgram::build()
{
    // A newly linked program starts with its uniforms at zero, so the remembered matrix no longer
    // matches.
    mvpKnown_ = false;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_);
    if (!vs)
        return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect at the next link, so they are bound before glLinkProgram.
    glBindAttribLocation(p, kAttribPosition, "a_position");
    glBindAttribLocation(p, kAttribColor, "a_color");
    glBindAttribLocation(p, kAttribTexCoords, "a_texCoord");
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        renderLog("shader: program does not link: %s", infoLog(p, glGetProgramiv, glGetProgramInfoLog).c_str());
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    generation_ = glstate::contextGeneration();
    // A uniform the shaders do not use gives -1, which the setters test before writing.
    uMVP_ = glGetUniformLocation(p, "u_MVPMatrix");
    uTexture_ = glGetUniformLocation(p, "u_texture");
    uColor_ = glGetUniformLocation(p, "u_color");
    uAlpha_ = glGetUniformLocation(p, "u_alpha_value");
    uPointSize_ = glGetUniformLocation(p, "u_pointSize");
    if (uTexture_ >= 0) {
        // glUniform1i acts on the program in use, so this one is selected first, and it stays
        // selected after the build.
        glstate::useProgram(p);
        glUniform1i(uTexture_, 0);
    }
    return true;
}

void GLProgram::use() { glstate::useProgram(program_); }

GLint GLProgram::uniformLocation(const char* name) const
{
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

void GLProgram::setUniformsForBuiltins() { setUniformMVP(MatrixStack::instance().modelViewProjection()); }

void GLProgram::setUniformMVP(const Mat4& mvp)
{
    if (uMVP_ < 0)
        return;
    // Skips the upload when all elements equal the last ones sent. This holds only if this program
    // was in use at the last upload; otherwise lastMVP_ would describe a matrix it never received.
    if (mvpKnown_ && std::equal(std::begin(lastMVP_), std::end(lastMVP_), mvp.m))
        return;
    std::memcpy(lastMVP_, mvp.m, sizeof lastMVP_);
    mvpKnown_ = true;
    glUniformMatrix4fv(uMVP_, 1, GL_FALSE, mvp.m);
}

// Uniforms other than the MVP (which a queued run sets itself) change what a queued
// run would draw: it is drawn first.
void GLProgram::setUniformColor(float r, float g, float b, float a)
{
    flushQueuedQuads();
    if (uColor_ >= 0)
        glUniform4f(uColor_, r, g, b, a);
}

void GLProgram::setUniformAlphaValue(float a)
{
    flushQueuedQuads();
    if (uAlpha_ >= 0)
        glUniform1f(uAlpha_, a);
}

void GLProgram::setUniformPointSize(float size)
{
    flushQueuedQuads();
    if (uPointSize_ >= 0)
        glUniform1f(uPointSize_, size);
}

}  // namespace eng
