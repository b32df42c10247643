// A process killed at any moment while replacing a file leaves either the
// whole old file or the whole new one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/scoped_writes.h"

using namespace tavelune;
namespace fs = std::filesystem;

TEST(DurableWrite, KilledWritersLeaveAWholeOldOrNewFile) {
  fs::path folder = fs::temp_directory_path() / ("tavelune-crash-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string target = (folder / "Big Project.tavelune").string();
  const std::size_t size = 6 << 20;
  const std::string versions[2] = {std::string(size, 'A') + "end-a", std::string(size, 'B') + "end-b"};
  ASSERT_FALSE(replaceFileDurably(target, versions[0]));

  std::mt19937 random(12345);
  const int rounds = 30;
  int interrupted = 0;
  for (int round = 0; round < rounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) replaceFileDurably(target, versions[(i + round) % 2]);
    }
    ::usleep(std::uniform_int_distribution<int>(1000, 120000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++interrupted;

    std::ifstream in(target, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    ASSERT_TRUE(text == versions[0] || text == versions[1])
        << "round " << round << ": " << text.size() << " bytes ending "
        << text.substr(text.size() > 5 ? text.size() - 5 : 0);
  }
  EXPECT_EQ(interrupted, rounds);
  fs::remove_all(folder);
}
