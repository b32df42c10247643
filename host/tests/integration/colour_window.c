/* Shows a window in two colours, its left half in one and its right half in the
   other, so that tests know what the screen holds where. It asks to be kept
   above ordinary windows, so the editor window never hides it. Once painted it
   prints where its inside lies on the screen ("x y"), as the window manager
   placed it, and stays until it is killed. Usage: colour_window <x> <y> <width> <height> <rrggbb> <rrggbb>. */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned long pixel(const char* hex) {
  /* A 24-bit TrueColor visual: the pixel value is the colour itself. */
  return strtoul(hex, NULL, 16);
}

int main(int argc, char** argv) {
  if (argc != 7) {
    fprintf(stderr, "usage: colour_window <x> <y> <width> <height> <rrggbb> <rrggbb>\n");
    return 2;
  }
  int x = atoi(argv[1]), y = atoi(argv[2]);
  unsigned width = (unsigned)atoi(argv[3]), height = (unsigned)atoi(argv[4]);
  unsigned long left = pixel(argv[5]), right = pixel(argv[6]);
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, 0, 0, left);
  XSizeHints hints = {0};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = (int)width;
  hints.height = (int)height;
  XSetWMNormalHints(display, window, &hints);
  XStoreName(display, window, "Colour swatch");
  Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  (unsigned char*)&above, 1);
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  GC gc = XCreateGC(display, window, 0, NULL);
  int told = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != Expose || event.xexpose.count != 0) continue;
    XSetForeground(display, gc, left);
    XFillRectangle(display, window, gc, 0, 0, width / 2, height);
    XSetForeground(display, gc, right);
    XFillRectangle(display, window, gc, (int)(width / 2), 0, width - width / 2, height);
    XSync(display, False);
    if (!told) {
      int rootX = 0, rootY = 0;
      Window child;
      XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
      printf("%d %d\n", rootX, rootY);
      fflush(stdout);
      told = 1;
    }
  }
}
