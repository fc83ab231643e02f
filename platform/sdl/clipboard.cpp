// LunaClipboard: plain UTF-8 text. On X11 the text is read by our own
// reader, which never waits for the selection's owner (SDL's read blocks and,
// when it times out, empties the clipboard); elsewhere through SDL. Copying
// always goes through SDL.
#include <SDL2/SDL.h>

#include "LunaClipboard.h"
#include "x11/x11_clipboard.h"

using namespace luna::sdl;

bool LunaClipboard::GetText(std::string& out) {
    if (X11ClipboardReady()) return X11ClipboardText(out);
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    out = text;
    SDL_free(text);
    return !out.empty();
}

bool LunaClipboard::SetText(const std::string& text) {
    bool reader = X11ClipboardReady();
    if (SDL_SetClipboardText(text.c_str()) != 0) return false;
    if (reader) X11ClipboardOwnText(text);
    return true;
}
