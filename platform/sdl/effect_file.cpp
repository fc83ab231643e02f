// Effect files split into their vertex and fragment shaders.
#include "effect_file.h"

namespace luna::sdl {
namespace {

// Offset just after the line holding marker, or npos.
size_t AfterMarkerLine(const std::string& text, const char* marker) {
    size_t at = text.find(marker);
    if (at == std::string::npos) return at;
    size_t end = text.find('\n', at);
    // A marker on an unterminated last line gives text.size(), so the caller's substr yields an
    // empty part instead of throwing.
    return end == std::string::npos ? text.size() : end + 1;
}

bool HasCode(const std::string& s) { return s.find_first_not_of(" \t\r\n") != std::string::npos; }

}  // namespace

bool SplitEffect(const std::string& text, std::string& vertex, std::string& fragment) {
    size_t v = AfterMarkerLine(text, "// @vertex");
    size_t f = AfterMarkerLine(text, "// @fragment");
    if (v == std::string::npos || f == std::string::npos || f < v) return false;
    // f lies past the marker's line, so searching back from it finds where the vertex source ends:
    // with "// @vertex\nA\n// @fragment\nB", v is 11, f is 26, the marker is at 13 and vertex
    // becomes "A\n".
    size_t fragmentMarker = text.rfind("// @fragment", f);
    vertex = text.substr(v, fragmentMarker - v);
    fragment = text.substr(f);
    // A blank part returns false with both outputs already overwritten.
    return HasCode(vertex) && HasCode(fragment);
}

// The abs lights a face from either side, and the 0.0001 floor avoids dividing by zero when fog
// near equals far. With near 10 and far 30, distance 15 keeps 0.75 of the lit colour.
const char* const kBuiltInEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform float uFogNear;
uniform float uFogFar;
uniform vec4 uFogColour;
out vec4 vColour;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    vec3 n = normalize(mat3(uWorld) * aNormal);
    float diffuse = abs(dot(n, -uLightDir));
    vec3 lit = aColour.rgb * (vec3(0.35) + uLightColour * diffuse);
    float range = max(uFogFar - uFogNear, 0.0001);
    float fog = clamp((uFogFar - length(view.xyz)) / range, 0.0, 1.0);
    vColour = vec4(mix(uFogColour.rgb, lit, fog), aColour.a);
}
)";

// Light and fog are worked out per vertex, so this only writes the interpolated colour.
const char* const kBuiltInEffectFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

}  // namespace luna::sdl
