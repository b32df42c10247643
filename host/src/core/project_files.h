// Project files the host reads for the page, and the last-file record.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/allowed.h"
#include "core/commands.h"

namespace tavelune {

inline constexpr const char* kLastFileName = "last-file.txt";

// The system's message for an error number, followed by " (os error N)".
std::string osErrorText(int error);

// The last component of a path as text; empty when it has none ("/", "..").
std::string lastComponent(const std::string& path);
// The extension of the path's last component ("" for ".hidden" or "name").
std::string extensionOf(const std::string& path);

// Reads a whole file. On failure, the system's error text.
std::variant<std::string, std::string> readWholeFile(const std::string& path);

// Reads a project file for the page: {name, path, text} with the path in the
// page's form (pathForPage). The path becomes allowed and is remembered as the
// last project and first of the recent ones, and a temporary file left by a killed save of it is removed.
// On failure, the error text.
std::variant<Json, std::string> readProjectFile(const std::string& path, Allowed& allowed,
                                                const std::string& dataFolder);

// Remembers a ".tavelune" path in the last-file record (in the page's form, so
// a name that is not valid UTF-8 is found again); failures are ignored.
void rememberLastProject(const std::string& path, const std::string& dataFolder);

// The project named by the last-file record: its file record, a
// {missing} record when it is gone or unreadable, or null when there is none.
Json lastProject(Allowed& allowed, const std::string& dataFolder);

}  // namespace tavelune
