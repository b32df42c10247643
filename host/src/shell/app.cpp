/*
 * Builds and runs the GTK application that hosts the editor page in one WebKit view. run() makes
 * the run's bridge token, registers the command groups and passes every command line to
 * onCommandLine; the first one sets up the web context and the main window, and later ones go to
 * deliver() for the running page. The view's handlers keep the page in place: navigations go
 * through decideNavigation, reload and back are refused, and the context menu is trimmed. Closing
 * first asks the page, with a timer as a fallback, and a page process that ends is either reloaded
 * or, when PageRestarts says so, answered with a notice. App holds the state these handlers share.
 */
#include "shell/app.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdio>

#include "core/assets.h"
#include "core/closing.h"
#include "core/launch.h"
#include "core/title.h"
#include "core/url.h"
#include "shell/context_menu.h"

// The page assets compiled in by glib-compile-resources.
extern "C" void tavelune_page_register_resource(void);

namespace tavelune::shell {
namespace {

// Reads a compiled-in resource under TAVELUNE_RESOURCE_PREFIX as text. A missing resource gives an
// empty string, so bridgeSource would then inject an empty script. The bytes are copied into the
// string before the GBytes is released.
std::string resourceText(const char* name) {
  std::string path = std::string(TAVELUNE_RESOURCE_PREFIX) + "/" + name;
  GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) return {};
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data, size);
  g_bytes_unref(bytes);
  return text;
}

// Injects into the top frame only, at document start, so whatever the script sets exists before
// any of the page's own scripts run.
void addScript(WebKitUserContentManager* manager, const std::string& source) {
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

// Only an address that parseUrl accepts is handed on, and in its href form; anything it cannot
// parse is dropped without a word.
void openOutsideAddress(const std::string& address) {
  UrlResult parsed = parseUrl(address);
  if (parsed.url) openOutside(parsed.url->href());
}

// Only navigation and new-window decisions are judged here. Returning FALSE for the others, such
// as responses, leaves them to WebKit's default; returning TRUE means this handler has decided.
gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // Reloading or going back would throw away the editor's unsaved work.
  WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
  // These kinds are refused before the address is looked at, so even the app's own page cannot be
  // reloaded or left by going back.
  if (kind == WEBKIT_NAVIGATION_TYPE_RELOAD || kind == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD ||
      kind == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A request without a URI is judged as the empty address.
  std::string address = uri ? uri : "";
  Navigation verdict = decideNavigation(address);
  // A new-window request is always ignored, whatever the verdict; an Allow verdict here opens
  // nothing.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // No new window ever opens; outside links go to the person's own programs.
    if (verdict == Navigation::OpenOutside) openOutsideAddress(address);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // In the same view only Allow loads. OpenOutside keeps the page and hands the address on, and
  // any other verdict is simply ignored.
  if (verdict == Navigation::Allow) {
    webkit_policy_decision_use(decision);
  } else {
    if (verdict == Navigation::OpenOutside) openOutsideAddress(address);
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// No menu at all when no editing entry is left.
gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*, gpointer) {
  // Returning TRUE from "context-menu" suppresses the menu, so the negation shows the trimmed menu
  // only while it still has entries.
  return !keepEditingEntries(menu);
}

// What the window shows while the page loads: the editor's own background
// and text colours and one short line, so that the window is there at once
// and never blank. Its CSS is the editor's dark theme, the default.
GtkWidget* startCover() {
  // Each widget gets the provider on its own style context, because a provider added to a widget's
  // context styles that widget alone and not its children.
  GtkWidget* cover = gtk_event_box_new();
  gtk_widget_set_name(cover, "startCover");
  GtkWidget* line = gtk_label_new(kStartingLine);
  gtk_widget_set_name(line, "startingLine");
  gtk_container_add(GTK_CONTAINER(cover), line);
  std::string css = std::string("#startCover { background-color: ") + kEditorBackground +
                    "; } #startingLine { color: " + kEditorText + "; font-size: 15px; }";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  for (GtkWidget* widget : {cover, line})
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // Both style contexts hold the provider now, so the local reference is dropped.
  g_object_unref(provider);
  return cover;
}

// Carries the app and the closing round into GLib callbacks, so that a late timer or a late failed
// question can be told apart from the current close request by its round.
struct CloseTimer {
  App* app;
  std::uint32_t round;
};

// onCloseRequest fills in `round`; any answer but Ask means there is nothing to ask now. With no
// view the window closes at once. Otherwise two watchers start, a timeout and the script
// evaluation, and whichever one the closing state accepts for this round closes the window. A
// question that evaluates without error closes nothing here.
void askPageToClose(App& app) {
  std::uint32_t round = 0;
  Closing::Request request = app.states.closing.onCloseRequest(round);
  if (request != Closing::Request::Ask) return;
  if (!app.mainView) {
    closeMainWindow(app);
    return;
  }
  // This CloseTimer is freed by the source's destroy notify, whether the timeout fired or not.
  auto* timer = new CloseTimer{&app, round};
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, kCloseTimeoutMs,
      [](gpointer data) -> gboolean {
        auto* t = static_cast<CloseTimer*>(data);
        if (t->app->states.closing.timerExpired(t->round)) closeMainWindow(*t->app);
        return G_SOURCE_REMOVE;
      },
      timer, [](gpointer data) { delete static_cast<CloseTimer*>(data); });
  // The question script is built for this round only.
  std::string question = closeQuestion(round);
  webkit_web_view_evaluate_javascript(
      app.mainView, question.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* result, gpointer data) {
        auto* t = static_cast<CloseTimer*>(data);
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (value) g_object_unref(value);
        // Only a failed evaluation counts; the value the script returns is thrown away.
        if (error) {
          g_error_free(error);
          if (t->app->states.closing.questionFailed(t->round)) closeMainWindow(*t->app);
        }
        // The second CloseTimer belongs to this callback alone and is freed here.
        delete t;
      },
      new CloseTimer{&app, round});
}

// Returning FALSE lets GTK destroy the window, and TRUE keeps it while the page is asked.
// closeMainWindow releases the closing state before it closes, so its own close passes straight
// through here.
gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  App& app = *static_cast<App*>(data);
  endPipette(app);  // the page's questions must not open under the pipette
  // A dead page has nothing to ask: its work is in the automatic backup.
  if (app.restarts.dead()) app.states.closing.release();
  if (app.states.closing.released()) return FALSE;
  askPageToClose(app);
  return TRUE;
}

// g_get_monotonic_time counts microseconds and ignores changes to the wall clock; for example,
// 5,000,000 µs gives 5000 ms.
std::int64_t monotonicMs() {
  return g_get_monotonic_time() / 1000;
}

// Loads restartAddress(startPage) as a new navigation; a reload-type navigation would be ignored
// by onDecidePolicy.
void reloadEditor(App& app) {
  if (!app.mainView) return;
  std::string address = restartAddress(app.startPage);
  webkit_web_view_load_uri(app.mainView, address.c_str());
}

// Positive, so it cannot clash with GTK's predefined responses, which are all negative.
constexpr int kTryAgain = 1;

// The editor ended again soon after it was restarted: rather than loop, the
// person chooses between one more try and closing.
void showEndedAgain(App& app) {
  // At most one notice at a time; the destroy handler below clears endedNotice again.
  if (!app.mainWindow || app.endedNotice) return;
  // The start cover comes off, if raise() allows, so the notice is not shown over it.
  raiseCurtain(app);
  GtkWidget* notice = gtk_message_dialog_new(app.mainWindow, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "%s", kEndedAgainTitle);
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(notice), "%s",
      "The editor stopped twice within a minute, so Tavelune did not start it again on its own. Your latest work "
      "is kept in the automatic backup, and the next start offers to restore it.");
  gtk_window_set_title(GTK_WINDOW(notice), kEndedAgainTitle);
  gtk_dialog_add_buttons(GTK_DIALOG(notice), "_Try Again", kTryAgain, "_Close Tavelune", GTK_RESPONSE_CLOSE, nullptr);
  // Enter picks Close, not another restart.
  gtk_dialog_set_default_response(GTK_DIALOG(notice), GTK_RESPONSE_CLOSE);
  // Not modal: the main window's own close button must still close it.
  g_signal_connect(notice, "response", G_CALLBACK(+[](GtkDialog* dialog, int response, gpointer data) {
                     App& a = *static_cast<App*>(data);
                     // Destroying the dialog first clears endedNotice, so an end during the
                     // retried load can show a fresh notice.
                     gtk_widget_destroy(GTK_WIDGET(dialog));
                     if (response == kTryAgain) {
                       // The retry's time goes to PageRestarts, which judges later ends against
                       // it.
                       a.restarts.onRetry(monotonicMs());
                       reloadEditor(a);
                     } else {
                       closeMainWindow(a);
                     }
                   }),
                   &app);
  g_signal_connect(notice, "destroy",
                   G_CALLBACK(+[](GtkWidget*, gpointer data) { static_cast<App*>(data)->endedNotice = nullptr; }),
                   &app);
  app.endedNotice = notice;
  gtk_widget_show(notice);
}

// The editor page's process ended (it crashed, or the system ended it). The
// page is loaded again at once and offers what the automatic backup holds; a
// page that keeps ending is not loaded in a loop.
void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  App& app = *static_cast<App*>(data);
  if (app.states.closing.released() || !app.mainWindow) return;  // the program is closing
  endPipette(app);
  // A page that died while it was asked can never answer: let the window go.
  if (app.states.closing.pending()) {
    closeMainWindow(app);
    return;
  }
  // onEnded compares this end's time with earlier ones and answers either Reload or, for an end
  // too soon after a restart, the notice.
  if (app.restarts.onEnded(monotonicMs()) == PageRestarts::Action::Reload)
    reloadEditor(app);
  else
    showEndedAgain(app);
}

// Website data goes under dataFolder()/webview and the cache under the user cache folder. The
// context keeps the data manager, so the local reference is dropped. The app's scheme is
// registered as secure and CORS-enabled. app.context is set before registerScheme and
// prepareContext, which both take the App.
WebKitWebContext* makeContext(App& app) {
  std::string base = dataFolder();
  std::string storage = base + "/webview";
  std::string cache = std::string(g_get_user_cache_dir()) + "/" + TAVELUNE_APP_ID;
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", storage.c_str(),
                                                                   "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // One document, served from inside the program: the smallest memory cache
  // and no back-forward cache (going back is refused anyway).
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  app.context = context;
  registerScheme(app);
  if (app.prepareContext) app.prepareContext(app);
  return context;
}

// The scripts are added to the content manager before the view exists, and the view is guarded and
// watched before the start page loads last, so even the first load is filtered and scripted.
void createMainWindow(App& app) {
  GtkWidget* window = gtk_application_window_new(app.gtk);
  gtk_window_set_title(GTK_WINDOW(window), kProductTitle);
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  GdkGeometry geometry{};
  geometry.min_width = 960;
  geometry.min_height = 600;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &geometry, GDK_HINT_MIN_SIZE);
  // The default size is what un-maximizing returns to; the hints keep the window at least 960 by
  // 600.
  gtk_window_maximize(GTK_WINDOW(window));

  WebKitUserContentManager* scripts = webkit_user_content_manager_new();
  // Whether the pipette can work is decided now and published to the page as a global before any
  // page script runs.
  bool pipette = offerPipette(app);
  addScript(scripts, std::string("window.__TAVELUNE_PIPETTE__ = ") + (pipette ? "true" : "false") + ";");
  addScript(scripts, "window.__TAVELUNE_MAC__ = false;");
  addScript(scripts, bridgeSource(app));

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app.context, "user-content-manager",
                                            scripts, "is-controlled-by-automation", app.automation, nullptr));
  g_object_unref(scripts);
  guardWebView(app, view);
  choosePicturesWithHostDialog(app, view);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), &app);
  // The web view lies under the start cover until the page is ready.
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
  app.startCover = startCover();
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), app.startCover);
  gtk_container_add(GTK_CONTAINER(window), overlay);
  // Only the overlay's contents are shown here; setUp shows the window itself.
  gtk_widget_show_all(overlay);
  g_signal_connect(window, "delete-event", G_CALLBACK(onDeleteEvent), &app);
  // The destroy handler clears every pointer that other handlers check, so a late close timer,
  // question answer or process end finds no window and does nothing.
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     App& a = *static_cast<App*>(data);
                     endPipette(a);
                     a.windowLabels.erase(a.mainView);
                     a.mainWindow = nullptr;
                     a.mainView = nullptr;
                     a.startCover = nullptr;
                   }),
                   &app);
  app.mainWindow = GTK_WINDOW(window);
  app.mainView = view;
  // "main" is the label windowOf looks up for a request's window.
  app.windowLabels[view] = "main";
  // Until the page tells its own, the editor's default (dark) background: a
  // window shown before the first paint is never white.
  setWindowBackground(app, kEditorBackground);
  webkit_web_view_load_uri(view, app.startPage.c_str());
}

// The launch file is recorded before the window exists. The timeout raises the curtain after
// curtainDelayMs even if the page never reports ready; raiseCurtain does nothing once
// states.curtain.raise() refuses.
void setUp(App& app, const std::vector<std::string>& arguments, const std::optional<std::string>& workingFolder) {
  if (auto path = launchFileFromArguments(arguments, workingFolder)) app.states.incoming.setLaunch(*path);
  makeContext(app);
  createMainWindow(app);
  // Shown at once, under its start cover: the person sees the program start.
  gtk_widget_show(GTK_WIDGET(app.mainWindow));
  gtk_window_present(app.mainWindow);
  g_timeout_add(
      app.curtainDelayMs,
      [](gpointer data) -> gboolean {
        raiseCurtain(*static_cast<App*>(data));
        return G_SOURCE_REMOVE;
      },
      &app);
}

int onCommandLine(GApplication*, GApplicationCommandLine* line, gpointer data) {
  App& app = *static_cast<App*>(data);
  int argc = 0;
  gchar** argv = g_application_command_line_get_arguments(line, &argc);
  // argv[0], the program name, is skipped; with argc 0 the list is empty.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  g_strfreev(argv);
  std::optional<std::string> workingFolder;
  if (const gchar* cwd = g_application_command_line_get_cwd(line)) workingFolder = cwd;
  // With HANDLES_COMMAND_LINE a second launch's command line arrives here in the running instance;
  // `started` makes only the first one build the window.
  if (!app.started) {
    app.started = true;
    setUp(app, arguments, workingFolder);
  } else {
    deliver(app, arguments, workingFolder);
  }
  // This value is the exit status of the launch that sent the command line.
  return 0;
}

void focusMainWindow(App& app) {
  if (!app.mainWindow) return;
  // Deiconifying first brings a minimized window back before it is raised.
  gtk_window_deiconify(app.mainWindow);
  gtk_window_present(app.mainWindow);
}

}  // namespace

void raiseCurtain(App& app) {
  if (!app.states.curtain.raise()) return;
  if (app.startCover) gtk_widget_destroy(app.startCover);
  app.startCover = nullptr;
}

void setWindowBackground(App& app, const std::string& colour) {
  GdkRGBA rgba{};
  // The colour is ignored when it does not parse, when its alpha is below 1, or when there is no
  // window or view. For example "rgba(0,0,0,0.5)" is skipped and "#1e1f22" is used.
  if (!gdk_rgba_parse(&rgba, colour.c_str()) || rgba.alpha < 1.0 || !app.mainWindow || !app.mainView) return;
  webkit_web_view_set_background_color(app.mainView, &rgba);
  // The CSS gets the colour as gdk_rgba_to_string writes it, an rgb() form, never the page's own
  // text.
  gchar* text = gdk_rgba_to_string(&rgba);
  std::string css = std::string("window { background-color: ") + text + "; }";
  g_free(text);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(app.mainWindow)), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

// Only the first placeholder is replaced; without one the script is returned unchanged.
std::string bridgeSource(const App& app) {
  std::string source = resourceText("bridge.js");
  static const std::string placeholder = "%BRIDGE_TOKEN%";
  std::size_t at = source.find(placeholder);
  if (at != std::string::npos) source.replace(at, placeholder.size(), app.bridgeToken);
  return source;
}

void closeMainWindow(App& app) {
  // Releasing first lets the delete-event this close causes pass onDeleteEvent at once.
  app.states.closing.release();
  if (!app.mainWindow) return;
  // gtk_window_close acts only on a realized window, so an unrealized one is destroyed outright.
  if (gtk_widget_get_realized(GTK_WIDGET(app.mainWindow)))
    gtk_window_close(app.mainWindow);
  else
    gtk_widget_destroy(GTK_WIDGET(app.mainWindow));
}

// The window is raised even when no file came with the launch. The script passes no path, so the
// page is only told that something arrived; the path waits in states.incoming, and only if that
// accepted it.
void deliver(App& app, const std::vector<std::string>& arguments, const std::optional<std::string>& workingFolder) {
  focusMainWindow(app);
  auto path = launchFileFromArguments(arguments, workingFolder);
  if (!path) return;
  if (!app.states.incoming.deliver(*path)) return;
  focusMainWindow(app);
  if (app.mainView)
    webkit_web_view_evaluate_javascript(app.mainView, "window.__taveluneIncoming && window.__taveluneIncoming()", -1,
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

void guardWebView(App& app, WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), &app);
  g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), &app);
}

// A linear search over the labels; the window is the view's toplevel. An unknown label gives
// nullptr, so the dialog that asked opens without a parent.
GtkWindow* windowOf(App& app, const std::string& label) {
  for (auto& [view, name] : app.windowLabels)
    if (name == label) return GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
  return nullptr;
}

void openOutside(const std::string& uri) {
  // Asynchronous and without a callback, so a failure to launch is not reported.
  g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, nullptr, nullptr);
}

std::string dataFolder() {
  return std::string(g_get_user_data_dir()) + "/" + TAVELUNE_APP_ID;
}

// readlink writes no terminating NUL, so the length comes from n, and the buffer keeps one byte
// spare. A failed read gives ".". "/usr/bin/tavelune" gives "/usr/bin", and "/tavelune" gives "/".
std::string programFolder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, n);
  std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

int run(App& app, int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "Tavelune could not start: cannot open the display.\n");
    return 1;
  }
  tavelune_page_register_resource();
  // The token is made only when App does not already carry one.
  if (app.bridgeToken.empty()) {
    unsigned char bytes[16];
    // With flags 0 getrandom waits until the kernel's pool is ready; a short read or an error
    // stops the start rather than leaving a weak token.
    if (getrandom(bytes, sizeof bytes, 0) != sizeof bytes) {
      std::fprintf(stderr, "Tavelune could not start: no random numbers.\n");
      return 1;
    }
    // Each byte becomes two lowercase hex digits, high half first: byte 0xa7 gives "a7", and 16
    // bytes give 32 characters.
    for (unsigned char b : bytes) {
      static const char digits[] = "0123456789abcdef";
      app.bridgeToken += digits[b >> 4];
      app.bridgeToken += digits[b & 15];
    }
  }
  // The command groups are added before the application runs, so the table is complete before any
  // page can call it.
  app.gtk = gtk_application_new(TAVELUNE_APP_ID, G_APPLICATION_HANDLES_COMMAND_LINE);
  addWindowCommands(app);
  addFileCommands(app);
  addPipetteCommands(app);
  addPublishCommands(app);
  g_signal_connect(app.gtk, "command-line", G_CALLBACK(onCommandLine), &app);
  int status = g_application_run(G_APPLICATION(app.gtk), argc, argv);
  g_object_unref(app.gtk);
  return status;
}

}  // namespace tavelune::shell
