// GLSL programs compiled and linked, with their logs on failure.
#include "gl_program.h"

#include <malloc.h>

#include <vector>

namespace luna::sdl {
namespace {

// Turns a vertex and a fragment source into a linked program, and lets the driver's compiler go
// before the next draw. BuildProgram runs both sources through Compile and links them; a failing
// step deletes what was made so far and returns 0 with its log. It also raises this flag, which
// ReleaseCompilerBeforeDraw lowers again, so draws with no build since the last one cost a single
// test.
bool gCompilerInUse = false;

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zero byte, so that an empty log still reads as a terminated string.
        std::vector<char> log(length > 0 ? length : 1, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const std::string& vertex, const std::string& fragment, std::string& error) {
    gCompilerInUse = true;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at linking, so they are bound before it. The numbers have to match the
    // vertex attributes set up in model.cpp's Upload.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aColour");
    glLinkProgram(program);
    // Detached, the shader objects and their compiled code go now rather
    // than with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(length > 0 ? length : 1, '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void ReleaseCompilerBeforeDraw() {
    if (!gCompilerInUse) return;
    gCompilerInUse = false;
    glReleaseShaderCompiler();
    malloc_trim(0);
}

}  // namespace luna::sdl
