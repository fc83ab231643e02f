// Effect files: "// @vertex" then a GLSL vertex shader, "// @fragment" then
// the fragment shader.
#pragma once
#include <string>

namespace luna::sdl {

// False when either marker is missing or a part is empty.
bool SplitEffect(const std::string& text, std::string& vertex, std::string& fragment);

// The built-in equivalent of the game's fog effect: one directional light
// with some ambient, linear fog by view distance.
extern const char* const kBuiltInEffectVertex;
extern const char* const kBuiltInEffectFragment;

}  // namespace luna::sdl
