/* Prints the colour at the middle of an X window, or at a point given in the
   window's own coordinates, as "#rrggbb", as a person would see it on the
   screen. Usage: window_colour <window id> [<x> <y>]. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    fprintf(stderr, "usage: window_colour <window id> [<x> <y>]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  int x = 0, y = 0;
  int atX = argc == 4 ? atoi(argv[2]) : attributes.width / 2;
  int atY = argc == 4 ? atoi(argv[3]) : attributes.height / 2;
  Window child;
  XTranslateCoordinates(display, window, attributes.root, atX, atY, &x, &y, &child);
  XImage* image = XGetImage(display, attributes.root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 1;
  unsigned long pixel = XGetPixel(image, 0, 0);
  printf("#%02lx%02lx%02lx\n", (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
