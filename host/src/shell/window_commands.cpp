// The close handshake's commands and the small window commands.
#include "core/text.h"
#include "core/title.h"
#include "core/url.h"
#include "shell/app.h"

namespace tavelune::shell {

void addWindowCommands(App& app) {
  CommandTable& table = app.commands;

  table.addQuick("close_heard", [&app](const Request& r) {
    app.states.closing.onHeard(roundArg(r, "round"));
    return Reply::null();
  });

  table.addQuick("close_answer", [&app](const Request& r) {
    std::uint32_t round = roundArg(r, "round");
    if (app.states.closing.onAnswer(round, boolArg(r, "close"))) closeMainWindow(app);
    return Reply::null();
  });

  table.addQuick("set_title", [&app](const Request& r) {
    std::string title = stringArg(r, "title");
    if (r.window == "main" && app.mainWindow) gtk_window_set_title(app.mainWindow, cleanTitle(title).c_str());
    return Reply::null();
  });

  // Systems that show an edited mark in the window frame use this; here the
  // title's leading star already says so.
  table.addQuick("file_state", [](const Request& r) {
    boolArg(r, "edited");
    optionalStringArg(r, "path");
    return Reply::null();
  });

  table.addQuick("app_info", [](const Request&) {
    return Reply::json({{"version", TAVELUNE_VERSION}, {"system", "Linux"}});
  });

  table.addQuick("show_guide", [](const Request&) {
    std::string guide = programFolder() + "/Start-Here.html";
    if (gchar* uri = g_filename_to_uri(guide.c_str(), nullptr, nullptr)) {
      openOutside(uri);
      g_free(uri);
    }
    return Reply::null();
  });

  // Shows a folder in the person's file manager: only a folder they chose
  // in the host's folder dialog (where an export went), never any other path.
  table.addQuick("open_folder", [&app](const Request& r) {
    std::string path = pathFromPage(stringArg(r, "path"));
    std::optional<Place> place = app.states.allowed.find(path);
    if (!place || !place->folder || !place->below.empty())
      return Reply::reject("Tavelune opens only a folder you chose for your website.");
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri) return Reply::reject("That folder's name cannot be opened.");
    openOutside(uri);
    g_free(uri);
    return Reply::null();
  });

  table.addQuick("open_link", [](const Request& r) {
    UrlResult parsed = parseUrl(stringArg(r, "url"));
    if (!parsed.url) return Reply::reject(parsed.error);
    if (!isOutsideLink(*parsed.url)) return Reply::reject("Tavelune opens only web, email and phone links.");
    openOutside(parsed.url->href());
    return Reply::null();
  });

  table.addQuick("page_ready", [&app](const Request& r) {
    // A page loaded again after its process ended is asked before closing
    // once it has started.
    if (r.window == "main") app.restarts.onReady();
    raiseCurtain(app);
    return Reply::null();
  });

  // The page's background colour, so that the window never shows white
  // where the page has not painted yet.
  table.addQuick("set_background", [&app](const Request& r) {
    std::string colour = stringArg(r, "colour");
    if (r.window == "main") setWindowBackground(app, colour);
    return Reply::null();
  });
}

}  // namespace tavelune::shell
