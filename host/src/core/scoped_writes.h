// Writing only where the person chose: child names inside a chosen folder,
// the x-path header of a write, and whole-file replacement that survives a
// crash at any moment.
#pragma once

#include <optional>
#include <string>

#include "core/allowed.h"
#include "core/commands.h"

namespace tavelune {

inline constexpr const char* kNotChosenFolder = "That folder was not chosen in Tavelune.";
inline constexpr const char* kNotChosenFile = "That file was not chosen in Tavelune.";

// Nothing when Tavelune writes files of this name; otherwise the refusal text.
std::optional<std::string> checkChildName(const std::string& name);
std::string joinChild(const std::string& parent, const std::string& name);

// The value of an x-path header decoded as a form field value; nothing when
// the header is not visible ASCII and tabs.
std::optional<std::string> decodePathHeader(const std::string& value);
bool hasParentComponent(const std::string& path);

// "." + name + ".tavelune-writing" beside the target.
std::string temporaryFileFor(const std::string& path);

// Replaces `path` with `bytes`: writes the temporary file, flushes it to disk,
// renames it over the target and flushes the folder. Nothing on success,
// otherwise the system's error text (the temporary file is removed).
std::optional<std::string> replaceFileDurably(const std::string& path, const std::string& bytes);

// The commands that need no dialog.
Reply childDir(const Request& request, Allowed& allowed);
Reply childFile(const Request& request, Allowed& allowed);
Reply writeFile(const Request& request, Allowed& allowed, const std::string& dataFolder);

}  // namespace tavelune
