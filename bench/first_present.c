/* Preloaded into a program (LD_PRELOAD) by bench/yardstick.sh: writes to $FIRST_PRESENT_OUT the milliseconds from
 * $FIRST_PRESENT_T0 (nanoseconds of the real-time clock, taken just before the program was started) to its first
 * frame handed to the screen, through SDL's renderer or a GL swap. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int presented;

static void note(void) {
    if (presented++) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* out = getenv("FIRST_PRESENT_OUT");
    const char* t0 = getenv("FIRST_PRESENT_T0");
    FILE* file = out && t0 ? fopen(out, "w") : NULL;
    if (!file) return;
    fprintf(file, "%.1f\n", (now.tv_sec * 1e9 + now.tv_nsec - atof(t0)) / 1e6);
    fclose(file);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    note();
    real(renderer);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    note();
    real(window);
}
