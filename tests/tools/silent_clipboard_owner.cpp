// A CLIPBOARD owner that leaves every request unanswered for its first
// seconds, then serves its text (UTF8_STRING, STRING, TARGETS) at once, as a
// busy owner that drops requests would. Prints "owned" when it holds the
// selection and "answered" after its first answer; ends when another client
// takes it.
//
//   silent_clipboard_owner TEXT SILENT_SECONDS
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Takes the X clipboard and drops requests for a set time, then answers them, so that a client's
// waiting and retrying can be exercised. main claims the selection through a window of its own,
// reports that on standard output and loops over X events until another client takes over. Answer
// writes the data into a property on the requestor's window first and sends the notice after it,
// since the notice tells the requestor to read that property.
void Answer(Display* display, const XSelectionRequestEvent& request, const char* text, Atom utf8, Atom targets) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Old clients may name no property; the selection convention then uses the target atom as the
    // property name.
    reply.property = request.property == None ? request.target : request.property;
    if (request.target == targets) {
        // Xlib takes format 32 data as an array of longs, which is what Atom is, so the array is
        // passed as it stands.
        Atom offered[] = {targets, utf8, XA_STRING};
        XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 3);
    } else if (request.target == utf8 || request.target == XA_STRING) {
        XChangeProperty(display, request.requestor, reply.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    } else {
        // A notice with no property tells the requestor that this target is refused, so it need
        // not wait.
        reply.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: silent_clipboard_owner TEXT SILENT_SECONDS\n");
        return 2;
    }
    const char* text = argv[1];
    const auto silent = std::chrono::seconds(std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "silent_clipboard_owner: cannot open the display\n");
        return 1;
    }
    // The window is never mapped; it exists to own the selection and receive its events.
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom targets = XInternAtom(display, "TARGETS", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    // XSetSelectionOwner does not report whether it succeeded, so the owner is read back.
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "silent_clipboard_owner: could not take the clipboard\n");
        return 1;
    }
    std::printf("owned\n");
    // Output to a pipe is buffered, so without the flush a waiting parent process would not see
    // the line.
    std::fflush(stdout);
    const auto start = Clock::now();
    int ignored = 0;
    bool answered = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear) break;
        if (event.type != SelectionRequest) continue;
        // A dropped request gets no notice at all, unlike a refusal, and is not answered later;
        // the client has to ask again.
        if (Clock::now() - start < silent) {
            ++ignored;
            continue;
        }
        Answer(display, event.xselectionrequest, text, utf8, targets);
        if (!answered) {
            answered = true;
            std::printf("answered after %d unanswered\n", ignored);
            std::fflush(stdout);
        }
    }
    std::fprintf(stderr, "silent_clipboard_owner: %d requests left unanswered\n", ignored);
    XCloseDisplay(display);
    return 0;
}
