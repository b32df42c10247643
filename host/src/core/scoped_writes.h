// Writing only where the person chose: child names inside a chosen folder,
// the x-path header of a write, and whole-file replacement that survives a
// crash at any moment.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/allowed.h"
#include "core/commands.h"

namespace tavelune {

inline constexpr const char* kNotChosenFolder = "That folder was not chosen in Tavelune.";
inline constexpr const char* kNotChosenFile = "That file was not chosen in Tavelune.";
// A link inside a chosen folder: writes never follow it out of the folder.
std::string linkRefusal(const std::string& name);

// Nothing when Tavelune writes files of this name; otherwise the refusal text.
std::optional<std::string> checkChildName(const std::string& name);
std::string joinChild(const std::string& parent, const std::string& name);
// The folder a path lies in ("." for a bare name).
std::string folderOf(const std::string& path);

// The value of an x-path header decoded as a form field value; nothing when
// the header is not visible ASCII and tabs.
std::optional<std::string> decodePathHeader(const std::string& value);
bool hasParentComponent(const std::string& path);

// The temporary file of a write: "." + name + ".tavelune-writing" beside the
// target. A name too long for that is shortened and marked with a hash of the
// whole name, so the temporary name stays within the system's limit and
// differs for each target.
std::string temporaryNameFor(const std::string& name);
std::string temporaryFileFor(const std::string& path);

// Replaces the file `name` in the open folder `folder` with `bytes`: removes
// a leftover temporary file, creates a new one exclusively (so a link sitting
// at its name cannot redirect the write), flushes it to disk, renames it over
// the target and flushes the folder. A target that nobody may write is
// refused. Nothing on success, otherwise the system's error text (the
// temporary file is removed).
std::optional<std::string> replaceFileIn(int folder, const std::string& name, const std::string& bytes);
// The same for a path, its folder found by the path.
std::optional<std::string> replaceFileDurably(const std::string& path, const std::string& bytes);

// Removes a leftover temporary file of `path` (from a write that was killed).
void removeLeftoverTemporary(const std::string& path);

// Opens a folder the person chose, for Place::folder.
std::variant<Place, std::string> openChosenFolder(const std::string& path);

// The commands that need no dialog.
Reply childDir(const Request& request, Allowed& allowed);
Reply childFile(const Request& request, Allowed& allowed);
Reply writeFile(const Request& request, Allowed& allowed, const std::string& dataFolder);

}  // namespace tavelune
