// The order of the system calls of a write-then-rename: the temporary file
// reaches the disk before the rename and the folder after it. fsync and
// rename are taken over in this test program to record what they are called
// on; both pass the call on unchanged.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/textfile.h"
#include "params/dcifile.h"
#include "support/mainfixture.h"
#include "support/testsupport.h"
#include <fstream>
#include <sstream>

namespace {
bool gRecording = false;
std::vector<std::string> gCalls;
}  // namespace

extern "C" int fsync(int fd) {
  if (gRecording) {
    struct stat st {};
    fstat(fd, &st);
    gCalls.push_back(S_ISDIR(st.st_mode) ? "fsync folder" : "fsync file " + std::to_string(st.st_size));
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
  if (gRecording) gCalls.push_back(std::string("rename to ") + to);
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

TEST(WriteLinesAtomic, FileReachesTheDiskBeforeTheRenameAndTheFolderAfter) {
  vmtest::TempDir d("sync");
  d.write("a.dci", "old\r\n");
  gCalls.clear();
  gRecording = true;
  vm::WriteLinesAtomic(d.file("a.dci"), {"new", "lines"});
  gRecording = false;
  EXPECT_EQ(gCalls, (std::vector<std::string>{"fsync file 12", "rename to " + d.file("a.dci"), "fsync folder"}));
  EXPECT_EQ(d.read("a.dci"), "new\r\nlines\r\n");
}

TEST(WriteLinesAtomic, AWorkingFileIsRenamedIntoPlaceWithoutWaitingForTheDisk) {
  vmtest::TempDir d("nosync");
  d.write("Contour.dci", "old\r\n");
  gCalls.clear();
  gRecording = true;
  vm::WriteLinesAtomic(d.file("Contour.dci"), {"new", "lines"}, "\r\n", false, vm::LinkRule::WriteThrough, false);
  gRecording = false;
  EXPECT_EQ(gCalls, (std::vector<std::string>{"rename to " + d.file("Contour.dci")}));
  EXPECT_EQ(d.read("Contour.dci"), "new\r\nlines\r\n");
}

// The DC input file a contour grid rewrites for each run is not flushed; a
// save outside a grid is.
TEST(WriteLinesAtomic, TheGridsDCInputWritesDoNotWaitForTheDisk) {
  MainFixture m;
  std::ifstream in(vmtest::FixtureDir() + "/dci/full.dci", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  m.dir.write("model.dci", ss.str());
  bool old = false;
  ASSERT_TRUE(vm::LoadDCIFile(m.app, m.dir.path(), "model.dci", &old));
  auto flushes = [&](vm::int16 gridRunning) {
    m.app.s.ContourRunActive = gridRunning;
    gCalls.clear();
    gRecording = true;
    const bool written = vm::WriteDCIFile(m.app, m.dir.path(), "Contour.dci");
    gRecording = false;
    EXPECT_TRUE(written);
    size_t n = 0;
    for (const std::string& c : gCalls) n += c.rfind("fsync", 0) == 0;
    return n;
  };
  EXPECT_EQ(flushes(vm::kTrue), 0u);
  EXPECT_EQ(flushes(vm::kFalse), 2u);
}

}  // namespace
