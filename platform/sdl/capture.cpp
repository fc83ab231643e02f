// LunaCapture: the last presented frame, read back from the GPU.
//
// Nothing is copied while no one asks. LastFrame reads the back buffer when
// nothing has drawn into it since the last Refresh. Otherwise it reads a copy
// that Refresh makes once capturing has been asked for; the first such call
// finds no copy yet and returns false. While frames go straight into the
// window there is nothing to read: the first call returns false and moves
// drawing to the back buffer for good.
#include "LunaCapture.h"
#include "render_state.h"
#include "textures.h"

namespace luna::sdl {
namespace {

bool gTouched = false;
bool gCopying = false;
GLuint gCopyFbo = 0, gCopyColour = 0;
bool gHaveCopy = false;

void MakeCopyTarget() {
    const BackBuffer& back = GetBackBuffer();
    gCopyColour = NewTexture(back.width, back.height, nullptr);
    glGenFramebuffers(1, &gCopyFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gCopyFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gCopyColour, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentTarget().fbo);
}

}  // namespace

void NoteDraw() {
    if (CurrentTarget().texture == INVALID_HANDLE) gTouched = true;
}

void CaptureAtPresent() {
    if (gCopying && !BackBufferIsWindow()) {
        const BackBuffer& back = GetBackBuffer();
        if (!gCopyFbo) MakeCopyTarget();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, back.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gCopyFbo);
        glBlitFramebuffer(0, 0, back.width, back.height, 0, 0, back.width, back.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, CurrentTarget().fbo);
        gHaveCopy = true;
    }
    gTouched = false;
}

void CaptureShutdown() {
    if (gCopyFbo) glDeleteFramebuffers(1, &gCopyFbo);
    if (gCopyColour) glDeleteTextures(1, &gCopyColour);
    gCopyFbo = gCopyColour = 0;
    gCopying = gHaveCopy = gTouched = false;
}

}  // namespace luna::sdl

using namespace luna::sdl;

bool LunaCapture::LastFrame(std::vector<uint32_t>& argb, int& width, int& height) {
    const BackBuffer& back = GetBackBuffer();
    if (!back.width) return false;
    if (BackBufferIsWindow()) {
        // Half a frame drawn into the window: the switch waits for the present.
        KeepBackBufferOffscreen(!gTouched);
        gCopying = gTouched;
        return false;
    }
    if (!back.fbo) return false;
    GLuint source = back.fbo;
    if (gTouched) {
        gCopying = true;
        if (!gHaveCopy) return false;
        source = gCopyFbo;
    }
    width = back.width;
    height = back.height;
    argb.resize(static_cast<size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // Targets keep their top row first, so rows come out in screen order.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentTarget().fbo);
    for (uint32_t& p : argb) p |= 0xFF000000u;  // the screen has no alpha
    return true;
}
