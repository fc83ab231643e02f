// Start-up settings and the base directory of the file lookup.
#include <filesystem>
#include "Luna.h"
#include "luna_core.h"

namespace luna {

namespace {
// Settings() hands out a reference to this one object, so the setters below change it in place,
// and ResetSettings assigns defaults to it without invalidating that reference.
StartupSettings g_settings;
// Empty means not chosen yet; BaseDirectory() fills it on first use. Once set it ends in a slash,
// so a relative name can be appended directly.
std::string g_baseDirectory;

// An empty string would become "/", the root, which is why SetBaseDirectory tests for empty before
// calling this.
std::string WithSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

// The error_code overload reports a failed lookup without throwing; "./" then stands in.
std::string WorkingDirectory() {
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    return error ? std::string("./") : WithSlash(path.string());
}
}  // namespace

StartupSettings& Settings() { return g_settings; }
void ResetSettings() { g_settings = StartupSettings{}; }

void SetBaseDirectory(const std::string& directory) {
    g_baseDirectory = directory.empty() ? WorkingDirectory() : WithSlash(directory);
}

}  // namespace luna

void Luna::SetLogFile(const char* name, const char* extension) {
    if (name) luna::Settings().logName = name;
    if (extension) luna::Settings().logExtension = extension;
}

void Luna::SetApplicationName(const char* name) {
    if (name) luna::Settings().applicationName = name;
}

// A width or height of zero or less keeps the earlier value, but windowed is overwritten on each
// call.
void Luna::SetScreenInfo(int width, int height, bool windowed) {
    auto& settings = luna::Settings();
    if (width > 0) settings.width = width;
    if (height > 0) settings.height = height;
    settings.windowed = windowed;
}

void Luna::SetFrameRate(int framesPerSecond) {
    if (framesPerSecond > 0) luna::Settings().frameRate = framesPerSecond;
}

void Luna::ShowFrameInfo() { luna::Settings().showFrameInfo = true; }
void Luna::SetUseOption(uint32_t options) { luna::Settings().useOption = options; }

const std::string& Luna::BaseDirectory() {
    if (luna::g_baseDirectory.empty()) luna::SetBaseDirectory("");
    return luna::g_baseDirectory;
}
