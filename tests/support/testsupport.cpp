/*
 * Supplies scratch folders, queued answers and timed polling; each TempDir is a subfolder of one
 * per-process base removed at normal exit.
 */
#include "support/testsupport.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/services.h"

namespace fs = std::filesystem;

namespace vmtest {

namespace {
// The per-process folder that holds every TempDir; removed when the tests end.
struct ProcessBase {
  fs::path path = fs::temp_directory_path() / ("velmora-test-" + std::to_string(getpid()));
  ~ProcessBase() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};
const fs::path& Base() {
  static ProcessBase base;
  return base.path;
}
}  // namespace

TempDir::TempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  fs::path base = Base();
  fs::create_directories(base);
  // The counter is shared by all tags, so "main" followed by "t" gives main-0 and t-1.
  fs::path p = base / (tag + "-" + std::to_string(counter++));
  // Clears what an earlier process with the same id may have left behind.
  fs::remove_all(p);
  fs::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
  std::ofstream o(file(name), std::ios::binary);
  o << contents;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream i(file(name), std::ios::binary);
  std::stringstream ss;
  ss << i.rdbuf();
  return ss.str();
}

vm::TransferAnswer ScriptedQuestions::AskTransfer() {
  ++asked;
  // An exhausted queue answers Cancel, and the question still counts in asked.
  if (answers.empty()) return vm::TransferAnswer::Cancel;
  auto a = answers.front();
  answers.erase(answers.begin());
  return a;
}

bool WaitFor(const std::function<bool()>& cond, double seconds) {
  const double end = vm::MonotonicSeconds() + seconds;
  while (vm::MonotonicSeconds() < end) {
    if (cond()) return true;
    usleep(10000);
  }
  // A last check catches a condition met during the final sleep; with seconds at 0 it is the only
  // check.
  return cond();
}

std::string StandinDir() { return VELMORA_STANDIN_DIR; }
std::string FixtureDir() { return VELMORA_FIXTURE_DIR; }

}  // namespace vmtest
