/* Preloaded into a program (LD_PRELOAD) by bench/yardstick.sh: writes to $FIRST_PRESENT_OUT the milliseconds from
 * $FIRST_PRESENT_T0 (nanoseconds of the real-time clock, taken just before the program was started) to its first
 * frame handed to the screen, through SDL's renderer or a GL swap.
 *
 * With $FIRST_PRESENT_SEEN_OUT it writes there the same for the first frame that is not one plain colour: a launch that
 * first shows a plain fill and fades its picture in is seen only then. Until that frame each frame is read back before
 * it is shown, and the time spent reading is taken out of the moment. Frames shown by copying a part of the back buffer
 * into the window (glXCopySubBufferMESA) count as well.
 *
 * With $FIRST_PRESENT_STAGES it also adds a line there for each stretch of the way: "main", then each of SDL's set-up
 * calls with the milliseconds at which it began and ended, and the first frame the same way ("present", and "seen"). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef int (*Main)(int, char**, char**);

static int presented;
static Main realMain;

static double sinceStart(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = getenv("FIRST_PRESENT_T0");
    return t0 ? (now.tv_sec * 1e9 + now.tv_nsec - atof(t0)) / 1e6 : 0;
}

static void stage(const char* name, double begun, double ended) {
    const char* stages = getenv("FIRST_PRESENT_STAGES");
    FILE* file = stages && *stages ? fopen(stages, "a") : NULL;
    if (!file) return;
    fprintf(file, "%s %.1f %.1f\n", name, begun, ended);
    fclose(file);
}

static void note(const char* variable, double moment) {
    const char* out = getenv(variable);
    FILE* file = out ? fopen(out, "w") : NULL;
    if (!file) return;
    fprintf(file, "%.1f\n", moment);
    fclose(file);
}

static int stagedMain(int argc, char** argv, char** environment) {
    const double now = sinceStart();
    stage("main", now, now);
    return realMain(argc, argv, environment);
}

int __libc_start_main(Main main, int argc, char** argv, void (*init)(void), void (*fini)(void), void (*loader)(void),
                      void* stack) {
    int (*real)(Main, int, char**, void (*)(void), void (*)(void), void (*)(void), void*) =
        dlsym(RTLD_NEXT, "__libc_start_main");
    realMain = main;
    const char* stages = getenv("FIRST_PRESENT_STAGES");
    return real(stages && *stages ? stagedMain : main, argc, argv, init, fini, loader, stack);
}

#define STAGED(result, name, parameters, arguments)                      \
    result name parameters {                                             \
        static result(*real) parameters;                                 \
        if (!real) real = (result(*) parameters)dlsym(RTLD_NEXT, #name); \
        const double begun = sinceStart();                               \
        result answer = real arguments;                                  \
        stage(#name, begun, sinceStart());                               \
        return answer;                                                   \
    }

STAGED(int, SDL_InitSubSystem, (unsigned flags), (flags))
STAGED(void*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, unsigned flags),
       (title, x, y, w, h, flags))
STAGED(void*, SDL_CreateRenderer, (void* window, int index, unsigned flags), (window, index, flags))

/* Of SDL and OpenGL, found as the program goes. */
static void* (*realGetProcAddress)(const char*);
static void (*readPixels)(int, int, int, int, unsigned, unsigned, void*);

/* Whether the first frame that is not a plain fill has been seen; the milliseconds spent reading frames until then. */
static int seen;
static double reading;
/* The size of the window's picture, as last told. */
static int lastWidth, lastHeight;

static void* procAddress(const char* name) {
    if (!realGetProcAddress) realGetProcAddress = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    return realGetProcAddress ? realGetProcAddress(name) : NULL;
}

/* Whether the back buffer, of the size given, holds more than one colour. */
static int holdsPicture(int width, int height) {
    enum { kRgba = 0x1908, kUnsignedByte = 0x1401 };
    if (!readPixels) readPixels = (void (*)(int, int, int, int, unsigned, unsigned, void*))procAddress("glReadPixels");
    if (!readPixels || width <= 0 || height <= 0) return 0;
    unsigned char* pixels = malloc((size_t)width * (size_t)height * 4);
    if (!pixels) return 0;
    readPixels(0, 0, width, height, kRgba, kUnsignedByte, pixels);
    int picture = 0;
    for (size_t at = 4; at < (size_t)width * (size_t)height * 4 && !picture; at += 4)
        picture = pixels[at] != pixels[0] || pixels[at + 1] != pixels[1] || pixels[at + 2] != pixels[2];
    free(pixels);
    return picture;
}

/* Called as a frame is about to be shown at the moment given, with the back buffer painted whole: notes whether it is
 * the first seen. */
static void lookAtFrame(double moment, int width, int height) {
    if (seen || !getenv("FIRST_PRESENT_SEEN_OUT")) return;
    lastWidth = width;
    lastHeight = height;
    const double start = sinceStart();
    seen = holdsPicture(width, height);
    reading += sinceStart() - start;
    if (!seen) return;
    note("FIRST_PRESENT_SEEN_OUT", moment);
    stage("seen", moment, moment);
}

static void present(const char* name, void* what) {
    static void (*real[2])(void*);
    const int which = name[4] == 'R';
    if (!real[which]) real[which] = (void (*)(void*))dlsym(RTLD_NEXT, name);
    const int first = !presented++;
    const double begun = sinceStart() - reading;
    if (first) note("FIRST_PRESENT_OUT", begun);
    if (!seen) {
        int width = 0, height = 0;
        if (which) {
            static void (*flush)(void*);
            static int (*outputSize)(void*, int*, int*);
            if (!flush) flush = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderFlush");
            if (!outputSize) outputSize = (int (*)(void*, int*, int*))dlsym(RTLD_NEXT, "SDL_GetRendererOutputSize");
            if (flush) flush(what);
            if (outputSize) outputSize(what, &width, &height);
        } else {
            static void (*drawableSize)(void*, int*, int*);
            if (!drawableSize) drawableSize = (void (*)(void*, int*, int*))dlsym(RTLD_NEXT, "SDL_GL_GetDrawableSize");
            if (drawableSize) drawableSize(what, &width, &height);
        }
        lookAtFrame(begun, width, height);
    }
    real[which](what);
    if (first) stage("present", begun, sinceStart() - reading);
}

void SDL_RenderPresent(void* renderer) {
    present("SDL_RenderPresent", renderer);
}

void SDL_GL_SwapWindow(void* window) {
    present("SDL_GL_SwapWindow", window);
}

/* A frame shown in part: the back buffer holds it whole, painted over the one before. */
static void (*realCopySubBuffer)(void*, unsigned long, int, int, int, int);

static void copySubBuffer(void* display, unsigned long drawable, int x, int y, int width, int height) {
    if (!seen) lookAtFrame(sinceStart() - reading, lastWidth, lastHeight);
    realCopySubBuffer(display, drawable, x, y, width, height);
}

void* SDL_GL_GetProcAddress(const char* name) {
    void* found = procAddress(name);
    if (!found || strcmp(name, "glXCopySubBufferMESA") != 0) return found;
    realCopySubBuffer = (void (*)(void*, unsigned long, int, int, int, int))found;
    return (void*)copySubBuffer;
}
