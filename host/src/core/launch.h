// Finding the project file named on a command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavelune {

// `arguments` are those after the program's own path. Options ("-...") are
// skipped; "file:" addresses become local paths; relative paths are joined to
// `workingFolder` when known. The first argument naming an existing regular
// file is the result.
std::optional<std::string> launchFileFromArguments(const std::vector<std::string>& arguments,
                                                   const std::optional<std::string>& workingFolder);

}  // namespace tavelune
