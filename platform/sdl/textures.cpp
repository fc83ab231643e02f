// LunaTexture: loaded, created and render-target textures (RGBA8).
#include <algorithm>
#include <vector>

#include "Luna.h"
#include "Luna3D.h"
#include "LunaFile.h"
#include "LunaTexture.h"
#include "backend.h"
#include "luna_core.h"
#include "render_state.h"
#include "textures.h"

namespace luna::sdl {
namespace {

std::vector<TextureObject> gTextures;

// Render targets of 1024 texels or more a side are stored at half that:
// the backdrop drawn into one is shown at 640x480, so half as many pixels a
// side still cover the screen, for a quarter of the pixel work.
int StoredSize(int texels) { return texels >= 1024 ? texels / 2 : texels; }

bool HaveGl() { return GetWindow().context != nullptr; }

void Destroy(TextureObject& t) {
    if (HaveGl()) {
        if (t.fbo) ForgetPendingClears(t.fbo);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        if (t.texture) glDeleteTextures(1, &t.texture);
    }
    t = TextureObject{};
}

}  // namespace

GLuint NewTexture(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return name;
}

TextureObject* GetTexture(LTEXTURE handle) { return luna::FindLive(gTextures, handle); }

bool MakeFramebuffer(GLuint colour, int width, int height, float clearAlpha, GLuint& depth, GLuint& fbo) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glClearColor(0, 0, 0, clearAlpha);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentTarget().fbo);
    if (complete) return true;
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    fbo = depth = 0;
    return false;
}

bool EnsureTargetStorage(TextureObject& t) {
    if (!t.renderTarget || t.fbo) return t.fbo != 0;
    if (t.storageFailed || !HaveGl()) return false;
    t.texture = NewTexture(t.storeWidth, t.storeHeight, nullptr);
    if (MakeFramebuffer(t.texture, t.storeWidth, t.storeHeight, 0.0f, t.depth, t.fbo)) return true;
    glDeleteTextures(1, &t.texture);
    t.texture = 0;
    t.storageFailed = true;
    Luna::LogError("render target could not be created");
    return false;
}

namespace {

// Every texel of the bound texture set to the colour, a row at a time.
void FillBound(int width, int height, uint32_t colour) {
    const std::vector<uint32_t> row(static_cast<size_t>(width), colour);
    for (int y = 0; y < height; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, row.data());
}

}  // namespace

std::vector<uint32_t>& CpuPixels(TextureObject& t) {
    if (t.created && t.pixels.empty()) t.pixels.assign(static_cast<size_t>(t.width) * t.height, t.fill);
    return t.pixels;
}

void RealiseCreated(TextureObject& t) {
    if (!t.created || t.texture || !HaveGl()) return;
    if (!t.pixels.empty()) {
        t.texture = NewTexture(t.width, t.height, t.pixels.data());
        return;
    }
    t.texture = NewTexture(t.width, t.height, nullptr);
    FillBound(t.width, t.height, t.fill);
}

void UploadPixels(TextureObject& t) {
    if (!HaveGl() || t.pixels.empty()) return;
    if (!t.texture) {
        RealiseCreated(t);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, t.pixels.data());
}

void TexturesShutdown() {
    for (TextureObject& t : gTextures)
        if (t.live) Destroy(t);
    gTextures.clear();
}

}  // namespace luna::sdl

using namespace luna::sdl;

LTEXTURE LunaTexture::CreateFromFile(const char* file, int, uint32_t colourKey) {
    if (!file || !HaveGl()) return INVALID_HANDLE;
    std::vector<uint8_t> bytes;
    if (!LunaFile::Load(file, bytes)) {
        Luna::LogError(std::string("texture not found: ") + file);
        return INVALID_HANDLE;
    }
    luna::Image image;
    std::string error;
    if (!luna::DecodeImage(bytes, image, error)) {
        Luna::LogError(std::string("texture unreadable: ") + file + " (" + error + ")");
        return INVALID_HANDLE;
    }
    luna::ApplyColourKey(image, colourKey);
    TextureObject t;
    t.live = true;
    t.width = t.storeWidth = image.width;
    t.height = t.storeHeight = image.height;
    // No CPU copy: nothing reads a loaded picture back.
    t.texture = NewTexture(t.width, t.height, image.argb.data());
    t.white.Build(image.argb.data(), t.width, t.height);
    return luna::AddLive(gTextures, std::move(t));
}

LTEXTURE LunaTexture::Create(int width, int height, int) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !HaveGl()) return INVALID_HANDLE;
    TextureObject t;
    t.live = true;
    t.width = t.storeWidth = width;
    t.height = t.storeHeight = height;
    t.created = true;  // its GL texture is made when first drawn or filled with text
    return luna::AddLive(gTextures, std::move(t));
}

// Pixels and depth are made when first drawn into or read: a target whose
// commands are always replayed into the back buffer never needs them.
LTEXTURE LunaTexture::CreateRenderTarget(int width, int height, int) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !HaveGl()) return INVALID_HANDLE;
    TextureObject t;
    t.live = true;
    t.width = width;
    t.height = height;
    t.storeWidth = StoredSize(width);
    t.storeHeight = StoredSize(height);
    t.renderTarget = true;
    return luna::AddLive(gTextures, std::move(t));
}

void LunaTexture::ColorFill(LTEXTURE texture, uint32_t colour) {
    TextureObject* t = GetTexture(texture);
    if (!t) return;
    if (t->renderTarget) {
        RealiseRecorded(texture);
        if (!EnsureTargetStorage(*t)) return;
        DropPendingColour(t->fbo);  // the fill covers it; its depth clear stays pending
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        ClearColour(colour);
        glBindFramebuffer(GL_FRAMEBUFFER, CurrentTarget().fbo);
        return;
    }
    if (t->pixels.empty()) {  // a loaded picture, or one with no CPU copy yet: filled on the GPU
        if (!HaveGl()) return;
        t->white.Clear();
        t->fill = colour;
        if (!t->texture) return;  // made with this colour when first needed
        glBindTexture(GL_TEXTURE_2D, t->texture);
        FillBound(t->width, t->height, colour);
        return;
    }
    std::fill(t->pixels.begin(), t->pixels.end(), colour);
    UploadPixels(*t);
}

int LunaTexture::GetWidth(LTEXTURE texture) {
    TextureObject* t = GetTexture(texture);
    return t ? t->width : 0;
}

int LunaTexture::GetHeight(LTEXTURE texture) {
    TextureObject* t = GetTexture(texture);
    return t ? t->height : 0;
}

void LunaTexture::Release(LTEXTURE texture) {
    TextureObject* t = GetTexture(texture);
    if (!t) return;
    if (CurrentTarget().texture == texture) Luna3D::ResetRenderTarget();
    ForgetRecorded(texture);
    Destroy(*t);
}
