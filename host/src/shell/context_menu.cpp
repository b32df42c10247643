/*
 * Trims WebKit's context menu in place down to the editing actions in a fixed list. It walks a
 * copy of the item list because removing items changes the menu's own list, and it tracks one
 * pending separator so that separators survive only between two kept entries.
 */
#include "shell/context_menu.h"

#include <algorithm>
#include <iterator>

namespace tavelune::shell {

bool keepEditingEntries(WebKitContextMenu* menu) {
  // Only stock actions are listed, so custom items, whose action is
  // WEBKIT_CONTEXT_MENU_ACTION_CUSTOM, are always removed.
  static const WebKitContextMenuAction kept[] = {
      WEBKIT_CONTEXT_MENU_ACTION_COPY,
      WEBKIT_CONTEXT_MENU_ACTION_CUT,
      WEBKIT_CONTEXT_MENU_ACTION_PASTE,
      WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
      WEBKIT_CONTEXT_MENU_ACTION_DELETE,
      WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
      WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
      WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND,
      WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
      WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
      WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS,
      WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
      WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI,
  };
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  // Separators stay only between kept entries.
  bool afterEntry = false;
  WebKitContextMenuItem* separator = nullptr;
  for (GList* entry = items; entry; entry = entry->next) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(entry->data);
    if (webkit_context_menu_item_is_separator(item)) {
      // A separator goes when no kept entry precedes it or one is already pending, so runs
      // collapse to one. For Copy, sep, Back, sep, Paste: the first separator is pending, Back and
      // the second separator are removed, and Paste confirms the first, giving Copy | Paste.
      if (!afterEntry || separator)
        webkit_context_menu_remove(menu, item);
      else
        separator = item;
    } else if (std::find(std::begin(kept), std::end(kept), webkit_context_menu_item_get_stock_action(item)) ==
               std::end(kept)) {
      webkit_context_menu_remove(menu, item);
    } else {
      afterEntry = true;
      separator = nullptr;
    }
  }
  // A separator still pending at the end has no entry after it.
  if (separator) webkit_context_menu_remove(menu, separator);
  g_list_free(items);
  // An empty menu makes onContextMenu suppress it entirely.
  return webkit_context_menu_get_n_items(menu) > 0;
}

}  // namespace tavelune::shell
