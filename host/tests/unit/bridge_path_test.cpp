/*
 * Checks the pure routing helpers the host uses for page requests. Reserved invoke paths map to
 * command names, other request paths map to asset names and MIME types, and the command table runs
 * a handler and turns argument type errors into rejection replies with fixed wording. Each check
 * is an input and its exact expected output, so any change to accepted names or message text must
 * be matched here.
 */
#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/commands.h"

using namespace tavelune;

// Only a plain lowercase name directly after a leading /__invoke/ counts as a command. An empty
// name, a dot-dot segment, capital letters, or the prefix further down the path all give no
// command.
TEST(BridgePath, OnlyPlainCommandNamesUnderTheReservedPath) {
  EXPECT_EQ(commandFromPath("/__invoke/write_file"), "write_file");
  EXPECT_FALSE(commandFromPath("/__invoke/"));
  EXPECT_FALSE(commandFromPath("/__invoke/../index.html"));
  EXPECT_FALSE(commandFromPath("/__invoke/Write_File"));
  EXPECT_FALSE(commandFromPath("/index.html"));
  EXPECT_FALSE(commandFromPath("/x/__invoke/app_info"));
}

TEST(Assets, NamesStayInsideThePageFolder) {
  EXPECT_EQ(assetName("/"), "index.html");
  EXPECT_EQ(assetName("/render/colour.js"), "render/colour.js");
  // Parent steps, empty segments, dot segments and backslashes are each refused, so no asset name
  // can lead out of the page folder.
  for (const char* bad : {"/../secret", "/a/../../b", "/a//b", "/./index.html", "/a\\b"})
    EXPECT_FALSE(assetName(bad)) << bad;
  EXPECT_EQ(mimeTypeFor("main.js"), "text/javascript; charset=utf-8");
  // Extension matching ignores letter case, and a dot that appears only in a folder name gives the
  // generic binary type.
  EXPECT_EQ(mimeTypeFor("fonts/Inter.WOFF2"), "font/woff2");
  EXPECT_EQ(mimeTypeFor("dir.v2/README"), "application/octet-stream");
}

TEST(CommandTable, DispatchesAndTurnsBadArgumentsIntoRejections) {
  CommandTable table;
  table.addQuick("set_title", [](const Request& r) { return Reply::json(stringArg(r, "title")); });
  table.addQuick("close_answer", [](const Request& r) {
    return Reply::json({{"round", roundArg(r, "round")}, {"close", boolArg(r, "close")}});
  });
  auto call = [&](const std::string& name, Json args) {
    Request r;
    r.command = name;
    r.args = std::move(args);
    Reply out = Reply::reject("no answer");
    table.dispatch(r, [&](Reply reply) { out = std::move(reply); });
    return out;
  };
  EXPECT_EQ(call("set_title", {{"title", "Caf\xC3\xA9"}}).value, "Caf\xC3\xA9");
  EXPECT_EQ(call("set_title", {{"title", 3}}).data, "set_title needs a text argument called title.");
  // 4294967295 is accepted for round even when it is sent as a double. The lines below reject one
  // more than that, a negative value and a fraction.
  EXPECT_EQ(call("close_answer", {{"round", 4294967295.0}, {"close", false}}).value.dump(),
            R"({"round":4294967295,"close":false})");
  EXPECT_EQ(call("close_answer", {{"round", 4294967296ull}, {"close", true}}).kind, Reply::Kind::Rejection);
  EXPECT_EQ(call("close_answer", {{"round", -1}, {"close", true}}).kind, Reply::Kind::Rejection);
  EXPECT_EQ(call("close_answer", {{"round", 1.5}, {"close", true}}).kind, Reply::Kind::Rejection);
  EXPECT_EQ(call("close_answer", {{"round", 2}, {"close", "yes"}}).data,
            "close_answer needs a true-or-false argument called close.");
  EXPECT_EQ(call("pick_screen_colour", Json::object()).data, "Tavelune has no command called pick_screen_colour.");
}
