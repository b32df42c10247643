// The screen pipette on this desktop: pick_screen_colour captures the editor's
// monitor and covers it with the borderless pipette window showing
// "picker.html", or hands the pick to the desktop portal; picker_shown shows
// that window once its page has drawn the picture.
#include <memory>
#include <utility>

#include "shell/app.h"
#include "shell/screen.h"

namespace tavelune::shell {
namespace {

// One pick, from the request until its answer has gone back to the page.
struct Pick {
  App* app = nullptr;
  Respond respond;
  Pipette::Ticket ticket = 0;
  GtkWidget* window = nullptr;  // the pipette window while it exists
  WebKitWebView* view = nullptr;
  bool focused = false;            // the pipette window has had the keyboard
  std::function<void()> withdraw;  // withdraws a request to the portal
};
using PickRef = std::shared_ptr<Pick>;

Pick& pickOf(gpointer data) {
  return **static_cast<PickRef*>(data);
}

void connect(gpointer instance, const char* signal, GCallback handler, const PickRef& pick) {
  g_signal_connect_data(
      instance, signal, handler, new PickRef(pick),
      [](gpointer data, GClosure*) { delete static_cast<PickRef*>(data); }, GConnectFlags(0));
}

// The end of a pick, once it has been answered: runs from the main loop, never
// inside a command of the pipette window that is about to go.
void endPick(Pick& pick, std::optional<std::string> colour) {
  App& app = *pick.app;
  app.states.pipette.clearPicture();
  if (auto withdraw = std::exchange(pick.withdraw, nullptr)) withdraw();
  if (pick.window) gtk_widget_destroy(pick.window);  // its destroy handler finds the pick already answered
  if (app.mainWindow && app.states.curtain.shown()) gtk_window_present(app.mainWindow);
  pick.respond(colour ? Reply::json(*colour) : Reply::null());
}

void answerLater(const PickRef& pick, std::optional<std::string> colour) {
  struct Ending {
    PickRef pick;
    std::optional<std::string> colour;
  };
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* ending = static_cast<Ending*>(data);
        endPick(*ending->pick, std::move(ending->colour));
        return G_SOURCE_REMOVE;
      },
      new Ending{pick, std::move(colour)}, [](gpointer data) { delete static_cast<Ending*>(data); });
}

// The monitor the editor window is on, else the primary one, else the first.
GdkMonitor* editorMonitor(App& app) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return nullptr;
  GdkWindow* window = app.mainWindow ? gtk_widget_get_window(GTK_WIDGET(app.mainWindow)) : nullptr;
  if (window)
    if (GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, window)) return monitor;
  if (GdkMonitor* primary = gdk_display_get_primary_monitor(display)) return primary;
  return gdk_display_get_monitor(display, 0);
}

void cancelPick(Pick& pick) {
  pick.app->states.pipette.finish(pick.ticket, std::nullopt);
}

void closeLater(const PickRef& pick) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        Pick& pick = **static_cast<PickRef*>(data);
        if (pick.window) gtk_widget_destroy(pick.window);
        return G_SOURCE_REMOVE;
      },
      new PickRef(pick), [](gpointer data) { delete static_cast<PickRef*>(data); });
}

// The borderless pipette window over the whole monitor, hidden until its page
// has drawn the picture (picker_shown).
void openPickerWindow(const PickRef& pick, const GdkRectangle& area) {
  App& app = *pick->app;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Tavelune pipette");
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
  gtk_window_set_skip_pager_hint(GTK_WINDOW(window), TRUE);
  gtk_window_move(GTK_WINDOW(window), area.x, area.y);

  // A flat picture and a small magnifier need no graphics card; drawing
  // without it starts sooner and works on displays without one.
  WebKitSettings* settings =
      webkit_settings_new_with_settings("hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER,
                                        "enable-accelerated-2d-canvas", FALSE, nullptr);
  // The pipette page calls its commands itself, with this run's bridge token.
  WebKitUserContentManager* scripts = webkit_user_content_manager_new();
  std::string token = "window.__taveluneBridgeToken = " + Json(app.bridgeToken).dump() + ";";
  WebKitUserScript* script = webkit_user_script_new(token.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(scripts, script);
  webkit_user_script_unref(script);
  // In the editor's web process: no new process to start while the person waits.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", app.mainView, "settings", settings,
                                            "user-content-manager", scripts, nullptr));
  g_object_unref(settings);
  g_object_unref(scripts);
  guardWebView(app, view);
  gtk_drag_dest_unset(GTK_WIDGET(view));  // a drop must not load a file into the pipette
  gtk_widget_set_size_request(GTK_WIDGET(view), area.width, area.height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show(GTK_WIDGET(view));
  pick->window = window;
  pick->view = view;
  app.windowLabels[view] = "picker";

  // Every way the window goes ends the pick with no colour.
  connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
            Pick& pick = pickOf(data);
            pick.app->windowLabels.erase(pick.view);
            pick.window = nullptr;
            pick.view = nullptr;
            cancelPick(pick);
          }),
          pick);
  // A page that dies or cannot load would leave an invisible pick behind. The
  // window goes once WebKit has finished telling of it.
  connect(view, "web-process-terminated",
          G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
            closeLater(*static_cast<PickRef*>(data));
          }),
          pick);
  connect(view, "load-failed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char*, GError*, gpointer data) {
            closeLater(*static_cast<PickRef*>(data));
            return TRUE;
          }),
          pick);
  // A click on another monitor or a switch to another window takes the
  // keyboard away: that cancels, like a click outside the picture.
  connect(window, "focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
            pickOf(data).focused = true;
            return FALSE;
          }),
          pick);
  connect(window, "focus-out-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
            Pick& pick = pickOf(data);
            if (pick.focused) cancelPick(pick);
            return FALSE;
          }),
          pick);
  webkit_web_view_load_uri(view, (std::string(kAppOrigin) + "/picker.html").c_str());
}

void pickScreenColour(App& app, const Request& request, Respond respond) {
  if (request.window != "main") return respond(Reply::reject("Only Tavelune's own window may ask."));
  Pipette& pipette = app.states.pipette;
  auto pick = std::make_shared<Pick>();
  pick->app = &app;
  pick->respond = respond;
  pick->ticket = pipette.begin([pick](std::optional<std::string> colour) { answerLater(pick, std::move(colour)); });
  if (!pick->ticket) return respond(Reply::reject("The pipette is already open."));
  auto refuse = [&](const std::string& text) {
    pipette.abandon(pick->ticket);
    respond(Reply::reject(text));
  };

  if (app.screenAccess == ScreenAccess::Portal) {
    pick->withdraw = portalPickColour([pick](PortalAnswer answer) {
      Pipette& pipette = pick->app->states.pipette;
      if (!answer.error)
        pipette.finish(pick->ticket, answer.colour);
      else if (pipette.abandon(pick->ticket))
        pick->respond(Reply::reject(*answer.error));
    });
    return;
  }
  if (app.screenAccess != ScreenAccess::Read) return refuse("The screen could not be read.");
  GdkMonitor* monitor = editorMonitor(app);
  if (!monitor) return refuse("No screen found.");
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  // The hidden window's page loads in the web process while the monitor is read here.
  openPickerWindow(pick, area);
  auto captured = captureMonitor(monitor);
  if (auto* error = std::get_if<std::string>(&captured)) {
    refuse(*error);
    if (pick->window) gtk_widget_destroy(pick->window);  // never shown; its pick is already refused
    return;
  }
  pipette.setPicture(std::move(std::get<Picture>(captured)));
}

}  // namespace

bool offerPipette(App& app) {
  app.screenAccess = findScreenAccess(gdk_display_get_default(), app.mayReadScreen);
  return app.screenAccess != ScreenAccess::Unavailable;
}

void endPipette(App& app) {
  app.states.pipette.finish(std::nullopt);
}

void addPipetteCommands(App& app) {
  addPickerCommands(app.commands, app.states.pipette);
  app.commands.add("pick_screen_colour",
                   [&app](const Request& r, Respond respond) { pickScreenColour(app, r, std::move(respond)); });
  app.commands.addQuick("picker_shown", [&app](const Request& r) {
    if (r.window == "picker")
      if (GtkWindow* window = windowOf(app, "picker")) {
        gtk_widget_show(GTK_WIDGET(window));
        gtk_window_present(window);
        // Keys go to the page, not to the window's own focus moving.
        if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(window))) gtk_widget_grab_focus(view);
      }
    return Reply::null();
  });
}

}  // namespace tavelune::shell
