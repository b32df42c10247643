// Seeing the screen for the pipette: reading a monitor directly where the
// display allows it (X11), or the desktop portal's own colour picker where no
// program may read the screen (Wayland).
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "core/pipette.h"

namespace tavelune::shell {

enum class ScreenAccess { Unavailable, Read, Portal };

// How the pipette can see this display's screen. `mayRead` false leaves only
// the portal (the test build uses it to try the portal on an X display).
ScreenAccess findScreenAccess(GdkDisplay* display, bool mayRead);

// The monitor's picture in device pixels, or the reason it could not be read.
std::variant<Picture, std::string> captureMonitor(GdkMonitor* monitor);

// The portal's answer: a colour, nothing when the person cancelled, or an error text.
struct PortalAnswer {
  std::optional<std::string> colour;
  std::optional<std::string> error;
};
// Asks the portal to let the person pick a colour; `done` runs once, on the
// main thread. Returns a function that withdraws the request (after which
// `done` never runs).
std::function<void()> portalPickColour(std::function<void(PortalAnswer)> done);

}  // namespace tavelune::shell
