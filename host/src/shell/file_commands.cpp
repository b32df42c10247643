// File dialogs and scoped file access.
#include "shell/app.h"

namespace tavelune::shell {

void addFileCommands(App&) {}

}  // namespace tavelune::shell
