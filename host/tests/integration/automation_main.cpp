// The test build of the host: the same program, with WebKit's automation
// allowed so that WebKitWebDriver can drive the main window's page. Never
// installed; the shipped executable is built from host/src/main.cpp alone.
// Tests may also give it another start page and curtain delay, so that a page
// that never reports ready can be observed, and the bridge's token.
#include <cstdlib>

#include "shell/app.h"

namespace {

void allowAutomation(tavelune::shell::App& app) {
  webkit_web_context_set_automation_allowed(app.context, TRUE);
  g_signal_connect(app.context, "automation-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
                     WebKitApplicationInfo* info = webkit_application_info_new();
                     webkit_application_info_set_name(info, "Tavelune");
                     webkit_automation_session_set_application_info(session, info);
                     webkit_application_info_unref(info);
                     g_signal_connect(session, "create-web-view",
                                      G_CALLBACK(+[](WebKitAutomationSession*, gpointer d) -> WebKitWebView* {
                                        return static_cast<tavelune::shell::App*>(d)->mainView;
                                      }),
                                      data);
                   }),
                   &app);
}

}  // namespace

int main(int argc, char** argv) {
  tavelune::shell::App app;
  app.automation = true;
  app.prepareContext = allowAutomation;
  if (const char* page = std::getenv("TAVELUNE_TEST_START_PAGE")) app.startPage = page;
  if (const char* delay = std::getenv("TAVELUNE_TEST_CURTAIN_MS")) app.curtainDelayMs = std::atoi(delay);
  // Lets a test call commands as the bridge does, to check the host's own refusals.
  if (const char* token = std::getenv("TAVELUNE_TEST_BRIDGE_TOKEN")) app.bridgeToken = token;
  // Leaves the pipette only the desktop portal, as on a display no program may read.
  if (std::getenv("TAVELUNE_TEST_NO_SCREEN_READ")) app.mayReadScreen = false;
  // Slows publishing uploads to this many bytes a second, so a test can cut one short.
  if (const char* pace = std::getenv("TAVELUNE_TEST_PUBLISH_PACE")) app.publishPace = std::strtoull(pace, nullptr, 10);
  // A web view that no driver controls gets the page's file choosers itself
  // (a driven one leaves them to the driver), as the shipped program does.
  if (std::getenv("TAVELUNE_TEST_UNDRIVEN")) app.automation = false;
  // Describes each file dialog the host shows (title, folder, filters) in this file.
  if (const char* report = std::getenv("TAVELUNE_TEST_DIALOG_REPORT")) app.dialogReport = report;
  return tavelune::shell::run(app, argc, argv);
}
