/*
 * Picks the project file from command-line arguments, turning file addresses into paths and
 * joining relative paths to the working folder.
 */
#include "core/launch.h"

#include <filesystem>
#include <system_error>

#include "core/scoped_writes.h"
#include "core/url.h"

namespace tavelune {

std::optional<std::string> launchFileFromArguments(const std::vector<std::string>& arguments,
                                                   const std::optional<std::string>& workingFolder) {
  for (const std::string& argument : arguments) {
    // Anything starting with "-" is skipped, including a lone "-".
    if (!argument.empty() && argument[0] == '-') continue;
    std::string path = argument;
    UrlResult parsed = parseUrl(argument);
    if (parsed.url && parsed.url->scheme == "file") {
      auto local = filePathFromUrl(*parsed.url);
      // A file address that yields no local path is skipped rather than tried as a literal path.
      if (!local) continue;
      path = *local;
    }
    if (path.empty()) continue;
    // Without a known working folder, a relative path is left as it is and resolved against the
    // process's current directory.
    if (path[0] != '/' && workingFolder) {
      std::string folder = *workingFolder;
      if (folder.empty() || folder.back() != '/') folder += '/';
      path = folder + path;
    }
    std::error_code error;
    // Errors such as a missing file or a refused permission count as "not a regular file", as do
    // folders.
    if (!std::filesystem::is_regular_file(path, error)) continue;
    // Writes refuse paths through "..", so such a path is resolved here;
    // otherwise the project could be opened but never saved back.
    if (hasParentComponent(path)) {
      auto resolved = std::filesystem::canonical(path, error);
      // If canonical fails, the unresolved path is still returned below.
      if (!error) return resolved.string();
    }
    return path;
  }
  return std::nullopt;
}

}  // namespace tavelune
