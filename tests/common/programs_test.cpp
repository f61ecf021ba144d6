// The external programs' names: one definition, seen alike through the main
// window's run commands and the contour set-up (both headers in one file
// must build and link), and the names of the stand-ins the tests run.
#include <gtest/gtest.h>

#include <string>

#include "contours/setup.h"
#include "mainwin/runcommands.h"
#include "platform/launcher.h"
#include "support/testsupport.h"

namespace {

TEST(ProgramNames, OneDefinitionNamesTheStandInsOfBothPrograms) {
  EXPECT_EQ(std::string(vm::kDCProgram), "Fixora");
  EXPECT_EQ(std::string(vm::kLCProgram), "Photra");
  for (const char* name : {vm::kDCProgram, vm::kLCProgram}) {
    const auto found = vm::ResolveProgram(name, vmtest::StandinDir());
    ASSERT_TRUE(found.has_value()) << name;
    EXPECT_EQ(*found, vmtest::StandinDir() + "/" + name);
  }
}

}  // namespace
