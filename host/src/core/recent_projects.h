// The projects the person opened or saved lately, newest first, and the
// folders last used for projects and pictures. Both are kept in the data
// folder and written whole through a temporary file, so a crash never leaves
// a half-written list. Paths are kept in the page's form (pathForPage), so a
// name that is not valid UTF-8 is found again byte for byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/allowed.h"
#include "core/commands.h"

namespace tavelune {

inline constexpr const char* kRecentFileName = "recent-projects.json";
inline constexpr const char* kLastFoldersFileName = "last-folders.json";
inline constexpr std::size_t kRecentLimit = 10;
inline constexpr const char* kNotRecent = "That project is not in the list of recent projects.";

// Whether the path names a project file (".tavelune" or the older ".quillmere").
bool isProjectPath(const std::string& path);

// The listed paths as raw bytes, newest first; an unreadable list is empty.
std::vector<std::string> readRecent(const std::string& dataFolder);
// Puts a project path first in the list (once, at most kRecentLimit kept) and
// its folder as the folder last used for projects. Other paths are ignored,
// and so are failures.
void rememberRecent(const std::string& path, const std::string& dataFolder);
// Takes a path off the list; false when it was not listed.
bool forgetRecent(const std::string& path, const std::string& dataFolder);
bool isRecent(const std::string& path, const std::string& dataFolder);

// The list for the page: [{path, name, folder, saved, gone}], newest first.
// `saved` is the file's last change in milliseconds since 1970 (null when the
// file is gone); `gone` is true when no file is there any more.
Json recentForPage(const std::string& dataFolder);

// The folder last used for a kind of file ("projects" or "pictures"), when it
// is still there.
std::optional<std::string> lastFolder(const std::string& dataFolder, const std::string& kind);
void rememberFolder(const std::string& dataFolder, const std::string& kind, const std::string& folder);

// recent_projects, open_recent, forget_recent.
void addRecentCommands(CommandTable& table, Allowed& allowed, std::string dataFolder);

}  // namespace tavelune
