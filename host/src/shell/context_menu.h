// The webview's own right-click menu in the editor: Back, Reload, Open Link
// and the like would lead the editor page away from unsaved work, so only the
// editing entries stay (copy, cut, paste, select all, spelling, input methods).
#pragma once

#include <webkit2/webkit2.h>

namespace tavelune::shell {

// Removes every entry that is not an editing entry, and the separators that
// no longer stand between two entries. Answers whether any entry is left.
bool keepEditingEntries(WebKitContextMenu* menu);

}  // namespace tavelune::shell
