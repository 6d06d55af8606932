#include "platform/sdl/sprite_shader.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

namespace plat::sdl {
namespace {

// Texture coordinate 0 holds (u, v, extent u, extent v). gl_PointCoord only counts for points,
// whose extent is the frame's; a quad's extent is zero. The extent is the same at every vertex of
// a shape, so it is not interpolated, and the projection is flat (w is 1 everywhere), so the
// texture coordinate needs no perspective correction: less work a pixel, the same values.
constexpr const char* kVertexSource = R"(#version 130
noperspective out vec2 uv;
flat out vec2 extent;
void main() {
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_FrontColor = gl_Color;
    uv = gl_MultiTexCoord0.xy;
    extent = gl_MultiTexCoord0.zw;
}
)";

constexpr const char* kFragmentSource = R"(#version 130
uniform sampler2D picture;
noperspective in vec2 uv;
flat in vec2 extent;
void main() {
    gl_FragColor = texture2D(picture, uv + gl_PointCoord * extent) * gl_Color;
}
)";

struct ShaderApi {
    PFNGLCREATESHADERPROC createShader;
    PFNGLSHADERSOURCEPROC shaderSource;
    PFNGLCOMPILESHADERPROC compileShader;
    PFNGLGETSHADERIVPROC getShaderiv;
    PFNGLDELETESHADERPROC deleteShader;
    PFNGLCREATEPROGRAMPROC createProgram;
    PFNGLATTACHSHADERPROC attachShader;
    PFNGLLINKPROGRAMPROC linkProgram;
    PFNGLGETPROGRAMIVPROC getProgramiv;
    PFNGLDELETEPROGRAMPROC deleteProgram;
    PFNGLUSEPROGRAMPROC useProgram;

    template <typename F>
    static bool Get(F& f, const char* name) {
        f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return f != nullptr;
    }
    bool Load() {
        return Get(createShader, "glCreateShader") && Get(shaderSource, "glShaderSource") &&
               Get(compileShader, "glCompileShader") && Get(getShaderiv, "glGetShaderiv") &&
               Get(deleteShader, "glDeleteShader") && Get(createProgram, "glCreateProgram") &&
               Get(attachShader, "glAttachShader") && Get(linkProgram, "glLinkProgram") &&
               Get(getProgramiv, "glGetProgramiv") && Get(deleteProgram, "glDeleteProgram") &&
               Get(useProgram, "glUseProgram");
    }
};

GLuint Compile(const ShaderApi& gl, GLenum type, const char* source) {
    GLuint shader = gl.createShader(type);
    if (shader == 0) return 0;
    gl.shaderSource(shader, 1, &source, nullptr);
    gl.compileShader(shader);
    GLint ok = GL_FALSE;
    gl.getShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        gl.deleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool UseSpriteShader() {
    // The program would be made once and never deleted: it lives as long as the one context.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || version[0] < '2') return false;
    ShaderApi gl;
    if (!gl.Load()) return false;
    const GLuint vs = Compile(gl, GL_VERTEX_SHADER, kVertexSource);
    const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, kFragmentSource);
    GLuint program = (vs && fs) ? gl.createProgram() : 0;
    GLint linked = GL_FALSE;
    if (program) {
        gl.attachShader(program, vs);
        gl.attachShader(program, fs);
        gl.linkProgram(program);
        gl.getProgramiv(program, GL_LINK_STATUS, &linked);
    }
    if (vs) gl.deleteShader(vs);
    if (fs) gl.deleteShader(fs);
    if (linked != GL_TRUE) {
        if (program) gl.deleteProgram(program);
        return false;
    }
    gl.useProgram(program);
    const bool ok = glGetError() == GL_NO_ERROR;
    if (!ok) {
        gl.useProgram(0);
        gl.deleteProgram(program);
    }
    return ok;
}

}  // namespace plat::sdl
