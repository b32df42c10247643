// File dialogs (GtkFileChooserNative, owned by the calling window) and the
// file commands of the portable core.
#include <sys/stat.h>

#include <memory>

#include "core/file_access.h"
#include "core/project_files.h"
#include "core/scoped_writes.h"
#include "core/text.h"
#include "shell/app.h"

namespace tavelune::shell {
namespace {

// A glob that matches the extension in any letter case ("*.[tT][aA]...").
std::string caseInsensitivePattern(const std::string& extension) {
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

using Chosen = std::function<void(std::optional<std::string>)>;

// Shows a dialog without blocking the main loop; `done` gets the chosen path
// (its bytes as they are), or nothing when the person cancelled.
void showDialog(GtkFileChooserNative* dialog, Chosen done) {
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* callback = new Chosen(std::move(done));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkNativeDialog* self, int response, gpointer data) {
        auto* done = static_cast<Chosen*>(data);
        std::optional<std::string> chosen;
        if (response == GTK_RESPONSE_ACCEPT) {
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
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

GtkFileChooserNative* newDialog(App& app, const Request& request, const char* title, GtkFileChooserAction action,
                                const char* accept) {
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title, windowOf(app, request.window), action, accept, "_Cancel");
  // Start in the home folder rather than the recent-files list, where no
  // folder can be chosen.
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), g_get_home_dir());
  return dialog;
}

// Shows the save dialog; a name typed without an extension gets the first one.
// When that names a file that already exists, which the dialog never asked
// about, the dialog comes back with the whole name, so replacing it is asked.
void showSaveDialog(App& app, const Request& request, std::string folder, std::string name,
                    std::shared_ptr<const std::vector<std::string>> extensions, std::string filterName,
                    Respond respond) {
  GtkFileChooserNative* dialog = newDialog(app, request, "Save", GTK_FILE_CHOOSER_ACTION_SAVE, "_Save");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  if (!name.empty()) gtk_file_chooser_set_current_name(chooser, name.c_str());
  if (!extensions->empty()) addFilter(chooser, filterName, *extensions);
  Request owner = request;
  showDialog(dialog, [&app, owner, extensions, filterName, respond](std::optional<std::string> path) {
    if (!path) return respond(Reply::null());
    if (extensionOf(*path).empty() && !extensions->empty() && !(*extensions)[0].empty()) {
      *path += "." + (*extensions)[0];
      struct stat existing {};
      if (::lstat(path->c_str(), &existing) == 0) {
        std::string full = *path;
        std::size_t slash = full.rfind('/');
        std::string folder = slash == std::string::npos ? "" : full.substr(0, slash == 0 ? 1 : slash);
        std::string fileName = slash == std::string::npos ? full : full.substr(slash + 1);
        return showSaveDialog(app, owner, folder, repairUtf8(fileName), extensions, filterName, respond);
      }
    }
    app.states.allowed.add(*path);
    respond(Reply::json(pathForPage(*path)));
  });
}

void pickSaveFile(App& app, const Request& request, Respond respond) {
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
  GtkFileChooserNative* dialog = newDialog(app, request, "Open", GTK_FILE_CHOOSER_ACTION_OPEN, "_Open");
  addFilter(GTK_FILE_CHOOSER(dialog), "Tavelune project", {"tavelune", "quillmere"});
  showDialog(dialog, [&app, respond](std::optional<std::string> path) {
    if (!path) return respond(Reply::null());
    respond(projectFileReply(*path, app.states.allowed, dataFolder()));
  });
}

void pickFolder(App& app, const Request& request, Respond respond) {
  GtkFileChooserNative* dialog =
      newDialog(app, request, "Choose a folder for your website", GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select");
  showDialog(dialog, [&app, respond](std::optional<std::string> path) {
    if (!path) return respond(Reply::null());
    auto place = openChosenFolder(*path);
    if (place.index() == 1) return respond(Reply::reject(std::get<1>(place)));
    app.states.allowed.add(*path, std::get<0>(place));
    respond(Reply::json(pathForPage(*path)));
  });
}

}  // namespace

void chooseFile(App& app, const Request& request, const char* title, const std::string& folder,
                std::function<void(std::optional<std::string>)> done) {
  GtkFileChooserNative* dialog = newDialog(app, request, title, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open");
  if (!folder.empty() && g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR))
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.c_str());
  showDialog(dialog, std::move(done));
}

void addFileCommands(App& app) {
  addFileAccessCommands(app.commands, app.states, dataFolder());
  app.commands.add("pick_save_file", [&app](const Request& r, Respond respond) { pickSaveFile(app, r, respond); });
  app.commands.add("pick_open_file", [&app](const Request& r, Respond respond) { pickOpenFile(app, r, respond); });
  app.commands.add("pick_folder", [&app](const Request& r, Respond respond) { pickFolder(app, r, respond); });
}

}  // namespace tavelune::shell
