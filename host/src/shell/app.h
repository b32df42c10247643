// The assembled application: GTK application, process-wide states, command
// table and the main window.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/commands.h"
#include "core/restarts.h"
#include "core/states.h"
#include "publish/publisher.h"
#include "shell/screen.h"

namespace tavelune::shell {

struct App {
  GtkApplication* gtk = nullptr;
  States states;
  CommandTable commands;
  WebKitWebContext* context = nullptr;
  GtkWindow* mainWindow = nullptr;
  WebKitWebView* mainView = nullptr;
  std::map<WebKitWebView*, std::string> windowLabels;     // web view -> window label
  bool started = false;                                   // the first command line has set up the main window
  ScreenAccess screenAccess = ScreenAccess::Unavailable;  // how the pipette sees the screen
  bool mayReadScreen = true;                              // false leaves the pipette only the portal (test build)
  std::string startPage = kStartPage;
  // A secret of this run that only the bridge script knows: commands answer
  // only the bridge of the app's own top-level pages, never a frame's script.
  std::string bridgeToken;
  int curtainDelayMs = 5000;
  // The editor page's process ending and the page being loaded again.
  PageRestarts restarts;
  GtkWidget* endedNotice = nullptr;  // "The editor stopped again", while shown
  GtkWidget* startCover = nullptr;   // the "Starting…" cover over the web view, until the page is ready
  // Set only by the test build, to let WebKitWebDriver drive the page.
  bool automation = false;
  void (*prepareContext)(App&) = nullptr;
  // The site files the page handed over for publishing, and the publish itself.
  std::vector<SiteFile> publishFiles;
  publish::Publisher publisher;
  std::uint64_t publishPace = 0;  // set only by the test build: uploads slow enough to interrupt
  std::string dialogReport;       // set only by the test build: a file that each shown file dialog is described in
};

int run(App& app, int argc, char** argv);

// The bridge script with this run's token, for a window's top document.
std::string bridgeSource(const App& app);
inline constexpr const char* kBridgeTokenHeader = "x-tavelune-bridge";
// The editor's background and text in its default theme.
inline constexpr const char* kEditorBackground = "#1e1f22";
inline constexpr const char* kEditorText = "#e6e6e6";
// The line the window shows while the editor's page loads.
inline constexpr const char* kStartingLine = "Starting…";

// Window operations used by commands and handlers (main thread only).
// Takes the start cover off the window once the page is ready (or has taken too long).
void raiseCurtain(App& app);
// Paints the main window and its web view in the page's background colour
// (any CSS colour); an unreadable or see-through colour is ignored.
void setWindowBackground(App& app, const std::string& colour);
void closeMainWindow(App& app);
void deliver(App& app, const std::vector<std::string>& arguments, const std::optional<std::string>& workingFolder);
GtkWindow* windowOf(App& app, const std::string& label);
// Lets `view` load only the app's own pages (outside links go to the person's
// programs) and keeps navigation entries out of its context menu.
void guardWebView(App& app, WebKitWebView* view);
// Gives the view's picture fields the host's picture chooser.
void choosePicturesWithHostDialog(App& app, WebKitWebView* view);
// Decides how the pipette sees the screen; true when it can.
bool offerPipette(App& app);
// Ends an open pick with no colour.
void endPipette(App& app);

// Shows the host's open dialog titled `title` for one file, starting in
// `folder` (the home folder when it is empty or missing); `done` gets the
// chosen path, or nothing when the person cancelled.
void chooseFile(App& app, const Request& request, const char* title, const std::string& folder,
                std::function<void(std::optional<std::string>)> done);
// Hands an address or file to the person's default program without waiting.
void openOutside(const std::string& uri);
// Per-user application data folder (may not exist yet).
std::string dataFolder();
// Folder of the running executable.
std::string programFolder();

// Command groups; each adds its commands to the table.
void addWindowCommands(App& app);
void addFileCommands(App& app);
void addPipetteCommands(App& app);
void addPublishCommands(App& app);

// Serves the page assets and the command bridge on the app's own scheme.
void registerScheme(App& app);

}  // namespace tavelune::shell
