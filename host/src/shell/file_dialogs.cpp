// File dialogs (GtkFileChooserNative, owned by the calling window) and the
// file commands of the portable core.
#include <sys/stat.h>

#include <memory>

#include "core/file_access.h"
#include "core/project_files.h"
#include "core/recent_projects.h"
#include "core/scoped_writes.h"
#include "core/text.h"
#include "shell/app.h"

namespace tavelune::shell {
namespace {

// A glob that matches the extension in any letter case ("*.[tT][aA]...").
std::string caseInsensitivePattern(const std::string& extension) {
  // ASCII letters match in either case; the glob's own special characters are bracketed so they
  // match literally, and anything else is copied as is. For example "a?b" gives "*.[aA][?][bB]".
  std::string pattern = "*.";
  for (unsigned char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += '[';
      pattern += char(g_ascii_tolower(c));
      pattern += char(g_ascii_toupper(c));
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      pattern += '[';
      pattern += char(c);
      pattern += ']';
    } else {
      pattern += char(c);
    }
  }
  return pattern;
}

void addFilter(GtkFileChooser* chooser, const std::string& name, const std::vector<std::string>& extensions) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, name.c_str());
  for (const std::string& extension : extensions)
    gtk_file_filter_add_pattern(filter, caseInsensitivePattern(extension).c_str());
  gtk_file_chooser_add_filter(chooser, filter);  // takes ownership
}

// The folder a dialog for projects or pictures starts in: the one last used
// for them while it is there, otherwise `fallback` (or the home folder).
std::string startingFolder(const char* kind, const char* fallback = nullptr) {
  // The last folder for `kind` wins; `fallback` counts only when it is an existing folder, and a
  // null fallback skips straight to home.
  if (auto folder = lastFolder(dataFolder(), kind)) return *folder;
  if (fallback && g_file_test(fallback, G_FILE_TEST_IS_DIR)) return fallback;
  return g_get_home_dir();
}

// Test build only: when the person answers a dialog, appends what it
// offered, as the chooser itself reports it (the folder it shows is known
// only once the dialog has loaded it), to the file named by App::dialogReport.
void reportDialog(GtkNativeDialog* dialog) {
  // showDialog and onRunFileChooser attach the App under this key. With an empty dialogReport
  // nothing is written.
  auto* app = static_cast<App*>(g_object_get_data(G_OBJECT(dialog), "tavelune-app"));
  if (!app || app->dialogReport.empty()) return;
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  Json filters = Json::array();
  GSList* list = gtk_file_chooser_list_filters(chooser);
  for (GSList* item = list; item; item = item->next)
    filters.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(item->data)));
  g_slist_free(list);
  GtkFileFilter* current = gtk_file_chooser_get_filter(chooser);
  char* folder = gtk_file_chooser_get_current_folder(chooser);
  Json line{{"title", gtk_native_dialog_get_title(dialog)},
            {"folder", folder ? pathForPage(folder) : ""},
            {"filters", filters},
            {"filter", current ? gtk_file_filter_get_name(current) : ""}};
  g_free(folder);
  // Each answered dialog appends one JSON line. A file that cannot be opened is skipped without a
  // word.
  if (FILE* out = std::fopen(app->dialogReport.c_str(), "a")) {
    std::fputs((line.dump() + "\n").c_str(), out);
    std::fclose(out);
  }
}

using Chosen = std::function<void(std::optional<std::string>)>;

// Shows a dialog without blocking the main loop; `done` gets the chosen path
// (its bytes as they are), or nothing when the person cancelled.
void showDialog(App& app, GtkFileChooserNative* dialog, Chosen done) {
  // The callback lives on the heap and is freed by the closure's destroy notify. The handler drops
  // the dialog's reference only after `done` has run, so the dialog stays alive until it is
  // answered.
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* callback = new Chosen(std::move(done));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkNativeDialog* self, int response, gpointer data) {
        reportDialog(self);
        auto* done = static_cast<Chosen*>(data);
        std::optional<std::string> chosen;
        if (response == GTK_RESPONSE_ACCEPT) {
          // Only an accepted answer with a local path counts; a file without one is treated like a
          // cancel.
          if (GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(self))) {
            if (char* path = g_file_get_path(file)) {
              chosen = path;
              g_free(path);
            }
            g_object_unref(file);
          }
        }
        (*done)(chosen);
        g_object_unref(self);
      }),
      callback, [](gpointer data, GClosure*) { delete static_cast<Chosen*>(data); }, GConnectFlags(0));
  g_object_set_data(G_OBJECT(dialog), "tavelune-app", &app);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

GtkFileChooserNative* newDialog(App& app, const Request& request, const char* title, GtkFileChooserAction action,
                                const char* accept, const std::string& startIn) {
  // The parent is the window labelled request.window; with no such window the dialog has no
  // parent.
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title, windowOf(app, request.window), action, accept, "_Cancel");
  // Start in a real folder rather than the recent-files list, where no
  // folder can be chosen.
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), startIn.c_str());
  return dialog;
}

// Shows the save dialog; a name typed without an extension gets the first one.
// When that names a file that already exists, which the dialog never asked
// about, the dialog comes back with the whole name, so replacing it is asked.
void showSaveDialog(App& app, const Request& request, std::string folder, std::string name,
                    std::shared_ptr<const std::vector<std::string>> extensions, std::string filterName,
                    Respond respond) {
  // The dialog starts in the last projects folder, and a given `folder` overrides that. Overwrite
  // confirmation covers names typed with their extension; an extension added afterwards is checked
  // below.
  GtkFileChooserNative* dialog =
      newDialog(app, request, "Save", GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", startingFolder("projects"));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  if (!name.empty()) gtk_file_chooser_set_current_name(chooser, name.c_str());
  if (!extensions->empty()) addFilter(chooser, filterName, *extensions);
  Request owner = request;
  // Everything but the App is captured by value, because the callback runs after this call has
  // returned; `extensions` is shared with any dialog shown again.
  showDialog(app, dialog, [&app, owner, extensions, filterName, respond](std::optional<std::string> path) {
    if (!path) return respond(Reply::null());
    // An extension is added only when the name has none and the first one in the list is not
    // empty. For example "/home/a/site" with {"tavelune"} becomes "/home/a/site.tavelune"; if that
    // exists, even as a dangling symlink, lstat finds it and the dialog reopens in "/home/a" with
    // "site.tavelune".
    if (extensionOf(*path).empty() && !extensions->empty() && !(*extensions)[0].empty()) {
      *path += "." + (*extensions)[0];
      struct stat existing {};
      if (::lstat(path->c_str(), &existing) == 0) {
        std::string full = *path;
        std::size_t slash = full.rfind('/');
        // A file directly in the root gives the folder "/".
        std::string folder = slash == std::string::npos ? "" : full.substr(0, slash == 0 ? 1 : slash);
        std::string fileName = slash == std::string::npos ? full : full.substr(slash + 1);
        // The name is passed through repairUtf8, because the dialog takes text while the path's
        // bytes may not be valid UTF-8.
        return showSaveDialog(app, owner, folder, repairUtf8(fileName), extensions, filterName, respond);
      }
    }
    // The chosen path is recorded in states.allowed before the page is given it.
    app.states.allowed.add(*path);
    respond(Reply::json(pathForPage(*path)));
  });
}

void pickSaveFile(App& app, const Request& request, Respond respond) {
  // The list must be an array of strings, or ArgumentError ends the command. Leading dots are
  // stripped: ".tavelune" gives "tavelune", and "." gives "", which then adds no extension.
  std::string suggestedName = stringArg(request, "suggestedName");
  std::string filterName = stringArg(request, "filterName");
  auto extensions = std::make_shared<std::vector<std::string>>();
  auto list = request.args.find("extensions");
  if (list == request.args.end() || !list->is_array())
    throw ArgumentError{"pick_save_file needs a list argument called extensions."};
  for (const auto& item : *list) {
    if (!item.is_string()) throw ArgumentError{"pick_save_file needs a list argument called extensions."};
    std::string extension = item.get<std::string>();
    extension.erase(0, extension.find_first_not_of('.'));
    extensions->push_back(extension);
  }
  showSaveDialog(app, request, "", suggestedName, extensions, filterName, respond);
}

void pickOpenFile(App& app, const Request& request, Respond respond) {
  GtkFileChooserNative* dialog =
      newDialog(app, request, "Open", GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", startingFolder("projects"));
  // Both extensions match in any letter case.
  addFilter(GTK_FILE_CHOOSER(dialog), "Tavelune project", {"tavelune", "quillmere"});
  showDialog(app, dialog, [&app, respond](std::optional<std::string> path) {
    if (!path) return respond(Reply::null());
    respond(projectFileReply(*path, app.states.allowed, dataFolder()));
  });
}

void pickFolder(App& app, const Request& request, Respond respond) {
  // The folder dialog always starts in the home folder.
  GtkFileChooserNative* dialog = newDialog(app, request, "Choose a folder for your website",
                                           GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select", g_get_home_dir());
  showDialog(app, dialog, [&app, respond](std::optional<std::string> path) {
    if (!path) return respond(Reply::null());
    auto place = openChosenFolder(*path);
    // Index 1 of the result is an error, passed to the page as a rejection; index 0 is recorded
    // with the path in states.allowed.
    if (place.index() == 1) return respond(Reply::reject(std::get<1>(place)));
    app.states.allowed.add(*path, std::get<0>(place));
    respond(Reply::json(pathForPage(*path)));
  });
}

// Whether a file input asks only for pictures (accept="image/*" or picture types).
bool asksForPictures(WebKitFileChooserRequest* request) {
  // A null or empty type list means a plain file input, which keeps WebKit's dialog. For example
  // {"image/png", "image/jpeg"} is true, and {"image/png", "application/pdf"} is false.
  const gchar* const* types = webkit_file_chooser_request_get_mime_types(request);
  if (!types || !types[0]) return false;
  for (; *types; ++types)
    if (!g_str_has_prefix(*types, "image/")) return false;
  return true;
}

// The picture chooser of the page's picture fields: it starts in the folder
// last used for pictures, or the person's Pictures folder, and shows only
// pictures unless the person picks "All files". Other file inputs keep
// WebKit's own dialog.
gboolean onRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer data) {
  if (!asksForPictures(request)) return FALSE;
  App& app = *static_cast<App*>(data);
  bool many = webkit_file_chooser_request_get_select_multiple(request);
  GtkWindow* owner = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(many ? "Select Files" : "Select File", owner,
                                                             GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, many);
  // Only local files, so each chosen file has a path.
  gtk_file_chooser_set_local_only(chooser, TRUE);
  std::string folder = startingFolder("pictures", g_get_user_special_dir(G_USER_DIRECTORY_PICTURES));
  gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  GtkFileFilter* images = gtk_file_filter_new();
  gtk_file_filter_set_name(images, "Images");
  // The input's own MIME types make up the Images filter; asksForPictures has already made sure
  // the list is not null.
  for (const gchar* const* type = webkit_file_chooser_request_get_mime_types(request); *type; ++type)
    gtk_file_filter_add_mime_type(images, *type);
  gtk_file_chooser_add_filter(chooser, images);
  GtkFileFilter* all = gtk_file_filter_new();
  gtk_file_filter_set_name(all, "All files");
  gtk_file_filter_add_pattern(all, "*");
  gtk_file_chooser_add_filter(chooser, all);
  gtk_file_chooser_set_filter(chooser, images);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // The request is kept alive until the handler answers it and drops this reference.
  g_object_ref(request);
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkNativeDialog* self, int response, gpointer data) {
                     reportDialog(self);
                     auto* request = static_cast<WebKitFileChooserRequest*>(data);
                     std::vector<std::string> paths;
                     if (response == GTK_RESPONSE_ACCEPT) {
                       GSList* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(self));
                       for (GSList* item = files; item; item = item->next) {
                         if (char* path = g_file_get_path(G_FILE(item->data))) {
                           paths.push_back(path);
                           g_free(path);
                         }
                       }
                       g_slist_free_full(files, g_object_unref);
                     }
                     // A cancel, or a choice with no local path, cancels the request, so the input
                     // gets no files.
                     if (paths.empty()) {
                       webkit_file_chooser_request_cancel(request);
                     } else {
                       // The array ends in NULL, and its strings belong to `paths`, which outlives
                       // the call.
                       std::vector<const gchar*> list;
                       for (const std::string& path : paths) list.push_back(path.c_str());
                       list.push_back(nullptr);
                       webkit_file_chooser_request_select_files(request, list.data());
                       // The folder of the first file is remembered for the next picture dialog,
                       // and only when files were chosen.
                       rememberFolder(dataFolder(), "pictures", folderOf(paths[0]));
                     }
                     g_object_unref(request);
                     g_object_unref(self);
                   }),
                   request);
  g_object_set_data(G_OBJECT(dialog), "tavelune-app", &app);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  return TRUE;
}

}  // namespace

void chooseFile(App& app, const Request& request, const char* title, const std::string& folder,
                std::function<void(std::optional<std::string>)> done) {
  // `folder` is used only when it is an existing folder; otherwise the dialog starts in the home
  // folder.
  bool there = !folder.empty() && g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR);
  GtkFileChooserNative* dialog =
      newDialog(app, request, title, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", there ? folder : g_get_home_dir());
  showDialog(app, dialog, std::move(done));
}

void choosePicturesWithHostDialog(App& app, WebKitWebView* view) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(onRunFileChooser), &app);
}

void addFileCommands(App& app) {
  // The core's file access commands come first, followed by the three dialog commands, which
  // capture the App by reference.
  addFileAccessCommands(app.commands, app.states, dataFolder());
  app.commands.add("pick_save_file", [&app](const Request& r, Respond respond) { pickSaveFile(app, r, respond); });
  app.commands.add("pick_open_file", [&app](const Request& r, Respond respond) { pickOpenFile(app, r, respond); });
  app.commands.add("pick_folder", [&app](const Request& r, Respond respond) { pickFolder(app, r, respond); });
}

}  // namespace tavelune::shell
