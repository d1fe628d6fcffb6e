/* Preloaded into a program (LD_PRELOAD) by bench/yardstick.sh: writes to $FIRST_PRESENT_OUT the milliseconds from
 * $FIRST_PRESENT_T0 (nanoseconds of the real-time clock, taken just before the program was started) to its first
 * frame handed to the screen, through SDL's renderer or a GL swap.
 *
 * With $FIRST_PRESENT_STAGES it also adds a line there for each stretch of the way: "main", then each of SDL's set-up
 * calls with the milliseconds at which it began and ended, and the first frame the same way. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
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

static void note(double moment) {
    const char* out = getenv("FIRST_PRESENT_OUT");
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

static void present(const char* name, void* what) {
    static void (*real[2])(void*);
    const int which = name[4] == 'R';
    if (!real[which]) real[which] = (void (*)(void*))dlsym(RTLD_NEXT, name);
    const int first = !presented++;
    const double begun = sinceStart();
    if (first) note(begun);
    real[which](what);
    if (first) stage("present", begun, sinceStart());
}

void SDL_RenderPresent(void* renderer) {
    present("SDL_RenderPresent", renderer);
}

void SDL_GL_SwapWindow(void* window) {
    present("SDL_GL_SwapWindow", window);
}
