// A process killed at any moment while replacing a file leaves either the
// whole old file or the whole new one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/scoped_writes.h"

using namespace tavelune;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFiller = 6 << 20;

// A whole version: its name line, a large body, and an end mark.
std::string version(const std::string& name) {
  return name + "\n" + std::string(kFiller, 'x') + "end";
}

// The name of the whole version in `text`, or nothing when it is cut or mixed.
std::optional<std::string> wholeVersion(const std::string& text) {
  std::size_t line = text.find('\n');
  if (line == std::string::npos) return std::nullopt;
  std::string name = text.substr(0, line);
  if (text != version(name)) return std::nullopt;
  return name;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

TEST(DurableWrite, KilledWritersLeaveAWholeOldOrNewFile) {
  fs::path folder = fs::temp_directory_path() / ("tavelune-crash-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string target = (folder / "Big Project.tavelune").string();
  std::string temporary = temporaryFileFor(target);
  // Kills fall anywhere from the start of a write to twice the time one whole
  // write takes here, so that both cases come up on a quiet or a busy machine.
  auto start = std::chrono::steady_clock::now();
  ASSERT_FALSE(replaceFileDurably(target, version("first")));
  auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  int longest = std::max(2000, static_cast<int>(2 * oneWrite.count()));

  // Rounds go on until a kill has landed while the temporary file was being
  // written and a writer has replaced the file before its kill; each round
  // checks that the file on disk is whole.
  std::mt19937 random(12345);
  int killedWhileWriting = 0, replacedBeforeKill = 0, round = 0;
  for (; round < 400 && (killedWhileWriting == 0 || replacedBeforeKill == 0); ++round) {
    std::string before = *wholeVersion(readFile(target));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i)
        replaceFileDurably(target, version("round " + std::to_string(round) + " write " + std::to_string(i)));
    }
    ::usleep(std::uniform_int_distribution<int>(500, longest)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto now = wholeVersion(readFile(target));
    ASSERT_TRUE(now) << "round " << round << ": the file on disk is cut or mixed";
    if (*now != before) ++replacedBeforeKill;
    if (fs::exists(fs::symlink_status(temporary))) ++killedWhileWriting;
  }
  std::printf("%d rounds: %d kills during a write, %d writes finished before a kill\n", round, killedWhileWriting,
              replacedBeforeKill);
  EXPECT_GT(killedWhileWriting, 0) << "no kill landed during a write in " << round << " rounds";
  EXPECT_GT(replacedBeforeKill, 0) << "no write finished before a kill in " << round << " rounds";
  fs::remove_all(folder);
}
