/* Prints the colour at the middle of an X window, or at a point given in the
   window's own coordinates, as "#rrggbb", as a person would see it on the
   screen. Given a rectangle in the window's coordinates instead, prints the
   lightest colour in it (where text is drawn on a dark ground).
   Usage: window_colour <window id> [<x> <y> [<width> <height>]]. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4 && argc != 6) {
    fprintf(stderr, "usage: window_colour <window id> [<x> <y> [<width> <height>]]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  int x = 0, y = 0;
  int atX = argc >= 4 ? atoi(argv[2]) : attributes.width / 2;
  int atY = argc >= 4 ? atoi(argv[3]) : attributes.height / 2;
  unsigned int width = argc == 6 ? (unsigned int)atoi(argv[4]) : 1;
  unsigned int height = argc == 6 ? (unsigned int)atoi(argv[5]) : 1;
  Window child;
  XTranslateCoordinates(display, window, attributes.root, atX, atY, &x, &y, &child);
  XImage* image = XGetImage(display, attributes.root, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return 1;
  unsigned long lightest = XGetPixel(image, 0, 0);
  unsigned long most = 0;
  for (unsigned int row = 0; row < height; row++) {
    for (unsigned int column = 0; column < width; column++) {
      unsigned long pixel = XGetPixel(image, (int)column, (int)row);
      unsigned long sum = ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
      if (sum > most) {
        most = sum;
        lightest = pixel;
      }
    }
  }
  printf("#%02lx%02lx%02lx\n", (lightest >> 16) & 0xff, (lightest >> 8) & 0xff, lightest & 0xff);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
