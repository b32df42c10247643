/*
 * Tests the colour pipette. A Pipette holds at most one open pick, made of a ticket and an answer
 * callback, and optionally a captured screen picture. The picker commands serve that picture only
 * to the picker window and end the pick only from the proper window. Ending calls may arrive late
 * or on several threads at once, and only the first one for the current pick runs the answer. Pure
 * helpers turn bytes or fractions into lowercase hex colours, check colours sent by the page, and
 * pack display rows into raw-deflated RGBA.
 */
#include "core/pipette.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace tavelune;

namespace {

// Records what a pick was answered with.
struct Answers {
  // Each answer appends an entry, so the vector's size counts how often a pick was answered.
  std::vector<std::optional<std::string>> got;
  Pipette::Answer answer() {
    return [this](std::optional<std::string> colour) { got.push_back(std::move(colour)); };
  }
};

// Sends one command as if from the named window and returns whatever reply the dispatch callback
// delivered.
Reply call(CommandTable& table, const std::string& command, const std::string& window, Json args = Json::object()) {
  Request request;
  request.command = command;
  request.window = window;
  request.args = std::move(args);
  Reply reply = Reply::reject("no answer");
  table.dispatch(request, [&](Reply r) { reply = std::move(r); });
  return reply;
}

}  // namespace

// begin returns ticket 0 while a pick is open. finish without a ticket ends whichever pick is
// open, finish with a ticket ends only that ticket's pick, and each returns true only when it ran
// the answer.
TEST(PipettePick, OnePickAtATimeAndOnlyTheFirstEndingAnswers) {
  Pipette pipette;
  Answers first;
  Pipette::Ticket ticket = pipette.begin(first.answer());
  ASSERT_NE(ticket, 0u);
  EXPECT_TRUE(pipette.picking());

  Answers second;
  EXPECT_EQ(pipette.begin(second.answer()), 0u);  // already open

  EXPECT_TRUE(pipette.finish(std::string("#102030")));
  EXPECT_FALSE(pipette.finish(std::nullopt));  // e.g. the window's destruction after the click
  EXPECT_FALSE(pipette.finish(ticket, std::nullopt));
  ASSERT_EQ(first.got.size(), 1u);
  EXPECT_EQ(first.got[0], "#102030");
  EXPECT_TRUE(second.got.empty());
  EXPECT_FALSE(pipette.picking());

  // The slot is free as soon as the pick was answered.
  Answers third;
  // Tickets are not reused, so a late event that carries the old ticket cannot end the new pick.
  Pipette::Ticket next = pipette.begin(third.answer());
  ASSERT_NE(next, 0u);
  EXPECT_NE(next, ticket);
  EXPECT_FALSE(pipette.finish(ticket, std::string("#ffffff")));  // a late event of the ended pick
  EXPECT_TRUE(third.got.empty());
  EXPECT_TRUE(pipette.finish(next, std::nullopt));
  ASSERT_EQ(third.got.size(), 1u);
  EXPECT_EQ(third.got[0], std::nullopt);
}

// abandon ends its own pick and clears the picture without running the answer. A stale ticket or 0
// changes nothing.
TEST(PipettePick, AbandonEmptiesBothSlotsOfItsOwnPickOnly) {
  Pipette pipette;
  Answers failed;
  Pipette::Ticket ticket = pipette.begin(failed.answer());
  pipette.setPicture({"\x01\x02\x03\xff", 1, 1, 1});
  EXPECT_TRUE(pipette.abandon(ticket));
  EXPECT_FALSE(pipette.picking());
  EXPECT_FALSE(pipette.packedPixels());
  EXPECT_TRUE(failed.got.empty());  // the caller rejects instead

  Answers current;
  Pipette::Ticket now = pipette.begin(current.answer());
  pipette.setPicture({"\x01\x02\x03\xff", 1, 1, 1});
  EXPECT_FALSE(pipette.abandon(ticket));  // the old pick's failure arrives late
  EXPECT_TRUE(pipette.picking());
  EXPECT_TRUE(pipette.packedPixels());
  EXPECT_FALSE(pipette.abandon(0));
  EXPECT_TRUE(pipette.picking());
  EXPECT_TRUE(pipette.finish(now, std::string("#000000")));
}

// The answer runs after the slot is freed, so calling begin inside it succeeds and the new pick
// stays open.
TEST(PipettePick, AnAnswerMayStartTheNextPick) {
  Pipette pipette;
  Answers later;
  bool restarted = false;
  pipette.begin([&](std::optional<std::string>) { restarted = pipette.begin(later.answer()) != 0; });
  EXPECT_TRUE(pipette.finish(std::nullopt));
  EXPECT_TRUE(restarted);
  EXPECT_TRUE(pipette.picking());
}

// Four threads end the same pick at once, two with the ticket and two without. Exactly one of them
// must win, and the answer must run once. Fifty attempts give the race room to show.
TEST(PipettePick, RacingEndingsAnswerExactlyOnce) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    Pipette pipette;
    std::atomic<int> answers{0};
    Pipette::Ticket ticket = pipette.begin([&](std::optional<std::string>) { ++answers; });
    std::atomic<int> won{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
      threads.emplace_back([&, i] {
        bool answered = i % 2 ? pipette.finish(std::nullopt) : pipette.finish(ticket, std::string("#abcdef"));
        if (answered) ++won;
      });
    for (auto& t : threads) t.join();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(won, 1);
  }
}

// Fractions are clamped to the range 0 to 1, scaled by 255 and rounded, and NaN becomes 0. For
// example, 0.5 gives 127.5, which rounds to 128, or 80 in hex.
TEST(PipetteColour, HexFromBytesAndFractions) {
  EXPECT_EQ(hexColour(0, 0, 0), "#000000");
  EXPECT_EQ(hexColour(255, 16, 1), "#ff1001");
  EXPECT_EQ(hexColour(0xab, 0xcd, 0xef), "#abcdef");
  EXPECT_EQ(hexColourFromFractions(1, 0.5, 0), "#ff8000");
  EXPECT_EQ(hexColourFromFractions(18 / 255.0, 171 / 255.0, 52 / 255.0), "#12ab34");
  EXPECT_EQ(hexColourFromFractions(-0.2, 1.3, NAN), "#00ff00");
}

TEST(PipetteColour, PickedColourFromThePipettePage) {
  struct Case {
    Json sent;
    std::optional<std::string> picked;
  };
  // A colour is accepted only as # followed by six hex digits after surrounding whitespace is
  // trimmed, and it is returned in lowercase. Short forms, a missing #, extra characters and
  // non-string values give nothing.
  const Case cases[] = {
      {"#12ab34", "#12ab34"},    {"  #ABCDEF\t\n", "#abcdef"}, {"#AbC012", "#abc012"},
      {"#abc", std::nullopt},    {"abcdef", std::nullopt},     {"abcdef1", std::nullopt},
      {"#abcdeg", std::nullopt}, {"#abcdef0", std::nullopt},   {"# abcde", std::nullopt},
      {"##abcde", std::nullopt}, {"", std::nullopt},           {"   ", std::nullopt},
      {nullptr, std::nullopt},   {12, std::nullopt},           {Json::array({"#abcdef"}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pickedColour(c.sent), c.picked) << c.sent.dump();
}

// Window bits of -15 select raw deflate with no zlib header. The loop runs until inflate stops
// returning Z_OK, and any final status other than the stream end fails the test.
static std::string inflate(const std::string& packed) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  std::string out;
  char chunk[4096];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  int status;
  do {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  } while (status == Z_OK);
  EXPECT_EQ(status, Z_STREAM_END);
  inflateEnd(&z);
  return out;
}

// On a little-endian host each word's bytes are read as blue, green, red and an ignored byte. Each
// pixel is written out as red, green, blue and 255. Rows are read at the given stride, so padding
// words are skipped. A stride too short for the width, or null data with pixels, throws.
TEST(PipetteCapture, PacksDisplayRowsIntoOpaqueRgba) {
  // Two rows of two 0xXXRRGGBB words, each row padded to 12 bytes.
  const std::uint32_t words[] = {0x00010203, 0xFF040506, 0xEEEEEEEE, 0x7F070809, 0x000A0B0C, 0xEEEEEEEE};
  std::string packed = packPixels(reinterpret_cast<const std::uint8_t*>(words), 2, 2, 12);
  EXPECT_EQ(inflate(packed), std::string("\x01\x02\x03\xff\x04\x05\x06\xff\x07\x08\x09\xff\x0a\x0b\x0c\xff", 16));
  EXPECT_EQ(inflate(packPixels(nullptr, 0, 0, 0)), "");
  EXPECT_THROW(packPixels(reinterpret_cast<const std::uint8_t*>(words), 4, 2, 12), std::invalid_argument);
  EXPECT_THROW(packPixels(nullptr, 1, 1, 4), std::invalid_argument);
}

// 1920 by 1080 pixels at four bytes each is about 8 MB of RGBA. One flat colour packs below 100000
// bytes, and the corner checks show that row and pixel order survive the round trip.
TEST(PipetteCapture, AFlatScreenPacksSmall) {
  // A full-HD screen of one colour with a differing pixel in each corner.
  const std::uint32_t width = 1920, height = 1080;
  std::vector<std::uint32_t> screen(std::size_t(width) * height, 0x00F6F5F4);
  screen.front() = screen[width - 1] = screen[(height - 1) * width] = screen.back() = 0x0012AB34;
  std::string packed = packPixels(reinterpret_cast<const std::uint8_t*>(screen.data()), width, height, width * 4);
  EXPECT_LT(packed.size(), 100000u);  // from 8 MB
  std::string rgba = inflate(packed);
  ASSERT_EQ(rgba.size(), std::size_t(width) * height * 4);
  EXPECT_EQ(rgba.substr(0, 8), std::string("\x12\xab\x34\xff\xf6\xf5\xf4\xff", 8));
  EXPECT_EQ(rgba.substr(rgba.size() - 8), std::string("\xf6\xf5\xf4\xff\x12\xab\x34\xff", 8));
}

// Both picture commands answer only the picker window, and they reject while no picture is set.
// clearPicture returns them to that state.
TEST(PipetteCommands, PictureOnlyForThePickerWindow) {
  Pipette pipette;
  CommandTable table;
  addPickerCommands(table, pipette);

  for (const char* command : {"picker_info", "picker_pixels"}) {
    Reply fromMain = call(table, command, "main");
    EXPECT_EQ(fromMain.kind, Reply::Kind::Rejection);
    EXPECT_EQ(fromMain.data, "Not the picker.");
    Reply empty = call(table, command, "picker");
    EXPECT_EQ(empty.kind, Reply::Kind::Rejection);
    EXPECT_EQ(empty.data, "No picture.");
  }

  std::string bytes = "packed pixels";
  pipette.setPicture({bytes, 2, 1, 1.5});
  Reply info = call(table, "picker_info", "picker");
  ASSERT_EQ(info.kind, Reply::Kind::Json);
  EXPECT_EQ(info.value.dump(), R"({"width":2,"height":1,"scale":1.5})");
  Reply pixels = call(table, "picker_pixels", "picker");
  ASSERT_EQ(pixels.kind, Reply::Kind::Bytes);
  EXPECT_EQ(pixels.data, bytes);

  pipette.clearPicture();
  EXPECT_EQ(call(table, "picker_pixels", "picker").data, "No picture.");
}

// Each case starts a fresh pipette with an open pick. picker_done from the picker ends the pick,
// with the parsed colour or with nothing when the colour is invalid or missing. pipette_cancel
// ends it from the main window. Sent from the wrong window, either command still replies null but
// leaves the pick open.
TEST(PipetteCommands, DoneAndCancelEndThePickFromTheirOwnWindowOnly) {
  struct Case {
    const char* command;
    const char* window;
    Json args;
    bool ends;
    std::optional<std::string> colour;
  };
  const Case cases[] = {
      {"picker_done", "picker", {{"colour", " #ABCDEF "}}, true, "#abcdef"},
      {"picker_done", "picker", {{"colour", nullptr}}, true, std::nullopt},
      {"picker_done", "picker", Json::object(), true, std::nullopt},
      {"picker_done", "picker", {{"colour", "#abc"}}, true, std::nullopt},
      {"picker_done", "picker", {{"colour", "abcdef"}}, true, std::nullopt},
      {"picker_done", "picker", {{"colour", 0xabcdef}}, true, std::nullopt},
      {"picker_done", "main", {{"colour", "#abcdef"}}, false, std::nullopt},
      {"pipette_cancel", "main", Json::object(), true, std::nullopt},
      {"pipette_cancel", "picker", Json::object(), false, std::nullopt},
  };
  for (const Case& c : cases) {
    Pipette pipette;
    CommandTable table;
    addPickerCommands(table, pipette);
    Answers answers;
    pipette.begin(answers.answer());
    Reply reply = call(table, c.command, c.window, c.args);
    EXPECT_EQ(reply.kind, Reply::Kind::Json) << c.command << " " << c.args.dump();
    EXPECT_TRUE(reply.value.is_null());
    EXPECT_EQ(pipette.picking(), !c.ends) << c.command << " from " << c.window << " " << c.args.dump();
    if (c.ends) {
      ASSERT_EQ(answers.got.size(), 1u);
      EXPECT_EQ(answers.got[0], c.colour) << c.args.dump();
    } else {
      EXPECT_TRUE(answers.got.empty());
    }
  }
}
