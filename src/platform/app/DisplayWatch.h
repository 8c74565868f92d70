#pragma once
// DisplayWatch: what the program does when its X display goes away under it. It owns the Xlib error handlers
// from before the program's first X call to its end (Xlib's own ones end the process with exit(), from inside
// the window's opening or a frame, while the data load, the worker threads and the engine still run).
// - The window destroyed from outside (a window manager's kill, another client's XDestroyWindow): the window is
//   marked gone; the frame loop ends as at a quit and the program cleans up and exits as it does then. Should
//   that clean-up stall (a quit takes a fraction of a second), the process ends 5 s later with exit code 1 (when
//   the thread that watches it could start; else that is traced and the clean-up goes unwatched).
// - The connection to the X server lost (the server ended or crashed): nothing more may be asked of the
//   connection, and Xlib allows no return from there. The program traces why and ends at once with exit code 1,
//   running no destructor: saves are written whole when they are made (a temporary file renamed over the slot),
//   so none is half written at that moment. The same holds while the window opens, before it exists.
//   Other X errors are traced and the game goes on.
// SDL and Xlib stay out of this header.
namespace platform {

class DisplayWatch {
public:
  // Takes over the Xlib error handlers for the rest of the program; call before the video system starts. Only
  // the first call acts.
  static void guard();
  // Watches the SDL window (an SDL_Window*), its errors and its destruction first; nothing under other video
  // drivers.
  static void watch(void* sdlWindow);
  // Sends what the server still has to say through the watch's handlers, then puts the error handler the watch
  // took over back (the lost connection's stays); call after the window is destroyed, while the connection is
  // open.
  static void unwatch();
  // The watched window was destroyed from outside: no frame may be drawn in it any more.
  static bool windowGone();
  // An SDL_SYSWMEVENT (an SDL_Event*): a DestroyNotify of the watched window marks it gone; a ConfigureNotify
  // gives its size.
  static void noteSystemEvent(const void* sdlEvent);
  // The watched window's size in pixels as the X server has it, which is its drawable's too; false when no window
  // is watched. SDL's own idea of it can differ: with no window manager, full screen gives SDL the display's size
  // while the window keeps its own.
  static bool windowSize(int& width, int& height);

  // While one lives (the making of the window and its GL context), a SIGSEGV or SIGBUS with the connection to the
  // X server broken ends the program as a lost connection does. The GL library asks the server through xcb itself,
  // which tells Xlib's handlers nothing, and reads some replies without checking them: a connection lost under it
  // makes it read through a null reply. Any other such signal goes on to the handler there was before (the program
  // crashes as it would have). Make one after the video system started; one at a time.
  class Opening {
  public:
    Opening();
    ~Opening();
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

  private:
    bool armed_ = false;
  };
};

}  // namespace platform
