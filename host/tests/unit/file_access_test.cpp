/*
 * Exercises the file commands against a temporary folder tree. A path becomes writable through the
 * allowed set: a chosen folder, a launch file, the last-file record or a direct add. child_file
 * and child_dir derive writable paths below a chosen folder. write_file takes a raw body plus a
 * form-encoded x-path header and replaces the target, leaving no hidden temporary file behind. The
 * fixture ties one CommandTable to one States and one data folder, so each call sees the grants
 * and launch state that earlier calls in the same test left.
 */
#include "core/file_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/project_files.h"
#include "core/scoped_writes.h"
#include "core/text.h"

using namespace tavelune;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as stored. When the file cannot be opened, the result is
// empty.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is flushed and closed at the end of the statement, so the bytes are on disk
// before the next line runs.
void writeFileText(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test its own folder tree, states and command table, so grants from one test never
// carry into another.
class FileAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep separate runs and separate tests from sharing or
    // wiping each other's folders.
    root = fs::temp_directory_path() / ("tavelune-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "site");
    fs::create_directories(root / "data");
    // Only the data folder's parent is created here. The commands keep last-file.txt inside this
    // folder, so a test that writes the record by hand must create the folder first.
    dataFolder = (root / "data" / "org.tavelune.Tavelune").string();
    // The commands are registered against these exact states, so tests can seed or inspect
    // states.allowed and states.incoming directly and see the commands react.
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
  // write_file takes its content as the raw body and its target from the x-path header, not from
  // JSON arguments. Passing hasHeader as false sends no header at all, which is a different case
  // from an empty header.
  Reply write(const std::string& headerValue, const std::string& bytes, bool hasHeader = true) {
    Request r;
    r.command = "write_file";
    r.window = "main";
    r.rawBody = true;
    r.body = bytes;
    if (hasHeader) r.headers["x-path"] = headerValue;
    return callRequest(r);
  }
  // The answer arrives through a callback. The preset rejection remains only if the handler never
  // answered during dispatch.
  Reply callRequest(const Request& r) {
    Reply out = Reply::reject("no answer");
    table.dispatch(r, [&](Reply reply) { out = std::move(reply); });
    return out;
  }
  // A folder chosen in the folder dialog.
  std::string chooseFolder(const fs::path& folder) {
    // On success, alternative 0 of what openChosenFolder returns is stored with the path.
    // LinksBelowAChosenFolderAreNeverFollowed shows that later writes then reach the opened folder
    // even after the path has come to name something else.
    auto place = openChosenFolder(folder.string());
    EXPECT_EQ(place.index(), 0u) << folder;
    if (place.index() == 0) states.allowed.add(folder.string(), std::get<0>(place));
    return folder.string();
  }
  // Empty when no record exists, because readFile gives an empty string for a file it cannot open.
  std::string lastFileRecord() { return readFile(fs::path(dataFolder) / "last-file.txt"); }
  // Counts the entries one level deep, hidden ones included. This is how the tests show that no
  // temporary file or stray sibling was left behind.
  std::size_t filesIn(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  }

  fs::path root;
  std::string dataFolder;
  States states;
  CommandTable table;
};

}  // namespace

// Paths match component by component once empty and dot segments are dropped. Different letter
// case, a dot-dot segment, a relative form, or an extra or missing component each make a different
// path.
TEST(AllowedPaths, ComparesComponentsWithSlashAsTheOnlySeparator) {
  Allowed allowed;
  allowed.add("/home/anna/Site");
  for (const char* same : {"/home/anna/Site", "/home/anna/Site/", "//home///anna/./Site", "/home/./anna/Site/."})
    EXPECT_TRUE(allowed.contains(same)) << same;
  for (const char* other : {"/home/anna/site", "/home/anna/Site/../Site", "home/anna/Site", "/home/anna\\Site",
                            "/home/anna/Site/x", "/home/anna"})
    EXPECT_FALSE(allowed.contains(other)) << other;
  // A backslash is an ordinary character, so this adds a separate entry that matches only itself.
  allowed.add("/home/anna\\Site");
  EXPECT_TRUE(allowed.contains("/home/anna\\Site"));
}

// checkChildName returns nothing for an acceptable name and a refusal text otherwise. Names
// reserved on other systems, dotfiles, accented names and inner spaces are all accepted.
TEST(ChildNames, AcceptsPlainNamesAndRefusesTheRest) {
  for (const char* ok : {"index.html", "CON", "photos", "caf\xC3\xA9.html", ".hidden", "a b"})
    EXPECT_FALSE(checkChildName(ok)) << ok;
  std::string longest(200, 'a');
  EXPECT_FALSE(checkChildName(longest));
  // Refused names include the empty name, dot and dot-dot, anything over 200 bytes, a trailing dot
  // or space, control characters, both slashes, and the characters other file systems forbid.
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
  // 101 copies of a two-byte sequence make 202 bytes but only 101 characters, so this name goes
  // over the limit.
  for (int i = 0; i < 101; ++i) accented += "\xC3\xA9";
  EXPECT_TRUE(checkChildName(accented));
}

// The header is decoded like an HTML form value. Percent escapes and plus-as-space are undone, and
// an ampersand ends the value, so anything after it is dropped.
TEST(PathHeader, DecodesAsAFormValue) {
  EXPECT_EQ(decodePathHeader("%2Fhome%2Fanna%2FCorner%20Shop.tavelune"), "/home/anna/Corner Shop.tavelune");
  EXPECT_EQ(decodePathHeader("/a+b"), "/a b");
  EXPECT_EQ(decodePathHeader("/a%2Bb%26c%3Dd"), "/a+b&c=d");
  EXPECT_EQ(decodePathHeader("/a&/etc/passwd"), "/a");
  EXPECT_EQ(decodePathHeader("/caf%C3%A9"), "/caf\xC3\xA9");
  // An escape that decodes to invalid UTF-8 becomes the replacement character. A percent sign
  // without two hex digits after it stays literal.
  EXPECT_EQ(decodePathHeader("/bad%FF"), "/bad\xEF\xBF\xBD");
  EXPECT_EQ(decodePathHeader("/100%"), "/100%");
  // Raw non-ASCII bytes or a newline in the undecoded header make it unusable, while a tab is let
  // through.
  EXPECT_FALSE(decodePathHeader("/caf\xC3\xA9"));
  EXPECT_FALSE(decodePathHeader("/a\nb"));
  EXPECT_TRUE(decodePathHeader("/a\tb"));
}

// The temporary file has the target's name with a leading dot and a fixed suffix. It sits in the
// target's own folder, after empty and dot segments are removed from the path.
TEST(TemporaryFile, SitsBesideTheTargetAsAHiddenFile) {
  EXPECT_EQ(temporaryFileFor("/home/anna/Corner Shop.tavelune"), "/home/anna/.Corner Shop.tavelune.tavelune-writing");
  EXPECT_EQ(temporaryFileFor("/x.html"), "/.x.html.tavelune-writing");
  EXPECT_EQ(temporaryFileFor("/a//b/./c.css"), "/a/b/.c.css.tavelune-writing");
}

// The page gets its paths only from child_file and child_dir. write_file then accepts each
// returned value, including a path inside a sub-folder created on request.
TEST_F(FileAccess, ChildFilesInAChosenFolderAreWrittenWhole) {
  std::string site = chooseFolder(root / "site");
  Reply file = call("child_file", {{"parent", site}, {"name", "index.html"}});
  ASSERT_EQ(file.kind, Reply::Kind::Json) << file.data;
  EXPECT_EQ(file.value, site + "/index.html");
  Reply dir = call("child_dir", {{"parent", site}, {"name", "photos"}, {"create", true}});
  ASSERT_EQ(dir.kind, Reply::Kind::Json) << dir.data;
  Reply photo = call("child_file", {{"parent", dir.value}, {"name", "a.jpg"}});
  ASSERT_EQ(photo.kind, Reply::Kind::Json);

  EXPECT_EQ(write(file.value.get<std::string>(), "<h1>Hi</h1>").kind, Reply::Kind::Json);
  // Raw body bytes, including a zero byte and bytes that are not UTF-8, reach the disk unchanged.
  EXPECT_EQ(write(photo.value.get<std::string>(), std::string("\xFF\xD8\x00\x01", 4)).kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(root / "site" / "index.html"), "<h1>Hi</h1>");
  EXPECT_EQ(readFile(root / "site" / "photos" / "a.jpg"), std::string("\xFF\xD8\x00\x01", 4));
  // Replacing keeps nothing of the old content and leaves no temporary file.
  EXPECT_EQ(write(file.value.get<std::string>(), "new").kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(root / "site" / "index.html"), "new");
  // The two entries are index.html and photos, which shows the temporary file was removed after
  // the replace.
  EXPECT_EQ(filesIn(root / "site"), 2u);
  // An HTML file is not a project: the last-file record is untouched.
  EXPECT_FALSE(fs::exists(fs::path(dataFolder) / "last-file.txt"));
}

// With create set to false, child_dir grants an existing sub-folder and refuses a missing one
// without creating it. A parent that was never chosen and a bad name each get their own refusal
// text.
TEST_F(FileAccess, ChildDirWithoutCreateNeedsAnExistingFolder) {
  std::string site = chooseFolder(root / "site");
  fs::create_directories(root / "site" / "old");
  Reply existing = call("child_dir", {{"parent", site}, {"name", "old"}, {"create", false}});
  ASSERT_EQ(existing.kind, Reply::Kind::Json);
  // Handing out an existing sub-folder also adds it to the allowed set.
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
  std::string site = chooseFolder(root / "site");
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
  // Dot-dot steps, encoded slashes, a backslash, a differently cased name, or a plus read as a
  // space all miss the allowed set. A header with raw non-ASCII bytes is treated as missing.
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
  // A write_file call with JSON arguments is refused with its own text, even when the path was
  // chosen.
  Request json;
  json.command = "write_file";
  json.args = {{"path", chosen}};
  EXPECT_EQ(callRequest(json).data, "write_file expects the file's bytes.");
  EXPECT_EQ(readFile(root / "secret.txt"), "keep");
  EXPECT_EQ(filesIn(root / "site"), 1u);  // only Page.html, from the "&" case
  EXPECT_EQ(filesIn(root), 3u);           // site, data, secret.txt
}

// Taking the launch file hands it out once. Invalid bytes in the content are replaced so the page
// receives valid text, the path is recorded as the last file, and the file becomes writable.
TEST_F(FileAccess, ProjectFilesOpenAsRepairedTextAndBecomeWritable) {
  fs::path project = root / "Corner Shop.tavelune";
  writeFileText(project, "{\"a\":\"\xFF\xC3\"}");
  states.incoming.setLaunch(project.string());
  Reply launch = call("launch_file", Json::object());
  ASSERT_EQ(launch.kind, Reply::Kind::Json) << launch.data;
  // The two invalid bytes each become their own replacement sequence in the returned text.
  EXPECT_EQ(launch.value.dump(), Json({{"name", "Corner Shop.tavelune"},
                                       {"path", project.string()},
                                       {"text", "{\"a\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}"}})
                                     .dump());
  EXPECT_EQ(lastFileRecord(), project.string());
  EXPECT_EQ(call("launch_file", Json::object()).value, nullptr);  // taken
  EXPECT_EQ(write(project.string(), "{}").kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(project), "{}");
}

TEST_F(FileAccess, ProjectFilesOpenWithoutTheirByteOrderMark) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {mark + "{\"site\":{}}", "{\"site\":{}}"},
      {mark + mark + "{}", mark + "{}"},  // only the first is the mark
      {"{\"a\":\"" + mark + "\"}", "{\"a\":\"" + mark + "\"}"},
      {mark, ""},
      {"\xEF\xBB{}", "\xEF\xBF\xBD{}"},  // not a whole mark: repaired as before
  };
  fs::path project = root / "Marked.tavelune";
  // setLaunch runs in every round because launch_file takes the launch file only once.
  for (const auto& [bytes, text] : cases) {
    writeFileText(project, bytes);
    states.incoming.setLaunch(project.string());
    Reply launch = call("launch_file", Json::object());
    ASSERT_EQ(launch.kind, Reply::Kind::Json) << launch.data;
    EXPECT_EQ(launch.value["text"], text) << bytes;
  }
}

// A read failure is reported as the system's message with the error number appended. Here the
// message is the one for reading a directory.
TEST_F(FileAccess, UnreadableProjectRejectsWithTheSystemText) {
  fs::create_directories(root / "folder.tavelune");
  states.incoming.setLaunch((root / "folder.tavelune").string());
  Reply reply = call("launch_file", Json::object());
  EXPECT_EQ(reply.kind, Reply::Kind::Rejection);
  EXPECT_EQ(reply.data, "Is a directory (os error 21)");
  EXPECT_EQ(osErrorText(EACCES), "Permission denied (os error 13)");
}

// Only a path with a .tavelune extension, in any letter case, updates the last-file record. Other
// files still open, but they are not recorded.
TEST_F(FileAccess, OnlyTavelunePathsAreRemembered) {
  fs::path old = root / "Old.quillmere";
  writeFileText(old, "{}");
  states.incoming.setLaunch(old.string());
  ASSERT_EQ(call("launch_file", Json::object()).kind, Reply::Kind::Json);
  EXPECT_FALSE(fs::exists(fs::path(dataFolder) / "last-file.txt"));
  // Saving it as a new .TAVELUNE file (any letter case) updates the record.
  std::string saved = (root / "New.TAVELUNE").string();
  // The new name must be in the allowed set before write_file accepts it.
  states.allowed.add(saved);
  ASSERT_EQ(write(saved, "{}").kind, Reply::Kind::Json);
  EXPECT_EQ(lastFileRecord(), saved);
}

// last_file reads the record, trims surrounding whitespace and line ends, writes the trimmed form
// back, and grants the path. A path that is gone or not a regular file gives its last component
// under missing. A blank record gives null.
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
  // A stray byte before the path gives null, not a missing entry.
  writeFileText(record, "\xFF" + project.string());
  EXPECT_EQ(call("last_file", Json::object()).value, nullptr);
  writeFileText(record, " \n ");
  EXPECT_EQ(call("last_file", Json::object()).value, nullptr);
}

// While the launch file is untaken, deliver replaces it and returns false. Once it has been taken,
// deliver keeps the path for take_incoming and returns true. Each delivered path is handed out
// once.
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

namespace {

// The x-path header as the bridge sends it (encodeURIComponent).
std::string pathHeader(const std::string& text) {
  // Escapes every byte except ASCII letters, digits and the marks that encodeURIComponent leaves
  // alone. A space becomes %20, and each byte of a multi-byte character is escaped separately.
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || std::strchr("-_.!~*'()", c)) {
      out += char(c);
    } else {
      char escape[4];
      // %% writes a literal percent sign and %02X two uppercase hex digits. The four-byte buffer
      // holds those three characters plus the terminator.
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      out += escape;
    }
  }
  return out;
}

// symlink_status looks at the link itself, so a link whose target is missing still counts.
bool isLink(const fs::path& path) {
  return fs::is_symlink(fs::symlink_status(path));
}

}  // namespace

TEST_F(FileAccess, ALinkAtTheTemporaryNameIsReplacedNotFollowed) {
  std::string site = chooseFolder(root / "site");
  writeFileText(root / "outside.txt", "keep");
  std::string index = call("child_file", {{"parent", site}, {"name", "index.html"}}).value.get<std::string>();
  fs::create_symlink(root / "outside.txt", root / "site" / ".index.html.tavelune-writing");
  // The same for a chosen file, whose folder is found by its path.
  fs::path project = root / "Shop.tavelune";
  states.allowed.add(project.string());
  fs::create_symlink(root / "outside.txt", root / ".Shop.tavelune.tavelune-writing");

  EXPECT_EQ(write(pathHeader(index), "<p>new</p>").kind, Reply::Kind::Json);
  EXPECT_EQ(write(pathHeader(project.string()), "{}").kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(root / "outside.txt"), "keep");
  EXPECT_EQ(readFile(root / "site" / "index.html"), "<p>new</p>");
  EXPECT_EQ(readFile(project), "{}");
  EXPECT_FALSE(isLink(root / "site" / "index.html"));
  EXPECT_FALSE(isLink(project));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "site" / ".index.html.tavelune-writing")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / ".Shop.tavelune.tavelune-writing")));
}

// child_dir refuses a sub-folder that is a symbolic link, whether or not create is set. A write
// also fails if a folder on its way was swapped for a link after the page got the path. The
// elsewhere folder stays empty throughout.
TEST_F(FileAccess, LinksBelowAChosenFolderAreNeverFollowed) {
  fs::create_directories(root / "elsewhere");
  std::string site = chooseFolder(root / "site");
  const std::string linkText =
      "\u201cphotos\u201d is a link to another place, and Tavelune writes only inside the folder you chose.";

  // A sub-folder that is a link from the start.
  fs::create_directory_symlink(root / "elsewhere", root / "site" / "photos");
  for (bool create : {true, false}) {
    Reply refused = call("child_dir", {{"parent", site}, {"name", "photos"}, {"create", create}});
    EXPECT_EQ(refused.kind, Reply::Kind::Rejection);
    EXPECT_EQ(refused.data, linkText);
  }

  // A sub-folder swapped for a link after the page was handed it.
  fs::remove(root / "site" / "photos");
  Reply photos = call("child_dir", {{"parent", site}, {"name", "photos"}, {"create", true}});
  ASSERT_EQ(photos.kind, Reply::Kind::Json) << photos.data;
  std::string picture = call("child_file", {{"parent", photos.value}, {"name", "a.jpg"}}).value.get<std::string>();
  // Renaming the real folder and putting a link at its old name changes what the path resolves to,
  // while the path the page holds stays the same.
  fs::rename(root / "site" / "photos", root / "site" / "old-photos");
  fs::create_directory_symlink(root / "elsewhere", root / "site" / "photos");
  Reply swapped = write(pathHeader(picture), "jpeg");
  EXPECT_EQ(swapped.kind, Reply::Kind::Rejection);
  EXPECT_EQ(swapped.data, linkText);
  EXPECT_TRUE(fs::is_empty(root / "elsewhere"));

  // The chosen folder itself renamed and a link put in its place: writes still
  // go to the folder that was chosen, wherever it is now.
  std::string index = call("child_file", {{"parent", site}, {"name", "index.html"}}).value.get<std::string>();
  fs::rename(root / "site", root / "moved");
  fs::create_directory_symlink(root / "elsewhere", root / "site");
  EXPECT_EQ(write(pathHeader(index), "<p>hi</p>").kind, Reply::Kind::Json);
  // The file appears under moved and not under elsewhere, even though the page's path now names
  // the link.
  EXPECT_EQ(readFile(root / "moved" / "index.html"), "<p>hi</p>");
  EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

// A granted path that is a link is replaced by a regular file, so the link's former target keeps
// its old content.
TEST_F(FileAccess, AChosenFileThatIsALinkIsReplacedAsALink) {
  writeFileText(root / "target.tavelune", "old");
  fs::create_symlink(root / "target.tavelune", root / "link.tavelune");
  states.allowed.add((root / "link.tavelune").string());
  EXPECT_EQ(write(pathHeader((root / "link.tavelune").string()), "new").kind, Reply::Kind::Json);
  EXPECT_FALSE(isLink(root / "link.tavelune"));
  EXPECT_EQ(readFile(root / "link.tavelune"), "new");
  EXPECT_EQ(readFile(root / "target.tavelune"), "old");
}

// Both names fit within 255 bytes, but adding the leading dot and the 17-byte suffix would push
// the temporary name past that. temporaryNameFor shortens it without splitting a character, keeps
// the suffix, and still gives the two names different temporary names.
TEST_F(FileAccess, LongNamesAreSavedWithAShortenedTemporaryName) {
  std::string cyrillic;
  for (int i = 0; i < 122; ++i) cyrillic += "\xD0\x96";  // Ж, 244 bytes
  std::string names[] = {cyrillic + ".tavelune", cyrillic + "\xD0\x90.tavelune"};
  for (const std::string& name : names) {
    ASSERT_LE(name.size(), 255u);
    fs::path project = root / name;
    states.allowed.add(project.string());
    Reply saved = write(pathHeader(project.string()), name);
    EXPECT_EQ(saved.kind, Reply::Kind::Json) << saved.data;
    EXPECT_EQ(readFile(project), name);
  }
  // The two names differ only in one character near the end, and their temporary names must still
  // differ.
  std::string first = temporaryNameFor(names[0]), second = temporaryNameFor(names[1]);
  EXPECT_LE(first.size(), 255u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(isValidUtf8(first)) << "cut inside a character";
  EXPECT_EQ(first.substr(first.size() - 17), ".tavelune-writing");
  EXPECT_EQ(filesIn(root), 4u);  // site, data and the two projects
}

// pathForPage turns any byte path into valid UTF-8 that pathFromPage maps back exactly. Valid
// UTF-8 passes unchanged, except characters from the range used for escaped bytes, which are
// escaped themselves so that the mapping stays reversible.
TEST(PagePaths, MapEveryByteToTextAndBack) {
  const std::string cases[] = {
      "/home/anna/Caf\xC3\xA9.tavelune",  // valid UTF-8 passes unchanged
      "/home/anna/caf\xE9.tavelune",      // Latin-1 byte
      "/x/\xFF\xFE/\xC3",                 // stray and cut-off bytes
      "/x/\xF4\x8F\xBF\xA9",              // a valid character from the escape range
      "/x/\xEF\xBF\xBD",                  // a real U+FFFD
  };
  for (const std::string& path : cases) {
    std::string text = pathForPage(path);
    EXPECT_TRUE(isValidUtf8(text)) << path;
    EXPECT_EQ(pathFromPage(text), path) << text;
  }
  EXPECT_EQ(pathForPage(cases[0]), cases[0]);
  // Different raw bytes must give different texts, otherwise two files would share one page path.
  EXPECT_NE(pathForPage("/caf\xE9"), pathForPage("/caf\xE8"));
  EXPECT_NE(pathForPage("/x/\xF4\x8F\xBF\xA9"), "/x/\xF4\x8F\xBF\xA9");
}

// The page sees the name with a replacement character, but the path field uses the reversible
// mapping. Saving through that path therefore rewrites the original file and creates no look-alike
// beside it, and last_file offers the same path again.
TEST_F(FileAccess, NamesThatAreNotUtf8AreOpenedSavedAndRemembered) {
  fs::path project = root / "caf\xE9.tavelune";
  writeFileText(project, "{\"v\":1}");
  states.incoming.setLaunch(project.string());
  Reply opened = call("launch_file", Json::object());
  ASSERT_EQ(opened.kind, Reply::Kind::Json) << opened.data;
  EXPECT_EQ(opened.value["name"], "caf\xEF\xBF\xBD.tavelune");
  std::string path = opened.value["path"].get<std::string>();
  Reply saved = write(pathHeader(path), "{\"v\":2}");
  ASSERT_EQ(saved.kind, Reply::Kind::Json) << saved.data;
  EXPECT_EQ(readFile(project), "{\"v\":2}");
  EXPECT_EQ(filesIn(root), 3u);  // site, data and the project: no look-alike beside it
  // The next start offers it again.
  Reply last = call("last_file", Json::object());
  ASSERT_EQ(last.kind, Reply::Kind::Json);
  EXPECT_EQ(last.value["path"], path);
  EXPECT_EQ(last.value["text"], "{\"v\":2}");

  // An export folder with such a name gets the files, not a new sibling.
  fs::create_directories(root / "Caf\xE9 site");
  chooseFolder(root / "Caf\xE9 site");
  // The page works with the mapped text of the folder's path, and child_dir and child_file accept
  // it as the chosen parent.
  std::string folder = pathForPage((root / "Caf\xE9 site").string());
  Reply photos = call("child_dir", {{"parent", folder}, {"name", "photos"}, {"create", true}});
  ASSERT_EQ(photos.kind, Reply::Kind::Json) << photos.data;
  std::string index = call("child_file", {{"parent", folder}, {"name", "index.html"}}).value.get<std::string>();
  std::string photo = call("child_file", {{"parent", photos.value}, {"name", "a.jpg"}}).value.get<std::string>();
  EXPECT_EQ(write(pathHeader(index), "<p>site</p>").kind, Reply::Kind::Json);
  EXPECT_EQ(write(pathHeader(photo), "jpeg").kind, Reply::Kind::Json);
  EXPECT_EQ(readFile(root / "Caf\xE9 site" / "index.html"), "<p>site</p>");
  EXPECT_EQ(readFile(root / "Caf\xE9 site" / "photos" / "a.jpg"), "jpeg");
  // Four entries: site, data, the project and the export folder.
  EXPECT_EQ(filesIn(root), 4u);
}

// Opening or saving a project removes a leftover temporary file beside it. A save onto a read-only
// project fails with the system message, keeps the old content, and leaves no temporary file.
TEST_F(FileAccess, LeftoversGoAndReadOnlyProjectsAreNotReplaced) {
  fs::path project = root / "Shop.tavelune";
  fs::path leftover = root / ".Shop.tavelune.tavelune-writing";
  writeFileText(project, "{}");
  writeFileText(leftover, "half a save");
  states.incoming.setLaunch(project.string());
  ASSERT_EQ(call("launch_file", Json::object()).kind, Reply::Kind::Json);
  EXPECT_FALSE(fs::exists(leftover)) << "removed on opening";

  writeFileText(leftover, "half a save");
  EXPECT_EQ(write(pathHeader(project.string()), "{\"saved\":1}").kind, Reply::Kind::Json);
  EXPECT_FALSE(fs::exists(leftover)) << "removed on saving";

  // The project is read-only for everyone, and the write is refused even though the folder itself
  // remains writable.
  fs::permissions(project, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Reply refused = write(pathHeader(project.string()), "{\"saved\":2}");
  EXPECT_EQ(refused.kind, Reply::Kind::Rejection);
  EXPECT_EQ(refused.data, "Permission denied (os error 13)");
  EXPECT_EQ(readFile(project), "{\"saved\":1}");
  EXPECT_FALSE(fs::exists(leftover));
}
