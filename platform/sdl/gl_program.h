// Compiling and linking GLSL programs.
#pragma once
#include <epoxy/gl.h>
#include <string>

namespace luna::sdl {

// 0 on failure; error holds the compiler's or linker's log.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, std::string& error);

// After a group of programs is built, before anything draws with them: the
// driver frees its compiler (the GLSL built-ins take megabytes) rather than
// hold it while shaders are turned into machine code; the next build brings
// it back.
void ReleaseCompiler();

}  // namespace luna::sdl
