// X11 CLIPBOARD reader: a state machine driven by the X events SDL's pump
// reads (as SYSWM events seen by an event watch). Nothing here waits for the
// selection's owner; the only round trips go to the X server itself.
#include "x11_clipboard.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstring>

#include "backend.h"
#include "x11_clipboard_text.h"

namespace luna::sdl {
namespace {

// One read asks for 256 bytes: 63 characters of up to four bytes each.
constexpr long kReadLongs = 64;
constexpr int kBitsPerByte = 8;
// An owner that has not answered for this long is asked again: a busy owner
// may drop a request, and the selection need not change hands afterwards.
constexpr Uint64 kStallMs = 1000;

enum class Transfer { Idle, AwaitingReply, Incremental };

struct Reader {
    bool tried = false;
    bool ready = false;
    Display* display = nullptr;
    ::Window window = None;
    int fixesEventBase = 0;
    Uint8 sysWmState = SDL_DISABLE;

    Atom clipboard = None, utf8 = None, incr = None;
    Atom properties[2] = {None, None};  // alternated so a dropped transfer's leftovers are told apart
    int nextProperty = 0;

    Transfer transfer = Transfer::Idle;
    Atom target = None;
    Atom property = None;
    Time requestTime = CurrentTime;
    Uint64 lastHeard = 0;  // SDL ticks of the request or its last answer
    bool notText = false;
    ClipboardKeptText incoming{kClipboardKeptCharacters};

    std::string text;  // the kept start of the clipboard's text; empty for none

    // The window SDL took the selection with for our last copy, and that text.
    ::Window sdlOwner = None;
    std::string ownText;
};
Reader gReader;

std::string Kept(const std::string& full) {
    ClipboardKeptText kept(kClipboardKeptCharacters);
    kept.AddUtf8(reinterpret_cast<const unsigned char*>(full.data()), full.size());
    return kept.Text();
}

void DropTransfer() {
    Reader& r = gReader;
    if (r.transfer != Transfer::Idle && r.property != None) XDeleteProperty(r.display, r.window, r.property);
    r.transfer = Transfer::Idle;
    r.property = None;
}

void Finish(bool gotText) {
    Reader& r = gReader;
    r.text = gotText && !r.notText ? r.incoming.Text() : std::string();
    r.transfer = Transfer::Idle;
    r.property = None;
    r.incoming.Clear();
}

void Convert(Atom target) {
    Reader& r = gReader;
    r.target = target;
    r.lastHeard = SDL_GetTicks64();
    XConvertSelection(r.display, r.clipboard, target, r.property, r.window, r.requestTime);
    XFlush(r.display);
}

void Request(Time time) {
    Reader& r = gReader;
    r.property = r.properties[r.nextProperty];
    r.nextProperty ^= 1;
    XDeleteProperty(r.display, r.window, r.property);
    r.transfer = Transfer::AwaitingReply;
    r.requestTime = time;
    r.notText = false;
    r.incoming.Clear();
    Convert(r.utf8);
}

// A transfer that has gone quiet: asked again while there is no text yet;
// once the kept characters are in, the rest is not worth waiting for.
void RetryStalled() {
    Reader& r = gReader;
    if (r.transfer == Transfer::Idle || SDL_GetTicks64() - r.lastHeard < kStallMs) return;
    DropTransfer();
    if (r.text.empty()) Request(r.requestTime);
}

// Keeps what the property holds (as much as is still wanted), then deletes
// it, which asks an incremental sender for its next piece. False when the
// property is not there.
bool TakeProperty(Atom& type, unsigned long& bytes) {
    Reader& r = gReader;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long length = r.incoming.Full() ? 0 : kReadLongs;
    if (XGetWindowProperty(r.display, r.window, r.property, 0, length, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) != Success)
        return false;
    bool present = type != None;
    bytes = items + after;  // zero only for an empty property
    if (present && type != r.incr && bytes > 0) {
        if (format != kBitsPerByte) r.notText = true;
        else if (type == XA_STRING) r.incoming.AddLatin1(data, items);
        else r.incoming.AddUtf8(data, items);
    }
    if (data) XFree(data);
    if (present) XDeleteProperty(r.display, r.window, r.property);
    XFlush(r.display);
    r.lastHeard = SDL_GetTicks64();
    return present;
}

void OnReply(const XSelectionEvent& e) {
    Reader& r = gReader;
    if (r.transfer != Transfer::AwaitingReply || e.selection != r.clipboard || e.target != r.target) return;
    if (r.requestTime != CurrentTime && e.time != r.requestTime) return;  // a late answer to a dropped request
    if (e.property == None) {  // refused: UTF-8 is asked for first, then ISO 8859-1
        if (r.target == r.utf8) Convert(XA_STRING);
        else Finish(false);
        return;
    }
    if (e.property != r.property) return;
    Atom type = None;
    unsigned long bytes = 0;
    if (!TakeProperty(type, bytes)) {
        Finish(false);
    } else if (type == r.incr) {
        r.transfer = Transfer::Incremental;
    } else {
        Finish(true);
    }
}

void OnPiece(const XPropertyEvent& e) {
    Reader& r = gReader;
    if (r.transfer != Transfer::Incremental || e.atom != r.property || e.state != PropertyNewValue) return;
    Atom type = None;
    unsigned long bytes = 0;
    if (!TakeProperty(type, bytes)) return;
    if (bytes == 0) Finish(true);                                          // the empty piece ends the transfer
    else if (r.incoming.Full() && !r.notText) r.text = r.incoming.Text();  // all that is kept is in
}

void OnOwnerChange(const XFixesSelectionNotifyEvent& e) {
    Reader& r = gReader;
    DropTransfer();
    bool owned = e.subtype == XFixesSetSelectionOwnerNotify && e.owner != None;
    if (!owned) {
        r.text.clear();
    } else if (e.owner == r.sdlOwner) {
        r.text = Kept(r.ownText);
    } else {
        r.text.clear();
        Request(e.selection_timestamp);
    }
}

int Watch(void*, SDL_Event* event) {
    Reader& r = gReader;
    if (!r.ready || event->type != SDL_SYSWMEVENT || !event->syswm.msg) return 0;
    const SDL_SysWMmsg& msg = *event->syswm.msg;
    if (msg.subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = msg.msg.x11.event;
    if (x.xany.display != r.display || x.xany.window != r.window) return 0;
    if (x.type == r.fixesEventBase + XFixesSelectionNotify) {
        const auto& fixes = reinterpret_cast<const XFixesSelectionNotifyEvent&>(x);
        if (fixes.selection == r.clipboard) OnOwnerChange(fixes);
    } else if (x.type == SelectionNotify) {
        OnReply(x.xselection);
    } else if (x.type == PropertyNotify) {
        OnPiece(x.xproperty);
    }
    return 0;
}

bool Start() {
    Reader& r = gReader;
    SDL_Window* sdlWindow = GetWindow().window;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!sdlWindow || !driver) return false;  // tried again once there is a window
    r.tried = true;
    if (std::strcmp(driver, "x11") != 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    int errorBase = 0, major = 0, minor = 0;
    if (!XFixesQueryExtension(display, &r.fixesEventBase, &errorBase) || !XFixesQueryVersion(display, &major, &minor) ||
        major < 1)
        return false;

    r.display = display;
    ::Window root = DefaultRootWindow(display);
    // Never mapped: it only receives the selection's answers.
    r.window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, r.window, PropertyChangeMask);
    enum { CLIPBOARD, UTF8, INCR, PROPERTY_0, PROPERTY_1, ATOM_COUNT };
    const char* names[ATOM_COUNT] = {"CLIPBOARD", "UTF8_STRING", "INCR", "GRAVEWHIRL_CLIPBOARD_0",
                                     "GRAVEWHIRL_CLIPBOARD_1"};
    Atom atoms[ATOM_COUNT] = {};
    XInternAtoms(display, const_cast<char**>(names), ATOM_COUNT, False, atoms);
    r.clipboard = atoms[CLIPBOARD];
    r.utf8 = atoms[UTF8];
    r.incr = atoms[INCR];
    r.properties[0] = atoms[PROPERTY_0];
    r.properties[1] = atoms[PROPERTY_1];
    XFixesSelectSelectionInput(display, r.window, r.clipboard,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);

    r.sysWmState = SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(Watch, nullptr);
    r.ready = true;
    if (XGetSelectionOwner(display, r.clipboard) != None) Request(CurrentTime);
    XFlush(display);
    return true;
}

}  // namespace

bool X11ClipboardReady() {
    if (!gReader.tried) Start();
    return gReader.ready;
}

bool X11ClipboardText(std::string& out) {
    if (gReader.ready) RetryStalled();
    out = gReader.text;
    return !out.empty();
}

void X11ClipboardOwnText(const std::string& text) {
    Reader& r = gReader;
    if (!r.ready) return;
    DropTransfer();
    r.ownText = text;
    r.sdlOwner = XGetSelectionOwner(r.display, r.clipboard);
    r.text = Kept(text);
}

void X11ClipboardShutdown() {
    Reader& r = gReader;
    if (r.ready) {
        SDL_DelEventWatch(Watch, nullptr);
        SDL_EventState(SDL_SYSWMEVENT, r.sysWmState);
        XDestroyWindow(r.display, r.window);
        XFlush(r.display);
    }
    r = Reader{};
}

}  // namespace luna::sdl
