// The X11 CLIPBOARD selection read without ever waiting for its owner.
//
// The selection is converted on SDL's display into a window of our own and
// the replies are taken from SDL's event pump as they come, a piece of a long
// transfer at a time; only the first characters of the text are kept. The
// text is read again when the selection changes hands, and a request its
// owner leaves unanswered is made again. The reader never owns the
// selection: copying stays with SDL.
#pragma once
#include <cstddef>
#include <string>

namespace luna::sdl {

// How many UTF-8 characters of the clipboard's text are kept.
constexpr size_t kClipboardKeptCharacters = 63;

// True when the reader serves the clipboard (the X11 video driver with the
// XFixes extension); starts it on first use.
bool X11ClipboardReady();

// The kept start of the clipboard's text as last read; false when the
// clipboard holds no text (or its first characters have not come yet).
// Asks a silent owner again.
bool X11ClipboardText(std::string& out);

// After SDL took the selection with this text: served from it from now on
// while SDL owns the selection.
void X11ClipboardOwnText(const std::string& text);

// Before SDL closes its display.
void X11ClipboardShutdown();

}  // namespace luna::sdl
