/*
 * Places the window through Xlib when the X server has no window manager: it gets SDL's X11
 * handles, looks up the Xlib calls, asks the root window whether a manager has announced itself,
 * and moves the window only if none has; a failed lookup returns with the window untouched.
 */
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "platform/sdl/WindowLayout.h"

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib is SDL's own library, looked up at run time; its names stay out of the game's headers
// (it has a KeyCode of its own).
void WindowLayout::PlaceWithoutWindowManager(SDL_Window* window, bool fullscreen, int windowedW, int windowedH) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of info the caller was built with, so it is set
  // before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  static void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using MoveResize = int (*)(Display*, Window, int, int, unsigned, unsigned);
  using Flush = int (*)(Display*);
  auto internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
  auto getProperty = reinterpret_cast<GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
  auto xfree = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
  auto moveResize = reinterpret_cast<MoveResize>(SDL_LoadFunction(xlib, "XMoveResizeWindow"));
  auto flush = reinterpret_cast<Flush>(SDL_LoadFunction(xlib, "XFlush"));
  if (!internAtom || !getProperty || !xfree || !moveResize || !flush) return;
  Display* display = info.info.x11.display;
  // True looks up an existing atom without creating it; None means that no client has ever used
  // the name.
  const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool managed = false;
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (getProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                    &after, &data) == Success) {
      managed = count > 0;
      if (data) xfree(data);
    }
  }
  if (managed) return;
  // Preset so that the centring offsets come to 0 if the display's bounds cannot be read.
  SDL_Rect screen{0, 0, windowedW, windowedH};
  SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen);
  SDL_Rect r = screen;
  // On a 1920x1080 screen at 0,0 a 1280x720 window goes to 320,180.
  if (!fullscreen) r = {screen.x + (screen.w - windowedW) / 2, screen.y + (screen.h - windowedH) / 2, windowedW, windowedH};
  moveResize(display, info.info.x11.window, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  // Xlib queues requests; without the flush the move could sit in the buffer.
  flush(display);
}
#else
void WindowLayout::PlaceWithoutWindowManager(SDL_Window*, bool, int, int) {}
#endif
