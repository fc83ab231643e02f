// Compiling and linking GLSL programs.
#pragma once
#include <epoxy/gl.h>
#include <string>

namespace luna::sdl {

// 0 on failure; error holds the compiler's or linker's log.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, std::string& error);

// Called before each draw: after programs were built, the driver frees its
// compiler (the GLSL built-ins take megabytes) and the heap it used goes
// back to the system, before shaders are turned into machine code. Programs
// built before one draw share one start of the compiler.
void ReleaseCompilerBeforeDraw();

}  // namespace luna::sdl
