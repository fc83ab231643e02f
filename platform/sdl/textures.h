// Texture table of the GL renderer.
#pragma once
#include <epoxy/gl.h>
#include <cstdint>
#include <vector>
#include "LunaTypes.h"
#include "white_blocks.h"

namespace luna::sdl {

struct TextureObject {
    bool live = false;
    int width = 0;  // the size quads address, in texels
    int height = 0;
    int storeWidth = 0;  // the size stored: smaller for large render targets
    int storeHeight = 0;
    GLuint texture = 0;
    GLuint fbo = 0;    // render targets only
    GLuint depth = 0;  // render targets only
    bool renderTarget = false;
    bool storageFailed = false;    // a render target whose framebuffer could not be made
    bool created = false;          // made by Create: text is drawn into it on the CPU
    std::vector<uint32_t> pixels;  // the CPU copy (ARGB, top row first), made on first need
    uint32_t fill = 0;             // every texel's colour while there is no CPU copy
    WhiteBlocks white;             // of loaded pictures only
};
TextureObject* GetTexture(LTEXTURE handle);  // null for a dead or unknown handle

// A created texture's GL texture, made on its first need (its CPU copy's
// texels, or its fill colour): one that is never drawn takes no memory.
void RealiseCreated(TextureObject& t);

// A new RGBA8 texture of the size, from ARGB pixels (top row first) or left
// undefined when null; it stays bound.
GLuint NewTexture(int width, int height, const void* pixels);

// A framebuffer of the colour texture and a new 16-bit depth buffer, cleared
// to black at the given alpha and the far depth; the current target stays
// bound. False, with depth and fbo deleted and zero, when it is incomplete.
bool MakeFramebuffer(GLuint colour, int width, int height, float clearAlpha, GLuint& depth, GLuint& fbo);

// Makes a render target's pixels and depth (cleared) if not yet made;
// false when they cannot be.
bool EnsureTargetStorage(TextureObject& texture);

// Uploads the whole CPU copy of a texture (none made: nothing to upload).
void UploadPixels(TextureObject& texture);

// The CPU copy of a created texture, made from its fill when first asked for.
std::vector<uint32_t>& CpuPixels(TextureObject& texture);

}  // namespace luna::sdl
