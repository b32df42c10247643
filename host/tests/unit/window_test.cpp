#include <gtest/gtest.h>

#include <limits>

#include "core/closing.h"
#include "core/title.h"

using namespace tavelune;

TEST(WindowTitle, DropsControlsCapsLengthAndFallsBack) {
  EXPECT_EQ(cleanTitle("*Corner Shop - Tavelune 2027"), "*Corner Shop - Tavelune 2027");
  EXPECT_EQ(cleanTitle("Caf\xC3\xA9\tMenu\x7F\xC2\x85"), "Caf\xC3\xA9Menu");
  EXPECT_EQ(cleanTitle(""), kProductTitle);
  EXPECT_EQ(cleanTitle("   "), kProductTitle);
  EXPECT_EQ(cleanTitle("\x01\x02\n"), kProductTitle);
  EXPECT_EQ(cleanTitle("  a "), "  a ");
  std::string long300;
  for (int i = 0; i < 300; ++i) long300 += "\xC3\xA9";
  std::string expected;
  for (int i = 0; i < 260; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(cleanTitle(long300), expected);
}

TEST(CloseHandshake, AskHearAnswerAndRounds) {
  Closing c;
  std::uint32_t r = 0;
  ASSERT_EQ(c.onCloseRequest(r), Closing::Request::Ask);
  EXPECT_EQ(r, 1u);
  std::uint32_t ignored = 0;
  EXPECT_EQ(c.onCloseRequest(ignored), Closing::Request::Swallow);  // a second click while asking
  EXPECT_TRUE(c.timerExpired(1));                                   // no acknowledgement: close
  c.onHeard(1);
  EXPECT_FALSE(c.timerExpired(1));  // acknowledged: wait without limit
  EXPECT_FALSE(c.onAnswer(1, false));
  EXPECT_FALSE(c.pending());
  EXPECT_FALSE(c.timerExpired(1));
  ASSERT_EQ(c.onCloseRequest(r), Closing::Request::Ask);
  EXPECT_EQ(r, 2u);
  EXPECT_TRUE(c.timerExpired(2));  // the heard flag belongs to the old round
  EXPECT_FALSE(c.timerExpired(1));
  EXPECT_FALSE(c.onAnswer(1, true));  // an older round's answer is ignored
  EXPECT_TRUE(c.pending());
  c.onHeard(1);
  EXPECT_TRUE(c.timerExpired(2));
  EXPECT_TRUE(c.onAnswer(2, true));
  c.release();
  EXPECT_EQ(c.onCloseRequest(r), Closing::Request::Pass);
  EXPECT_FALSE(c.timerExpired(2));
}

TEST(CloseHandshake, RoundWrapsAround) {
  Closing c;
  c.setRoundForTest(std::numeric_limits<std::uint32_t>::max());
  std::uint32_t r = 1;
  ASSERT_EQ(c.onCloseRequest(r), Closing::Request::Ask);
  EXPECT_EQ(r, 0u);
  c.onHeard(std::numeric_limits<std::uint32_t>::max());
  EXPECT_TRUE(c.timerExpired(0));
  c.onHeard(0);
  EXPECT_FALSE(c.timerExpired(0));
  EXPECT_TRUE(c.onAnswer(0, true));
}

TEST(CloseHandshake, FailedQuestionClosesOnlyForTheCurrentRound) {
  Closing c;
  std::uint32_t r = 0;
  c.onCloseRequest(r);
  EXPECT_FALSE(c.questionFailed(r + 1));
  EXPECT_TRUE(c.questionFailed(r));
  EXPECT_EQ(closeQuestion(7), "window.__taveluneClose && window.__taveluneClose(7)");
}
