// LunaClipboard: plain UTF-8 text through SDL.
#include <SDL2/SDL.h>

#include "LunaClipboard.h"

bool LunaClipboard::GetText(std::string& out) {
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    out = text;
    SDL_free(text);
    return !out.empty();
}

bool LunaClipboard::SetText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }
