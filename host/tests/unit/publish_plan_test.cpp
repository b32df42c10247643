#include "core/publish_plan.h"

#include <gtest/gtest.h>

namespace tavelune {
namespace {

Manifest site(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<SiteFile> list;
  for (const auto& [name, data] : files) list.push_back({name, data});
  return manifestOf(list);
}

TEST(PublishPlan, UploadsOnlyWhatChangedInAnOrderThatKeepsTheSiteWhole) {
  Manifest before = site({{"index.html", "home"},
                          {"menu.html", "menu"},
                          {"style.css", "a{}"},
                          {"photos/old.jpg", "old"},
                          {"fonts/x.woff2", "font"}});
  Manifest after = site({{"index.html", "home 2"},
                         {"menu.html", "menu"},
                         {"style.css", "b{}"},
                         {"photos/new.jpg", "new"},
                         {"contact.html", "contact"},
                         {"fonts/x.woff2", "font"}});
  PublishPlan plan = planPublish(before, after);
  EXPECT_EQ(plan.upload, (std::vector<std::string>{"photos/new.jpg", "style.css", "contact.html", "index.html"}));
  EXPECT_EQ(plan.remove, (std::vector<std::string>{"photos/old.jpg"}));

  PublishPlan first = planPublish({}, after);
  EXPECT_EQ(first.upload.size(), after.size());
  EXPECT_TRUE(first.remove.empty());
  EXPECT_TRUE(planPublish(after, after).upload.empty());
}

TEST(PublishPlan, AManifestFromTheServerNeverLeadsOutsideTheSite) {
  std::string sha(64, 'a');
  std::string text = R"({"files":[
    {"name":"index.html","size":4,"sha256":")" +
                     sha + R"("},
    {"name":"../secret.txt","size":1,"sha256":")" +
                     sha + R"("},
    {"name":"/etc/passwd","size":1,"sha256":")" +
                     sha + R"("},
    {"name":"photos/../../x","size":1,"sha256":")" +
                     sha + R"("},
    {"name":".htaccess","size":1,"sha256":")" +
                     sha + R"("},
    {"name":"a/b/c/d.html","size":1,"sha256":")" +
                     sha + R"("},
    {"name":"tavelune-published.json","size":1,"sha256":")" +
                     sha + R"("},
    {"name":"photos/ok.jpg","size":-1,"sha256":")" +
                     sha + R"("},
    {"name":"photos/ok.png","size":3,"sha256":"short"}
  ]})";
  auto manifest = readManifest(text);
  ASSERT_TRUE(manifest);
  ASSERT_EQ(manifest->size(), 1u);
  EXPECT_EQ(manifest->begin()->first, "index.html");
  PublishPlan plan = planPublish(*manifest, {});
  EXPECT_EQ(plan.remove, (std::vector<std::string>{"index.html"}));

  EXPECT_FALSE(readManifest("not json"));
  EXPECT_FALSE(readManifest("[1,2]"));
}

TEST(PublishPlan, ManifestTextReadsBackTheSameAndIsStable) {
  Manifest m = site({{"index.html", "x"}, {"photos/a.jpg", std::string("\0\1\2", 3)}});
  std::string text = manifestText(m);
  EXPECT_EQ(text, manifestText(*readManifest(text)));
  EXPECT_EQ(m.at("photos/a.jpg").size, 3u);
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  PublishJournal journal{"base", m};
  auto back = readJournal(journalText(journal));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->base, "base");
  EXPECT_EQ(back->files.size(), 2u);
}

TEST(PublishPlan, NamesAndPlaces) {
  EXPECT_EQ(uploadingName("index.html"), ".index.html.tavelune-uploading");
  EXPECT_EQ(uploadingName("photos/a.jpg"), "photos/.a.jpg.tavelune-uploading");
  for (const char* good : {"index.html", "photos/a1b2.jpg", "fonts/inter-normal-400.woff2"})
    EXPECT_TRUE(siteFileName(good)) << good;
  for (const char* bad : {"", "/index.html", "../x", "photos/", "a//b", "a\\b", ".hidden", "a/b/c/d", "x\ny"})
    EXPECT_FALSE(siteFileName(bad)) << bad;

  struct Case {
    std::string kind, server;
    long port;
    std::string user, folder, keyFile;
    bool ok;
    std::string cleanFolder;
  };
  std::vector<Case> cases = {
      {"sftp", " example.com ", 22, "me", "public_html/", "", true, "public_html"},
      {"ftps", "ftp.example.com", 21, "me", "~/www//site/./", "", true, "www/site"},
      {"ftp", "192.168.1.4", 21, "me", "/var/www", "", true, "/var/www"},
      {"sftp", "::1", 2222, "me", "", "/home/me/.ssh/id_ed25519", true, ""},
      {"smb", "example.com", 22, "me", "", "", false, ""},
      {"sftp", "sftp://example.com", 22, "me", "", "", false, ""},
      {"sftp", "example.com/x", 22, "me", "", "", false, ""},
      {"sftp", "example.com", 0, "me", "", "", false, ""},
      {"sftp", "example.com", 70000, "me", "", "", false, ""},
      {"sftp", "example.com", 22, "", "", "", false, ""},
      {"sftp", "example.com", 22, "me\r\nDELE x", "", "", false, ""},
      {"ftps", "example.com", 21, "me", "www/../..", "", false, ""},
      {"ftps", "example.com", 21, "me", "www\r\nDELE index.html", "", false, ""},
      {"ftps", "example.com", 21, "me", "", "/key", false, ""},
      {"sftp", "example.com", 22, "me", "", "relative/key", false, ""},
  };
  for (const Case& c : cases) {
    PlaceResult r = readPlace(c.kind, c.server, c.port, c.user, c.folder, c.keyFile);
    EXPECT_EQ(bool(r.place), c.ok) << c.server << " " << c.folder;
    if (r.place) {
      EXPECT_EQ(r.place->folder, c.cleanFolder);
    } else {
      EXPECT_FALSE(r.problem.empty());
    }
  }
  EXPECT_NE(journalFileName(*readPlace("sftp", "a.com", 22, "me", "x", "").place),
            journalFileName(*readPlace("sftp", "a.com", 22, "me", "y", "").place));
}

}  // namespace
}  // namespace tavelune
