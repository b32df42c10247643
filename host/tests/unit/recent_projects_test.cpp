// The list of recent projects and the folders last used, on real files: the
// commands the page calls, and the records they keep in the data folder.
#include "core/recent_projects.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/file_access.h"
#include "core/text.h"

using namespace tavelune;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFileText(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The x-path header as the bridge sends it: every byte outside plain
// letters and digits escaped.
std::string pathHeader(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", c);
    out += std::isalnum(c) ? std::string(1, char(c)) : std::string(escape);
  }
  return out;
}

class RecentProjects : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("tavelune-recent-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "Sites");
    dataFolder = (root / "data" / "org.tavelune.Tavelune").string();
    addFileAccessCommands(table, states, dataFolder);
  }
  void TearDown() override { fs::remove_all(root); }

  Reply call(const std::string& command, Json args = Json::object()) {
    Request r;
    r.command = command;
    r.window = "main";
    r.args = std::move(args);
    return dispatch(r);
  }
  Reply dispatch(const Request& r) {
    Reply out = Reply::reject("no answer");
    table.dispatch(r, [&](Reply reply) { out = std::move(reply); });
    return out;
  }
  // A project file opened as the program does with a file it was started with.
  Reply open(const fs::path& path) {
    states.incoming.setLaunch(path.string());
    return call("launch_file");
  }
  // A save as the bridge makes it, to a path the save dialog allowed.
  Reply save(const fs::path& path, const std::string& bytes) {
    states.allowed.add(path.string());
    Request r;
    r.command = "write_file";
    r.window = "main";
    r.rawBody = true;
    r.body = bytes;
    r.headers["x-path"] = pathHeader(pathForPage(path.string()));
    return dispatch(r);
  }
  fs::path project(const std::string& name, const std::string& folder = "Sites") {
    fs::path path = root / folder / name;
    fs::create_directories(path.parent_path());
    writeFileText(path, "{}");
    return path;
  }
  // The names of the listed projects, newest first.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Json& entry : call("recent_projects").value) out.push_back(entry["name"].get<std::string>());
    return out;
  }

  fs::path root;
  std::string dataFolder;
  States states;
  CommandTable table;
};

}  // namespace

TEST_F(RecentProjects, OpenedAndSavedProjectsAreListedNewestFirstOnceAndAtMostTen) {
  EXPECT_EQ(call("recent_projects").value, Json::array());  // nothing yet, no record

  fs::path shop = project("Corner Shop.tavelune");
  ASSERT_EQ(open(shop).kind, Reply::Kind::Json);
  ASSERT_EQ(save(root / "Sites" / "Bakery.tavelune", "{\"v\":1}").kind, Reply::Kind::Json);
  Reply listed = call("recent_projects");
  ASSERT_EQ(listed.value.size(), 2u);
  const Json& bakery = listed.value[0];
  EXPECT_EQ(bakery["name"], "Bakery.tavelune");
  EXPECT_EQ(bakery["path"], (root / "Sites" / "Bakery.tavelune").string());
  EXPECT_EQ(bakery["folder"], (root / "Sites").string());
  EXPECT_EQ(bakery["gone"], false);
  auto modified = fs::last_write_time(root / "Sites" / "Bakery.tavelune");
  auto modifiedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::file_clock::to_sys(modified).time_since_epoch())
                        .count();
  EXPECT_EQ(bakery["saved"], modifiedMs);
  EXPECT_EQ(listed.value[1]["name"], "Corner Shop.tavelune");

  // Opening the older one again puts it first, once, whatever way its path is written.
  states.incoming.setLaunch((root / "Sites").string() + "//./Corner Shop.tavelune");
  ASSERT_EQ(call("launch_file").kind, Reply::Kind::Json);
  EXPECT_EQ(names(), (std::vector<std::string>{"Corner Shop.tavelune", "Bakery.tavelune"}));

  // Twelve more: the ten newest stay.
  for (int i = 1; i <= 12; ++i)
    ASSERT_EQ(open(project("Site " + std::to_string(i) + ".tavelune")).kind, Reply::Kind::Json);
  std::vector<std::string> expected;
  for (int i = 12; i >= 3; --i) expected.push_back("Site " + std::to_string(i) + ".tavelune");
  EXPECT_EQ(names(), expected);
}

TEST_F(RecentProjects, OnlyProjectFilesAreListed) {
  // Older projects open and are listed; the website's own files are not projects.
  ASSERT_EQ(open(project("Old Shop.QUILLMERE")).kind, Reply::Kind::Json);
  fs::create_directories(root / "site");
  ASSERT_EQ(save(root / "site" / "index.html", "<p>").kind, Reply::Kind::Json);
  ASSERT_EQ(save(root / "site" / "notes.txt", "x").kind, Reply::Kind::Json);
  EXPECT_EQ(names(), (std::vector<std::string>{"Old Shop.QUILLMERE"}));
}

TEST_F(RecentProjects, AGoneFileIsShownAsGoneAndCanBeTakenOffTheList) {
  fs::path shop = project("Corner Shop.tavelune");
  fs::path bakery = project("Bakery.tavelune", "Old");
  ASSERT_EQ(open(shop).kind, Reply::Kind::Json);
  ASSERT_EQ(open(bakery).kind, Reply::Kind::Json);
  fs::remove_all(root / "Old");

  Reply listed = call("recent_projects");
  ASSERT_EQ(listed.value.size(), 2u);
  EXPECT_EQ(listed.value[0]["name"], "Bakery.tavelune");
  EXPECT_EQ(listed.value[0]["folder"], (root / "Old").string());
  EXPECT_EQ(listed.value[0]["gone"], true);
  EXPECT_EQ(listed.value[0]["saved"], nullptr);
  EXPECT_EQ(listed.value[1]["gone"], false);

  // Opening it says why, and it stays listed as gone until the person removes it.
  Reply failed = call("open_recent", {{"path", bakery.string()}});
  EXPECT_EQ(failed.kind, Reply::Kind::Rejection);
  EXPECT_EQ(failed.data, "No such file or directory (os error 2)");
  Reply after = call("forget_recent", {{"path", bakery.string()}});
  ASSERT_EQ(after.kind, Reply::Kind::Json);
  ASSERT_EQ(after.value.size(), 1u);
  EXPECT_EQ(after.value[0]["name"], "Corner Shop.tavelune");
  EXPECT_EQ(names(), (std::vector<std::string>{"Corner Shop.tavelune"}));
  // Forgetting what is not listed changes nothing.
  EXPECT_EQ(call("forget_recent", {{"path", bakery.string()}}).value.size(), 1u);
}

TEST_F(RecentProjects, OnlyAListedProjectOpensByItsPathAndMayThenBeSaved) {
  fs::path shop = project("Corner Shop.tavelune");
  fs::path other = project("Other.tavelune");
  ASSERT_EQ(open(shop).kind, Reply::Kind::Json);
  // A fresh run: nothing allowed yet.
  States fresh;
  CommandTable freshTable;
  addFileAccessCommands(freshTable, fresh, dataFolder);
  auto freshCall = [&](const std::string& command, Json args) {
    Request r;
    r.command = command;
    r.window = "main";
    r.args = std::move(args);
    Reply out = Reply::reject("no answer");
    freshTable.dispatch(r, [&](Reply reply) { out = std::move(reply); });
    return out;
  };

  Reply refused = freshCall("open_recent", {{"path", other.string()}});
  EXPECT_EQ(refused.kind, Reply::Kind::Rejection);
  EXPECT_EQ(refused.data, kNotRecent);
  EXPECT_FALSE(fresh.allowed.contains(other.string()));
  EXPECT_EQ(freshCall("open_recent", {{"path", (root / "Sites" / "..").string()}}).data, kNotRecent);
  EXPECT_EQ(freshCall("open_recent", Json::object()).kind, Reply::Kind::Rejection);

  Reply opened = freshCall("open_recent", {{"path", shop.string()}});
  ASSERT_EQ(opened.kind, Reply::Kind::Json) << opened.data;
  EXPECT_EQ(opened.value["name"], "Corner Shop.tavelune");
  EXPECT_EQ(opened.value["text"], "{}");
  EXPECT_TRUE(fresh.allowed.contains(shop.string()));  // Save writes it back
}

TEST_F(RecentProjects, NamesThatAreNotUtf8AreListedAndOpenedByteForByte) {
  fs::path odd = project("caf\xE9.tavelune", "Sites/\xFF folder");
  fs::path near = project("caf\xE8.tavelune", "Sites/\xFF folder");
  ASSERT_EQ(open(odd).kind, Reply::Kind::Json);
  ASSERT_EQ(open(near).kind, Reply::Kind::Json);
  Reply listed = call("recent_projects");
  ASSERT_EQ(listed.value.size(), 2u);
  const Json& entry = listed.value[1];
  EXPECT_EQ(entry["name"], "caf\xEF\xBF\xBD.tavelune");
  EXPECT_EQ(entry["folder"], (root / "Sites").string() + "/\xEF\xBF\xBD folder");
  EXPECT_EQ(entry["gone"], false);
  EXPECT_TRUE(isValidUtf8(readFile(fs::path(dataFolder) / kRecentFileName)));

  // The page hands back the path it was given; the same bytes open.
  writeFileText(odd, "{\"odd\":1}");
  Reply opened = call("open_recent", {{"path", entry["path"]}});
  ASSERT_EQ(opened.kind, Reply::Kind::Json) << opened.data;
  EXPECT_EQ(opened.value["text"], "{\"odd\":1}");
  EXPECT_EQ(pathFromPage(opened.value["path"].get<std::string>()), odd.string());
}

TEST_F(RecentProjects, ABrokenListReadsAsEmptyAndIsReplacedWhole) {
  fs::create_directories(dataFolder);
  fs::path record = fs::path(dataFolder) / kRecentFileName;
  for (const std::string& broken :
       {std::string("{\"projects\": [\"/a.tave"), std::string("[1,2]"),
        std::string("{\"projects\": [7, null, \"relative.tavelune\"]}"), std::string("\xFF\xFE")}) {
    writeFileText(record, broken);
    EXPECT_EQ(call("recent_projects").value, Json::array()) << broken;
  }
  // A write that was killed half-way leaves its temporary file: the list is untouched by it.
  ASSERT_EQ(open(project("Corner Shop.tavelune")).kind, Reply::Kind::Json);
  writeFileText(fs::path(dataFolder) / ".recent-projects.json.tavelune-writing", "{\"projects\": [\"/x");
  EXPECT_EQ(names(), (std::vector<std::string>{"Corner Shop.tavelune"}));
  ASSERT_EQ(open(project("Bakery.tavelune")).kind, Reply::Kind::Json);
  EXPECT_EQ(names(), (std::vector<std::string>{"Bakery.tavelune", "Corner Shop.tavelune"}));
  Json stored = Json::parse(readFile(record));
  EXPECT_EQ(stored["projects"].size(), 2u);
  EXPECT_FALSE(fs::exists(fs::path(dataFolder) / ".recent-projects.json.tavelune-writing"));
}

TEST_F(RecentProjects, TheFoldersLastUsedAreRememberedWhileTheyAreThere) {
  EXPECT_EQ(lastFolder(dataFolder, "projects"), std::nullopt);
  ASSERT_EQ(save(root / "Sites" / "Bakery.tavelune", "{}").kind, Reply::Kind::Json);
  EXPECT_EQ(lastFolder(dataFolder, "projects"), (root / "Sites").string());
  ASSERT_EQ(open(project("Shop.tavelune", "Shop \xE9")).kind, Reply::Kind::Json);
  EXPECT_EQ(lastFolder(dataFolder, "projects"), (root / "Shop \xE9").string());
  // An export is not a project: the folder stays.
  fs::create_directories(root / "site");
  ASSERT_EQ(save(root / "site" / "index.html", "<p>").kind, Reply::Kind::Json);
  EXPECT_EQ(lastFolder(dataFolder, "projects"), (root / "Shop \xE9").string());

  // Pictures keep their own folder.
  fs::create_directories(root / "Photos");
  rememberFolder(dataFolder, "pictures", (root / "Photos").string());
  EXPECT_EQ(lastFolder(dataFolder, "pictures"), (root / "Photos").string());
  EXPECT_EQ(lastFolder(dataFolder, "projects"), (root / "Shop \xE9").string());
  // A folder that is gone is not offered.
  fs::remove_all(root / "Photos");
  EXPECT_EQ(lastFolder(dataFolder, "pictures"), std::nullopt);
  writeFileText(fs::path(dataFolder) / kLastFoldersFileName, "not json");
  EXPECT_EQ(lastFolder(dataFolder, "projects"), std::nullopt);
}
