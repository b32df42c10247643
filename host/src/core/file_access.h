// The file commands that need no dialog, over the host's states.
#pragma once

#include <string>

#include "core/commands.h"
#include "core/states.h"

namespace tavelune {

// child_dir, child_file, write_file, launch_file, take_incoming, last_file.
void addFileAccessCommands(CommandTable& table, States& states, std::string dataFolder);

// A project file record for the page, or the read's error text as a rejection.
Reply projectFileReply(const std::string& path, Allowed& allowed, const std::string& dataFolder);

}  // namespace tavelune
