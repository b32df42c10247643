/*
 * Lets the pipette see the screen in one of two ways: by copying one monitor's pixels from the X
 * root window, or by asking the desktop portal over D-Bus to let the person pick a colour.
 * findScreenAccess chooses the way, captureMonitor serves reading, and portalPickColour serves the
 * portal. A portal request is a shared PortalRequest. The withdraw function returned to the
 * caller, each pending call and the Response subscription each hold it. Its done callback is
 * emptied the first time it is answered or withdrawn, so the callback runs at most once.
 */
#include "shell/screen.h"

#include <gdk/gdkx.h>

#include <cstdlib>
#include <memory>

namespace tavelune::shell {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kScreenshot = "org.freedesktop.portal.Screenshot";
constexpr const char* kPortalRequest = "org.freedesktop.portal.Request";
constexpr const char* kUnreadable = "The screen could not be read.";

// PickColor came with version 2 of the portal's screenshot interface.
bool portalOffersPickColour() {
  // With no error out-parameter, a missing session bus simply means no portal.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  // Reads the Screenshot interface's version property through the standard Properties interface,
  // waiting up to 3000 ms on the calling thread. Any failure, such as no portal or no such
  // interface, gives a null reply and so false.
  GVariant* reply = g_dbus_connection_call_sync(bus, kPortalName, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
                                                g_variant_new("(ss)", kScreenshot, "version"), G_VARIANT_TYPE("(v)"),
                                                G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
  g_object_unref(bus);
  if (!reply) return false;
  GVariant* version = nullptr;
  g_variant_get(reply, "(v)", &version);
  // The value must be a uint32 of at least 2: version 1 gives false, and so does a value of
  // another type.
  bool offered = g_variant_is_of_type(version, G_VARIANT_TYPE_UINT32) && g_variant_get_uint32(version) >= 2;
  g_variant_unref(version);
  g_variant_unref(reply);
  return offered;
}

// One PickColor request, from the call until its Response signal or withdrawal.
struct PortalRequest {
  // Holds its own reference, which the destructor drops.
  GDBusConnection* bus = nullptr;
  std::string handle;  // the request's object path
  // Zero means no subscription is active.
  guint subscription = 0;
  std::function<void(PortalAnswer)> done;  // emptied once answered or withdrawn

  // Takes the callback out before anything else, so a later Response or error finds done empty and
  // does nothing.
  void answer(PortalAnswer result) {
    auto callback = std::exchange(done, nullptr);
    stopListening();
    if (callback) callback(std::move(result));
  }
  // std::exchange zeroes the id, so a second call does nothing.
  void stopListening() {
    if (subscription) g_dbus_connection_signal_unsubscribe(bus, std::exchange(subscription, 0));
  }
  ~PortalRequest() {
    stopListening();
    if (bus) g_object_unref(bus);
  }
};
using PortalRef = std::shared_ptr<PortalRequest>;

// The request is copied out of the subscription's data first, so it stays alive for the whole
// handler even when answer ends that subscription.
void onResponse(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                gpointer data) {
  PortalRef request = *static_cast<PortalRef*>(data);
  guint32 code = 2;
  GVariant* results = nullptr;
  // The code starts at 2, so a reply that sets nothing counts as a failure. The @a{sv} form
  // returns a reference to results, which is released after the lookup.
  g_variant_get(parameters, "(u@a{sv})", &code, &results);
  PortalAnswer answer;
  double red = 0, green = 0, blue = 0;
  // Code 0 with no "color" entry of type (ddd) falls through to an error. Code 1 leaves both
  // colour and error empty.
  if (code == 0 && g_variant_lookup(results, "color", "(ddd)", &red, &green, &blue))
    answer.colour = hexColourFromFractions(red, green, blue);
  else if (code != 1)  // 1: the person cancelled
    answer.error = kUnreadable;
  g_variant_unref(results);
  request->answer(std::move(answer));
}

// Replaces any earlier subscription. The heap copy of the PortalRef is deleted by the destroy
// notify once the subscription ends. The match is on sender, interface, member and path, so only
// this request's Response arrives.
void listen(const PortalRef& request, const std::string& handle) {
  request->stopListening();
  request->handle = handle;
  request->subscription = g_dbus_connection_signal_subscribe(
      request->bus, kPortalName, kPortalRequest, "Response", handle.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      onResponse, new PortalRef(request), [](gpointer data) { delete static_cast<PortalRef*>(data); });
}

void onPickColourCalled(GObject* bus, GAsyncResult* result, gpointer data) {
  // Takes ownership of the PortalRef passed as call data, so it is freed on every return path.
  std::unique_ptr<PortalRef> request(static_cast<PortalRef*>(data));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  if (!reply) {
    std::string text = std::string("The screen could not be read: ") + error->message;
    g_error_free(error);
    (*request)->answer({std::nullopt, text});
    return;
  }
  const char* handle = nullptr;
  // The &o form borrows the path from reply, so the comparison below must run before reply is
  // released.
  g_variant_get(reply, "(&o)", &handle);
  // Older portals name the request object themselves.
  if ((*request)->done && (*request)->handle != handle) listen(*request, handle);
  g_variant_unref(reply);
}

}  // namespace

// With mayRead on a plain X11 session, the screen is read and the portal is never asked. Under
// XWayland (WAYLAND_DISPLAY set), the portal comes first and reading is the fallback. With mayRead
// false, or on a non-X display, only Portal or Unavailable can result.
ScreenAccess findScreenAccess(GdkDisplay* display, bool mayRead) {
  bool x11 = display && GDK_IS_X11_DISPLAY(display);
  // Through XWayland the root window shows only the X programs, so a Wayland
  // session asks its portal first.
  bool waylandSession = std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (mayRead && x11 && !waylandSession) return ScreenAccess::Read;
  if (portalOffersPickColour()) return ScreenAccess::Portal;
  if (mayRead && x11) return ScreenAccess::Read;
  return ScreenAccess::Unavailable;
}

// Only an X11 display can be read; any other display returns the fixed error text.
std::variant<Picture, std::string> captureMonitor(GdkMonitor* monitor) {
  GdkDisplay* display = gdk_monitor_get_display(monitor);
  if (!GDK_IS_X11_DISPLAY(display)) return kUnreadable;
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  // For example, a 1920×1080 monitor at scale 2 gives a 3840×2160 surface.
  int scale = gdk_monitor_get_scale_factor(monitor);
  GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
  // A zero-sized monitor or a missing root window is reported as unreadable.
  if (!root || area.width <= 0 || area.height <= 0) return kUnreadable;

  // Root window coordinates are logical pixels; the copy is made in device pixels.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.width * scale, area.height * scale);
  // The device scale lets drawing use logical coordinates while filling every device pixel.
  cairo_surface_set_device_scale(copy, scale, scale);
  cairo_t* cr = cairo_create(copy);
  // X errors raised while the root window is painted are caught here and returned as a code by the
  // matching pop.
  gdk_x11_display_error_trap_push(display);
  // The offset puts the monitor's top-left corner at the surface origin. A monitor at x=1920
  // shifts the root window 1920 logical pixels to the left.
  gdk_cairo_set_source_window(cr, root, -area.x, -area.y);
  // SOURCE copies the pixels outright instead of blending them onto the new surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  // Flushing finishes any pending drawing before the pixel data is read.
  cairo_surface_flush(copy);
  int failure = gdk_x11_display_error_trap_pop(display);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);

  // Stays the fixed error text when neither X nor the context reported a failure but the surface
  // itself is in an error state.
  std::variant<Picture, std::string> result = kUnreadable;
  if (failure) {
    char text[256] = "";
    // Turns the trapped X error code into readable text, cut to fit the 256-byte buffer.
    XGetErrorText(GDK_DISPLAY_XDISPLAY(display), failure, text, sizeof text);
    result = std::string("The screen could not be read: ") + text;
  } else if (status != CAIRO_STATUS_SUCCESS) {
    result = std::string("The screen could not be read: ") + cairo_status_to_string(status);
  } else if (cairo_surface_status(copy) == CAIRO_STATUS_SUCCESS) {
    Picture picture;
    // Taken from the surface, so the width and height are in device pixels, not the monitor's
    // logical size.
    picture.width = std::uint32_t(cairo_image_surface_get_width(copy));
    picture.height = std::uint32_t(cairo_image_surface_get_height(copy));
    picture.scale = scale;
    // The stride is passed because Cairo may pad each row beyond width × 4 bytes.
    picture.packed = packPixels(cairo_image_surface_get_data(copy), picture.width, picture.height,
                                std::size_t(cairo_image_surface_get_stride(copy)));
    result = std::move(picture);
  }
  cairo_surface_destroy(copy);
  return result;
}

// done may run before this function returns (see the bus failure below); otherwise it runs from a
// D-Bus callback.
std::function<void()> portalPickColour(std::function<void(PortalAnswer)> done) {
  auto request = std::make_shared<PortalRequest>();
  request->done = std::move(done);
  GError* error = nullptr;
  request->bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!request->bus) {
    std::string text = std::string("The screen could not be read: ") + error->message;
    g_error_free(error);
    // Answers at once, so done has already run when the no-op withdraw function is returned.
    request->answer({std::nullopt, text});
    return [] {};
  }
  // The portal names the request object after our bus name and this token, so
  // its answer can be awaited before the call returns.
  static unsigned counter = 0;
  // The counter makes each call's token distinct: tavelune1, then tavelune2, and so on.
  std::string token = "tavelune" + std::to_string(++counter);
  // A unique name such as ":1.42" loses its leading colon and has its dots replaced, giving
  // "1_42". The predicted path is then …/request/1_42/tavelune1.
  std::string sender = g_dbus_connection_get_unique_name(request->bus) + 1;
  for (char& c : sender)
    if (c == '.') c = '_';
  // Subscribing before the call means a Response that arrives ahead of the method reply is not
  // lost.
  listen(request, "/org/freedesktop/portal/desktop/request/" + sender + "/" + token);

  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  // The empty string gives no parent window, and G_MAXINT disables the call's timeout because the
  // person may take any time to pick.
  g_dbus_connection_call(request->bus, kPortalName, kPortalPath, kScreenshot, "PickColor",
                         g_variant_new("(sa{sv})", "", &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE,
                         G_MAXINT, nullptr, onPickColourCalled, new PortalRef(request));
  // Does nothing once the request is answered or withdrawn. Otherwise it empties done so nothing
  // fires, drops the subscription and asks the portal to close the request at its current handle.
  // A method reply that arrives later finds done empty and does not subscribe again.
  return [request] {
    if (!request->done) return;
    request->done = nullptr;
    request->stopListening();
    g_dbus_connection_call(request->bus, kPortalName, request->handle.c_str(), kPortalRequest, "Close", nullptr,
                           nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
  };
}

}  // namespace tavelune::shell
