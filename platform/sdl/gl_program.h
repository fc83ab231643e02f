// Compiling and linking GLSL programs.
#pragma once
#include <epoxy/gl.h>
#include <string>

namespace luna::sdl {

// 0 on failure; error holds the compiler's or linker's log.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, std::string& error);

}  // namespace luna::sdl
