/*
 * Checks how the first usable project path is picked from command-line arguments. Options are
 * skipped, relative names resolve against the given working folder, and local file URLs are
 * percent-decoded. Only an argument naming an existing regular file is returned.
 */
#include "core/launch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tavelune;
namespace fs = std::filesystem;

class LaunchArguments : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tavelune-launch-" + std::to_string(::getpid()));
    // A folder with a project-like name shows that directories are passed over.
    fs::create_directories(dir / "folder.tavelune");
    std::ofstream(dir / "Corner Shop.tavelune") << "{}";
    std::ofstream(dir / "second.tavelune") << "{}";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(LaunchArguments, PicksTheFirstExistingRegularFile) {
  std::string folder = dir.string();
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> expected;
  } cases[] = {
      {{}, std::nullopt},
      {{"--verbose", "-x"}, std::nullopt},
      {{"-v", "Corner Shop.tavelune"}, folder + "/Corner Shop.tavelune"},
      {{"folder.tavelune", "missing.tavelune", "second.tavelune"}, folder + "/second.tavelune"},
      {{folder + "/second.tavelune", "Corner Shop.tavelune"}, folder + "/second.tavelune"},
      {{"file://" + folder + "/Corner%20Shop.tavelune"}, folder + "/Corner Shop.tavelune"},
      {{"file://elsewhere/Corner%20Shop.tavelune", "second.tavelune"}, folder + "/second.tavelune"},
      {{"https://example.com/second.tavelune"}, std::nullopt},
      {{"-Corner Shop.tavelune"}, std::nullopt},
      // A path through ".." is resolved, so the project can be saved back.
      {{"folder.tavelune/../second.tavelune"}, folder + "/second.tavelune"},
  };
  // Each case pairs arguments with the expected absolute path, or with nothing when no argument
  // fits. A folder, a missing file, a file URL naming another host, an https URL and a
  // dash-prefixed name are all skipped.
  for (const auto& c : cases) EXPECT_EQ(launchFileFromArguments(c.args, folder), c.expected);
}

// Without a working folder, a relative name is returned as written, and the existence check uses
// the process's current folder. That is why the folder is changed here and restored afterwards.
TEST_F(LaunchArguments, RelativePathWithoutWorkingFolderStandsAsWritten) {
  fs::path old = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(launchFileFromArguments({"second.tavelune"}, std::nullopt), "second.tavelune");
  fs::current_path(old);
}
