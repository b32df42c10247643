// The editor's right-click menu, filtered on the webview's real menu objects:
// the menus WebKit shows on the page, in a text field and on a link keep
// their editing entries and lose every entry that would leave the page.
#include "shell/context_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using tavelune::shell::keepEditingEntries;

namespace {

// Stands for a separator in the case lists. filter turns it into a real separator item, and the
// expected lists assume a separator reads back as this action.
constexpr WebKitContextMenuAction kSeparator = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;

struct Filtered {
  // What keepEditingEntries returned for the menu.
  bool shown;
  // The stock actions of the items still in the menu, in menu order.
  std::vector<WebKitContextMenuAction> left;
};

// Builds a real WebKit menu from the actions, runs the filter on it, reads the remaining items
// back in order, then releases the menu.
Filtered filter(const std::vector<WebKitContextMenuAction>& actions) {
  WebKitContextMenu* menu = webkit_context_menu_new();
  for (WebKitContextMenuAction action : actions)
    webkit_context_menu_append(menu, action == kSeparator ? webkit_context_menu_item_new_separator()
                                                          : webkit_context_menu_item_new_from_stock_action(action));
  // The braces evaluate keepEditingEntries before the loop below reads the items, so the items
  // read are the ones left after filtering.
  Filtered out{keepEditingEntries(menu), {}};
  for (GList* entry = webkit_context_menu_get_items(menu); entry; entry = entry->next)
    out.left.push_back(webkit_context_menu_item_get_stock_action(WEBKIT_CONTEXT_MENU_ITEM(entry->data)));
  g_object_unref(menu);
  return out;
}

using Actions = std::vector<WebKitContextMenuAction>;

}  // namespace

TEST(ContextMenu, KeepsEditingAndSpellingAndDropsWhatLeavesThePage) {
  struct Case {
    const char* where;
    Actions shown;
    Actions left;
  };
  // The last case checks separators: leading, trailing and doubled ones go, and the pair left
  // around the removed Reload collapses into one between Copy and Select All.
  const Case cases[] = {
      {"the page itself",
       {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
        kSeparator, WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
       {}},
      {"a misspelled word in a text field",
       {WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING, WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY, WEBKIT_CONTEXT_MENU_ACTION_PASTE,
        WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, WEBKIT_CONTEXT_MENU_ACTION_DELETE, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT},
       {WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING, WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY, WEBKIT_CONTEXT_MENU_ACTION_PASTE,
        WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, WEBKIT_CONTEXT_MENU_ACTION_DELETE, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI}},
      {"a word without guesses",
       {WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_PASTE},
       {WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_PASTE}},
      {"selected text inside a link",
       {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
        WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK, WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_COPY, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
        WEBKIT_CONTEXT_MENU_ACTION_STOP},
       {WEBKIT_CONTEXT_MENU_ACTION_COPY}},
      {"an image",
       {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW, WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
        WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD},
       {}},
      {"separators with nothing kept between them",
       {kSeparator, WEBKIT_CONTEXT_MENU_ACTION_COPY, kSeparator, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
        kSeparator, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, kSeparator},
       {WEBKIT_CONTEXT_MENU_ACTION_COPY, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL}},
  };
  for (const Case& c : cases) {
    Filtered out = filter(c.shown);
    EXPECT_EQ(out.left, c.left) << c.where;
    // The menu must be shown exactly when some entry is left. Filtering every entry away means no
    // menu appears.
    EXPECT_EQ(out.shown, !c.left.empty()) << c.where;
  }
}

// Every entry the webview can offer, one by one: exactly the editing ones stay.
TEST(ContextMenu, NoOtherEntrySurvives) {
  // The thirteen actions that count as editing, typing or spelling entries.
  const Actions editing = {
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
  Actions every;
  // Every action strictly between NO_ACTION and CUSTOM, so separators and custom items are left
  // out.
  for (int a = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION + 1; a < WEBKIT_CONTEXT_MENU_ACTION_CUSTOM; ++a)
    every.push_back(static_cast<WebKitContextMenuAction>(a));
  Actions left;
  for (WebKitContextMenuAction action : every) {
    // Each action sits alone in its own menu, so each one kept adds exactly one entry to left.
    Filtered out = filter({action});
    left.insert(left.end(), out.left.begin(), out.left.end());
  }
  // Both lists are sorted so that they compare without regard to order. A missing, extra or
  // duplicated entry still fails the test.
  std::sort(left.begin(), left.end());
  Actions expected = editing;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}
