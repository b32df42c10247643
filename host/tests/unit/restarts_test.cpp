#include "core/restarts.h"

#include <gtest/gtest.h>

using namespace tavelune;

TEST(PageRestarts, ReloadsAtOnceButAsksWhenItEndsAgainWithinAMinute) {
  PageRestarts r;
  EXPECT_FALSE(r.dead());
  EXPECT_EQ(r.onEnded(1000), PageRestarts::Action::Reload);
  EXPECT_TRUE(r.dead());
  r.onReady();
  EXPECT_FALSE(r.dead());
  // Again 59.9 seconds after the restart: the person is asked.
  EXPECT_EQ(r.onEnded(1000 + kRestartWindowMs - 100), PageRestarts::Action::Ask);
  EXPECT_TRUE(r.dead());
  // The person tries again; ending soon after that asks once more.
  r.onRetry(70000);
  EXPECT_EQ(r.onEnded(80000), PageRestarts::Action::Ask);
  // A minute after the last restart the page is loaded again without asking.
  EXPECT_EQ(r.onEnded(70000 + kRestartWindowMs), PageRestarts::Action::Reload);
  EXPECT_EQ(r.onEnded(70000 + 2 * kRestartWindowMs - 1), PageRestarts::Action::Ask);
}

TEST(PageRestarts, RestartAddressTellsThePage) {
  EXPECT_EQ(restartAddress("tavelune://app/index.html"), "tavelune://app/index.html?restarted");
  EXPECT_EQ(restartAddress("tavelune://app/index.html?x=1"), "tavelune://app/index.html?x=1&restarted");
  EXPECT_EQ(restartAddress("tavelune://app/index.html#top"), "tavelune://app/index.html?restarted");
}
