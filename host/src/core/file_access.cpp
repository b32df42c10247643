/*
 * Registers the file commands that answer at once, reading project files through readProjectFile
 * so that each successful read also allows that path. The lambdas hold the allowed set and the
 * states by reference and copy dataFolder, so the states must outlive the table.
 */
#include "core/file_access.h"

#include "core/project_files.h"
#include "core/recent_projects.h"
#include "core/scoped_writes.h"

namespace tavelune {

Reply projectFileReply(const std::string& path, Allowed& allowed, const std::string& dataFolder) {
  auto record = readProjectFile(path, allowed, dataFolder);
  // Index 1 of the variant holds the error text.
  if (record.index() == 1) return Reply::reject(std::get<1>(record));
  return Reply::json(std::move(std::get<0>(record)));
}

void addFileAccessCommands(CommandTable& table, States& states, std::string dataFolder) {
  Allowed& allowed = states.allowed;
  table.addQuick("child_dir", [&allowed](const Request& r) { return childDir(r, allowed); });
  table.addQuick("child_file", [&allowed](const Request& r) { return childFile(r, allowed); });
  table.addQuick("write_file", [&allowed, dataFolder](const Request& r) { return writeFile(r, allowed, dataFolder); });
  // A null reply tells the page that no path was waiting.
  table.addQuick("launch_file", [&states, dataFolder](const Request&) {
    auto path = states.incoming.takeLaunch();
    return path ? projectFileReply(*path, states.allowed, dataFolder) : Reply::null();
  });
  table.addQuick("take_incoming", [&states, dataFolder](const Request&) {
    auto path = states.incoming.takeIncoming();
    return path ? projectFileReply(*path, states.allowed, dataFolder) : Reply::null();
  });
  table.addQuick("last_file",
                 [&allowed, dataFolder](const Request&) { return Reply::json(lastProject(allowed, dataFolder)); });
  addRecentCommands(table, allowed, dataFolder);
}

}  // namespace tavelune
