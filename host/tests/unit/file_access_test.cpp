#include "core/file_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/project_files.h"
#include "core/scoped_writes.h"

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

class FileAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("tavelune-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "site");
    fs::create_directories(root / "data");
    dataFolder = (root / "data" / "org.tavelune.Tavelune").string();
    addFileAccessCommands(table, states, dataFolder);
  }
  void TearDown() override { fs::remove_all(root); }

  Reply call(const std::string& command, Json args) {
    Request r;
    r.command = command;
    r.window = "main";
    r.args = std::move(args);
    return callRequest(r);
  }
  Reply write(const std::string& headerValue, const std::string& bytes, bool hasHeader = true) {
    Request r;
    r.command = "write_file";
    r.window = "main";
    r.rawBody = true;
    r.body = bytes;
    if (hasHeader) r.headers["x-path"] = headerValue;
    return callRequest(r);
  }
  Reply callRequest(const Request& r) {
    Reply out = Reply::reject("no answer");
    table.dispatch(r, [&](Reply reply) { out = std::move(reply); });
    return out;
  }
  std::string lastFileRecord() { return readFile(fs::path(dataFolder) / "last-file.txt"); }
  std::size_t filesIn(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  }

  fs::path root;
  std::string dataFolder;
  States states;
  CommandTable table;
};

}  // namespace

TEST(AllowedPaths, ComparesComponentsWithSlashAsTheOnlySeparator) {
  Allowed allowed;
  allowed.add("/home/anna/Site");
  for (const char* same : {"/home/anna/Site", "/home/anna/Site/", "//home///anna/./Site", "/home/./anna/Site/."})
    EXPECT_TRUE(allowed.contains(same)) << same;
  for (const char* other : {"/home/anna/site", "/home/anna/Site/../Site", "home/anna/Site", "/home/anna\\Site",
                            "/home/anna/Site/x", "/home/anna"})
    EXPECT_FALSE(allowed.contains(other)) << other;
  allowed.add("/home/anna\\Site");
  EXPECT_TRUE(allowed.contains("/home/anna\\Site"));
}

TEST(ChildNames, AcceptsPlainNamesAndRefusesTheRest) {
  for (const char* ok : {"index.html", "CON", "photos", "caf\xC3\xA9.html", ".hidden", "a b"})
    EXPECT_FALSE(checkChildName(ok)) << ok;
  std::string longest(200, 'a');
  EXPECT_FALSE(checkChildName(longest));
  const std::string refused[] = {"",          ".",     "..",   std::string(201, 'a'),
                                 "name.",     "name ", "a\tb", "a\x7F",
                                 "a\xC2\x85", "a/b",   "a\\b", "a<b",
                                 "a>b",       "a:b",   "a\"b", "a|b",
                                 "a?b",       "a*b"};
  for (const std::string& name : refused) {
    auto refusal = checkChildName(name);
    ASSERT_TRUE(refusal) << name;
    EXPECT_EQ(*refusal, "Not a file name Tavelune writes: " + name);
  }
  // 200 bytes in UTF-8 is the limit, not 200 characters.
  std::string accented;
  for (int i = 0; i < 101; ++i) accented += "\xC3\xA9";
  EXPECT_TRUE(checkChildName(accented));
}

TEST(PathHeader, DecodesAsAFormValue) {
  EXPECT_EQ(decodePathHeader("%2Fhome%2Fanna%2FCorner%20Shop.tavelune"), "/home/anna/Corner Shop.tavelune");
  EXPECT_EQ(decodePathHeader("/a+b"), "/a b");
  EXPECT_EQ(decodePathHeader("/a%2Bb%26c%3Dd"), "/a+b&c=d");
  EXPECT_EQ(decodePathHeader("/a&/etc/passwd"), "/a");
  EXPECT_EQ(decodePathHeader("/caf%C3%A9"), "/caf\xC3\xA9");
  EXPECT_EQ(decodePathHeader("/bad%FF"), "/bad\xEF\xBF\xBD");
  EXPECT_EQ(decodePathHeader("/100%"), "/100%");
  EXPECT_FALSE(decodePathHeader("/caf\xC3\xA9"));
  EXPECT_FALSE(decodePathHeader("/a\nb"));
  EXPECT_TRUE(decodePathHeader("/a\tb"));
}

TEST(TemporaryFile, SitsBesideTheTargetAsAHiddenFile) {
  EXPECT_EQ(temporaryFileFor("/home/anna/Corner Shop.tavelune"), "/home/anna/.Corner Shop.tavelune.tavelune-writing");
  EXPECT_EQ(temporaryFileFor("/x.html"), "/.x.html.tavelune-writing");
  EXPECT_EQ(temporaryFileFor("/a//b/./c.css"), "/a/b/.c.css.tavelune-writing");
}

TEST_F(FileAccess, ChildFilesInAChosenFolderAreWrittenWhole) {
  std::string site = (root / "site").string();
  states.allowed.add(site);
  Reply file = call("child_file", {{"parent", site}, {"name", "index.html"}});
  ASSERT_EQ(file.kind, Reply::Kind::Json) << file.data;
  EXPECT_EQ(file.value, site + "/index.html");
  Reply dir = call("child_dir", {{"parent", site}, {"name", "photos"}, {"create", true}});
  ASSERT_EQ(dir.kind, Reply::Kind::Json) << dir.data;
  Reply photo = call("child_file", {{"parent", dir.value}, {"name", "a.jpg"}});
  ASSERT_EQ(photo.kind, Reply::Kind::Json);

  EXPECT_EQ(write(file.value.get<std::string>(), "<h1>Hi</h1>").kind, Reply::Kind::Json);
  EXPECT_EQ(write(photo.value.get<std::string>(), std::string("\xFF\xD8\x00\x01", 4)).kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(root / "site" / "index.html"), "<h1>Hi</h1>");
  EXPECT_EQ(readFile(root / "site" / "photos" / "a.jpg"), std::string("\xFF\xD8\x00\x01", 4));
  // Replacing keeps nothing of the old content and leaves no temporary file.
  EXPECT_EQ(write(file.value.get<std::string>(), "new").kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(root / "site" / "index.html"), "new");
  EXPECT_EQ(filesIn(root / "site"), 2u);
  // An HTML file is not a project: the last-file record is untouched.
  EXPECT_FALSE(fs::exists(fs::path(dataFolder) / "last-file.txt"));
}

TEST_F(FileAccess, ChildDirWithoutCreateNeedsAnExistingFolder) {
  std::string site = (root / "site").string();
  states.allowed.add(site);
  fs::create_directories(root / "site" / "old");
  Reply existing = call("child_dir", {{"parent", site}, {"name", "old"}, {"create", false}});
  ASSERT_EQ(existing.kind, Reply::Kind::Json);
  EXPECT_TRUE(states.allowed.contains(site + "/old"));
  Reply missing = call("child_dir", {{"parent", site}, {"name", "new"}, {"create", false}});
  EXPECT_EQ(missing.kind, Reply::Kind::Rejection);
  EXPECT_EQ(missing.data, "There is no folder called new.");
  EXPECT_FALSE(fs::exists(root / "site" / "new"));
  Reply notChosen = call("child_file", {{"parent", root.string()}, {"name", "x.html"}});
  EXPECT_EQ(notChosen.data, "That folder was not chosen in Tavelune.");
  Reply badName = call("child_dir", {{"parent", site}, {"name", ".."}, {"create", true}});
  EXPECT_EQ(badName.data, "Not a file name Tavelune writes: ..");
}

TEST_F(FileAccess, RefusedWritesLeaveTheDiskUntouched) {
  std::string site = (root / "site").string();
  states.allowed.add(site);
  std::string chosen = call("child_file", {{"parent", site}, {"name", "Page.html"}}).value.get<std::string>();
  writeFileText(root / "secret.txt", "keep");
  struct Case {
    std::string header;
    bool hasHeader;
    const char* text;
  } cases[] = {
      {(root / "never.html").string(), true, "That file was not chosen in Tavelune."},
      {site + "/page.html", true, "That file was not chosen in Tavelune."},
      {site + "/../secret.txt", true, "That file was not chosen in Tavelune."},
      {site + "/Page.html/../../secret.txt", true, "That file was not chosen in Tavelune."},
      {site + "%2F..%2Fsecret.txt", true, "That file was not chosen in Tavelune."},
      {site + "/..\\secret.txt", true, "That file was not chosen in Tavelune."},
      {site + "/Page.html&x=" + root.string() + "/secret.txt", true, nullptr},
      {site + "/Page+html", true, "That file was not chosen in Tavelune."},
      {"", false, "write_file needs an x-path header."},
      {site + "/P\xC3\xA4ge.html", true, "write_file needs an x-path header."},
  };
  for (const auto& c : cases) {
    Reply reply = write(c.header, "overwritten", c.hasHeader);
    if (c.text) {
      EXPECT_EQ(reply.kind, Reply::Kind::Rejection) << c.header;
      EXPECT_EQ(reply.data, c.text) << c.header;
    } else {
      // "&" ends the value: this writes the chosen page and nothing else.
      EXPECT_EQ(reply.kind, Reply::Kind::Json) << c.header;
    }
  }
  Request json;
  json.command = "write_file";
  json.args = {{"path", chosen}};
  EXPECT_EQ(callRequest(json).data, "write_file expects the file's bytes.");
  EXPECT_EQ(readFile(root / "secret.txt"), "keep");
  EXPECT_EQ(filesIn(root / "site"), 1u);  // only Page.html, from the "&" case
  EXPECT_EQ(filesIn(root), 3u);           // site, data, secret.txt
}

TEST_F(FileAccess, ProjectFilesOpenAsRepairedTextAndBecomeWritable) {
  fs::path project = root / "Corner Shop.tavelune";
  writeFileText(project, "{\"a\":\"\xFF\xC3\"}");
  states.incoming.setLaunch(project.string());
  Reply launch = call("launch_file", Json::object());
  ASSERT_EQ(launch.kind, Reply::Kind::Json) << launch.data;
  EXPECT_EQ(launch.value.dump(), Json({{"name", "Corner Shop.tavelune"},
                                       {"path", project.string()},
                                       {"text", "{\"a\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}"}})
                                     .dump());
  EXPECT_EQ(lastFileRecord(), project.string());
  EXPECT_EQ(call("launch_file", Json::object()).value, nullptr);  // taken
  EXPECT_EQ(write(project.string(), "{}").kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(project), "{}");
}

TEST_F(FileAccess, UnreadableProjectRejectsWithTheSystemText) {
  fs::create_directories(root / "folder.tavelune");
  states.incoming.setLaunch((root / "folder.tavelune").string());
  Reply reply = call("launch_file", Json::object());
  EXPECT_EQ(reply.kind, Reply::Kind::Rejection);
  EXPECT_EQ(reply.data, "Is a directory (os error 21)");
  EXPECT_EQ(osErrorText(EACCES), "Permission denied (os error 13)");
}

TEST_F(FileAccess, OnlyTavelunePathsAreRemembered) {
  fs::path old = root / "Old.quillmere";
  writeFileText(old, "{}");
  states.incoming.setLaunch(old.string());
  ASSERT_EQ(call("launch_file", Json::object()).kind, Reply::Kind::Json);
  EXPECT_FALSE(fs::exists(fs::path(dataFolder) / "last-file.txt"));
  // Saving it as a new .TAVELUNE file (any letter case) updates the record.
  std::string saved = (root / "New.TAVELUNE").string();
  states.allowed.add(saved);
  ASSERT_EQ(write(saved, "{}").kind, Reply::Kind::Json);
  EXPECT_EQ(lastFileRecord(), saved);
}

TEST_F(FileAccess, LastFileRecordCases) {
  fs::path project = root / "Corner Shop.tavelune";
  writeFileText(project, "{}");
  fs::create_directories(dataFolder);
  fs::path record = fs::path(dataFolder) / "last-file.txt";
  EXPECT_EQ(call("last_file", Json::object()).value, nullptr);  // no record yet

  writeFileText(record, "  " + project.string() + "\r\n");
  Reply found = call("last_file", Json::object());
  EXPECT_EQ(found.value["name"], "Corner Shop.tavelune");
  EXPECT_EQ(lastFileRecord(), project.string());  // rewritten, trimmed
  EXPECT_TRUE(states.allowed.contains(project.string()));

  writeFileText(record, (root / "Gone.tavelune").string());
  EXPECT_EQ(call("last_file", Json::object()).value, Json({{"missing", "Gone.tavelune"}}));
  writeFileText(record, (root / "site").string());
  EXPECT_EQ(call("last_file", Json::object()).value, Json({{"missing", "site"}}));
  writeFileText(record, "/");
  EXPECT_EQ(call("last_file", Json::object()).value, Json({{"missing", "/"}}));
  writeFileText(record, "\xFF" + project.string());
  EXPECT_EQ(call("last_file", Json::object()).value, nullptr);
  writeFileText(record, " \n ");
  EXPECT_EQ(call("last_file", Json::object()).value, nullptr);
}

TEST_F(FileAccess, ArrivalsBeforeTheLaunchFileIsTakenReplaceIt) {
  fs::path a = root / "a.tavelune", b = root / "b.tavelune", c = root / "c.tavelune";
  for (auto& p : {a, b, c}) writeFileText(p, p.filename().string());
  states.incoming.setLaunch(a.string());
  EXPECT_FALSE(states.incoming.deliver(b.string()));
  EXPECT_FALSE(states.incoming.deliver(c.string()));
  EXPECT_EQ(call("launch_file", Json::object()).value["text"], "c.tavelune");
  EXPECT_EQ(call("take_incoming", Json::object()).value, nullptr);
  EXPECT_TRUE(states.incoming.deliver(a.string()));
  EXPECT_EQ(call("take_incoming", Json::object()).value["text"], "a.tavelune");
  EXPECT_EQ(call("take_incoming", Json::object()).value, nullptr);
}
