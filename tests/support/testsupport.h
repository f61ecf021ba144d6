// Shared helpers of the tests: a scratch folder per test and fake services.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/app.h"

namespace vmtest {

// A fresh empty folder in this test process's own folder under the temporary
// folder, removed at destruction.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = "t");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;
 private:
  std::string path_;
};

// Answers the transfer question from a queue; records how often it was asked.
class ScriptedQuestions : public vm::QuestionService {
 public:
  std::vector<vm::TransferAnswer> answers;
  int asked = 0;
  vm::TransferAnswer AskTransfer() override;
};

// Polls cond until it holds or the seconds (monotonic clock) have passed;
// true when it held. For effects of runs that the code under test does not wait for.
bool WaitFor(const std::function<bool()>& cond, double seconds);

std::string StandinDir();
std::string FixtureDir();

}  // namespace vmtest
