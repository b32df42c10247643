/* Prints the colour at the middle of an X window as "#rrggbb", as a person
   would see it on the screen. Usage: window_colour <window id>. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: window_colour <window id>\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, window, attributes.root, attributes.width / 2, attributes.height / 2, &x, &y, &child);
  XImage* image = XGetImage(display, attributes.root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 1;
  unsigned long pixel = XGetPixel(image, 0, 0);
  printf("#%02lx%02lx%02lx\n", (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
