// File dialogs (GtkFileChooserNative, owned by the calling window) and the
// file commands of the portable core.
#include <memory>

#include "core/file_access.h"
#include "core/project_files.h"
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

// Shows a dialog without blocking the main loop; `done` gets the chosen path,
// or nothing when the person cancelled.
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
              chosen = repairUtf8(path);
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

void pickSaveFile(App& app, const Request& request, Respond respond) {
  std::string suggestedName = stringArg(request, "suggestedName");
  std::string filterName = stringArg(request, "filterName");
  std::vector<std::string> extensions;
  auto list = request.args.find("extensions");
  if (list == request.args.end() || !list->is_array())
    throw ArgumentError{"pick_save_file needs a list argument called extensions."};
  for (const auto& item : *list) {
    if (!item.is_string()) throw ArgumentError{"pick_save_file needs a list argument called extensions."};
    std::string extension = item.get<std::string>();
    extension.erase(0, extension.find_first_not_of('.'));
    extensions.push_back(extension);
  }
  GtkFileChooserNative* dialog = newDialog(app, request, "Save", GTK_FILE_CHOOSER_ACTION_SAVE, "_Save");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!suggestedName.empty()) gtk_file_chooser_set_current_name(chooser, suggestedName.c_str());
  if (!extensions.empty()) addFilter(chooser, filterName, extensions);
  showDialog(dialog, [&app, extensions, respond](std::optional<std::string> path) {
    if (!path) return respond(Reply::null());
    if (extensionOf(*path).empty() && !extensions.empty() && !extensions[0].empty()) *path += "." + extensions[0];
    app.states.allowed.add(*path);
    respond(Reply::json(*path));
  });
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
    app.states.allowed.add(*path);
    respond(Reply::json(*path));
  });
}

}  // namespace

void addFileCommands(App& app) {
  addFileAccessCommands(app.commands, app.states, dataFolder());
  app.commands.add("pick_save_file", [&app](const Request& r, Respond respond) { pickSaveFile(app, r, respond); });
  app.commands.add("pick_open_file", [&app](const Request& r, Respond respond) { pickOpenFile(app, r, respond); });
  app.commands.add("pick_folder", [&app](const Request& r, Respond respond) { pickFolder(app, r, respond); });
}

}  // namespace tavelune::shell
