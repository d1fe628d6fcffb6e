#include "engine/render/part_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace tw {

PartPresenter::PartPresenter(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Looked up through SDL, which has loaded the GL library, so that the game links none of its own.
    using QueryExtensions = const char* (*)(Display*, int);
    using CurrentDrawable = unsigned long (*)();
    const auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto currentDrawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    if (!queryExtensions || !currentDrawable) return;
    Display* display = info.info.x11.display;
    const char* extensions = queryExtensions(display, DefaultScreen(display));
    // Every name in the list is followed by a space or its end.
    const char* name = "GLX_MESA_copy_sub_buffer";
    const std::size_t length = std::strlen(name);
    bool offered = false;
    for (const char* at = extensions; at && (at = std::strstr(at, name)); at += length) {
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) offered = true;
    }
    if (!offered) return;
    _drawable = currentDrawable();
    if (_drawable == 0) return;
    _display = display;
    _copy = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
#else
    (void)window;
#endif
}

void PartPresenter::show(std::span<const SDL_Rect> rects, int windowHeight) const {
    // OpenGL counts rows from the bottom.
    for (const SDL_Rect& rect : rects)
        _copy(_display, _drawable, rect.x, windowHeight - rect.y - rect.h, rect.w, rect.h);
}

}  // namespace tw
