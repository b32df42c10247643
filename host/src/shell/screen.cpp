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
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  GVariant* reply = g_dbus_connection_call_sync(bus, kPortalName, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
                                                g_variant_new("(ss)", kScreenshot, "version"), G_VARIANT_TYPE("(v)"),
                                                G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
  g_object_unref(bus);
  if (!reply) return false;
  GVariant* version = nullptr;
  g_variant_get(reply, "(v)", &version);
  bool offered = g_variant_is_of_type(version, G_VARIANT_TYPE_UINT32) && g_variant_get_uint32(version) >= 2;
  g_variant_unref(version);
  g_variant_unref(reply);
  return offered;
}

// One PickColor request, from the call until its Response signal or withdrawal.
struct PortalRequest {
  GDBusConnection* bus = nullptr;
  std::string handle;  // the request's object path
  guint subscription = 0;
  std::function<void(PortalAnswer)> done;  // emptied once answered or withdrawn

  void answer(PortalAnswer result) {
    auto callback = std::exchange(done, nullptr);
    stopListening();
    if (callback) callback(std::move(result));
  }
  void stopListening() {
    if (subscription) g_dbus_connection_signal_unsubscribe(bus, std::exchange(subscription, 0));
  }
  ~PortalRequest() {
    stopListening();
    if (bus) g_object_unref(bus);
  }
};
using PortalRef = std::shared_ptr<PortalRequest>;

void onResponse(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                gpointer data) {
  PortalRef request = *static_cast<PortalRef*>(data);
  guint32 code = 2;
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &code, &results);
  PortalAnswer answer;
  double red = 0, green = 0, blue = 0;
  if (code == 0 && g_variant_lookup(results, "color", "(ddd)", &red, &green, &blue))
    answer.colour = hexColourFromFractions(red, green, blue);
  else if (code != 1)  // 1: the person cancelled
    answer.error = kUnreadable;
  g_variant_unref(results);
  request->answer(std::move(answer));
}

void listen(const PortalRef& request, const std::string& handle) {
  request->stopListening();
  request->handle = handle;
  request->subscription = g_dbus_connection_signal_subscribe(
      request->bus, kPortalName, kPortalRequest, "Response", handle.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
      onResponse, new PortalRef(request), [](gpointer data) { delete static_cast<PortalRef*>(data); });
}

void onPickColourCalled(GObject* bus, GAsyncResult* result, gpointer data) {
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
  g_variant_get(reply, "(&o)", &handle);
  // Older portals name the request object themselves.
  if ((*request)->done && (*request)->handle != handle) listen(*request, handle);
  g_variant_unref(reply);
}

}  // namespace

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

std::variant<Picture, std::string> captureMonitor(GdkMonitor* monitor) {
  GdkDisplay* display = gdk_monitor_get_display(monitor);
  if (!GDK_IS_X11_DISPLAY(display)) return kUnreadable;
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  int scale = gdk_monitor_get_scale_factor(monitor);
  GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
  if (!root || area.width <= 0 || area.height <= 0) return kUnreadable;

  gdk_x11_display_error_trap_push(display);
  // Root window coordinates are logical pixels; the pixbuf comes back in device pixels.
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, area.x, area.y, area.width, area.height);
  int failure = gdk_x11_display_error_trap_pop(display);
  if (failure) {
    if (pixbuf) g_object_unref(pixbuf);
    char text[256] = "";
    XGetErrorText(GDK_DISPLAY_XDISPLAY(display), failure, text, sizeof text);
    return std::string("The screen could not be read: ") + text;
  }
  if (!pixbuf) return kUnreadable;

  Picture picture;
  picture.width = std::uint32_t(gdk_pixbuf_get_width(pixbuf));
  picture.height = std::uint32_t(gdk_pixbuf_get_height(pixbuf));
  picture.scale = scale;
  bool whole =
      picture.width == std::uint32_t(area.width * scale) && picture.height == std::uint32_t(area.height * scale);
  if (whole && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8)
    picture.pixels = packRgba(gdk_pixbuf_read_pixels(pixbuf), picture.width, picture.height,
                              std::size_t(gdk_pixbuf_get_rowstride(pixbuf)), gdk_pixbuf_get_n_channels(pixbuf));
  g_object_unref(pixbuf);
  if (picture.pixels.empty()) return kUnreadable;
  return picture;
}

std::function<void()> portalPickColour(std::function<void(PortalAnswer)> done) {
  auto request = std::make_shared<PortalRequest>();
  request->done = std::move(done);
  GError* error = nullptr;
  request->bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!request->bus) {
    std::string text = std::string("The screen could not be read: ") + error->message;
    g_error_free(error);
    request->answer({std::nullopt, text});
    return [] {};
  }
  // The portal names the request object after our bus name and this token, so
  // its answer can be awaited before the call returns.
  static unsigned counter = 0;
  std::string token = "tavelune" + std::to_string(++counter);
  std::string sender = g_dbus_connection_get_unique_name(request->bus) + 1;
  for (char& c : sender)
    if (c == '.') c = '_';
  listen(request, "/org/freedesktop/portal/desktop/request/" + sender + "/" + token);

  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_dbus_connection_call(request->bus, kPortalName, kPortalPath, kScreenshot, "PickColor",
                         g_variant_new("(sa{sv})", "", &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE,
                         G_MAXINT, nullptr, onPickColourCalled, new PortalRef(request));
  return [request] {
    if (!request->done) return;
    request->done = nullptr;
    request->stopListening();
    g_dbus_connection_call(request->bus, kPortalName, request->handle.c_str(), kPortalRequest, "Close", nullptr,
                           nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
  };
}

}  // namespace tavelune::shell
