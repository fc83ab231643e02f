// Plain UTF-8 text on the system clipboard.
#pragma once
#include <string>

class LunaClipboard {
public:
    // False when the clipboard holds no text (or cannot be read).
    static bool GetText(std::string& out);
    static bool SetText(const std::string& text);
};
