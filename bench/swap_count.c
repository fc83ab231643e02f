/* Counts the buffer swaps of a process, for the window benchmarks: loaded
 * with LD_PRELOAD, it wraps glXSwapBuffers (GLUT games call it directly)
 * and SDL_GL_SwapWindow (SDL looks glXSwapBuffers up itself, past any
 * preload). The counts go into the 16-byte file named by GW_SWAP_FILE:
 * swaps so far, then the CLOCK_REALTIME nanoseconds of the first swap. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static volatile uint64_t* counts;
static int tried;
static int inSdlSwap;

static void note_swap(void) {
    if (!tried) {
        tried = 1;
        const char* path = getenv("GW_SWAP_FILE");
        int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
        if (fd >= 0 && ftruncate(fd, 16) == 0) {
            void* p = mmap(NULL, 16, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p != MAP_FAILED) counts = p;
        }
        if (fd >= 0) close(fd);
    }
    if (!counts) return;
    if (counts[0] == 0) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        counts[1] = (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
    }
    counts[0] = counts[0] + 1;
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    static void (*real)(void*, unsigned long);
    if (!real) real = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (!inSdlSwap) note_swap();
    if (real) real(display, drawable);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    note_swap();
    inSdlSwap = 1;
    if (real) real(window);
    inSdlSwap = 0;
}
