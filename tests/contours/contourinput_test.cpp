// The contour Test's and grid's DC input files are written from the
// variables after a load: they hold the loaded values, not the shorter
// texts the main window shows (dP/dt .33443D-09 for .334425D-09).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "contourfixture.h"
#include "params/paramfiles.h"

namespace {

struct ContourInput : vmtest::ContourFixture, ::testing::Test {
  ContourInput() { setenv("VELMORA_FIXORA_SURFACE", "1", 1); }
  ~ContourInput() override { unsetenv("VELMORA_FIXORA_SURFACE"); }
  // Line 8 of a DC input file in the work folder: JDPHS, J.D. zero, period, dP/dt, phase shift.
  std::string Line8(const std::string& name) { return vmtest::Lines(dir.read(name))[7]; }
};

TEST_F(ContourInput, TheTestAndTheGridWriteTheLoadedValues) {
  dir.write("model.dci", vmtest::DCIFixture("precise.dci"));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "model.dci", nullptr));
  const std::string loaded = vmtest::Lines(vmtest::DCIFixture("precise.dci"))[7];
  ASSERT_EQ(loaded, "1    7522.664328  .1234560000D+01   .334425D-09     .0125");
  EXPECT_EQ(app.main.Text("Text12"), "  .33443D-09");
  app.s.files.StartDir = vmtest::StandinDir();
  vm::FormModel& f = SetupForm();
  const char* boxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text9"};
  const char* texts[] = {"0.40", "0.42", "2", "60", "70", "2", "1"};
  for (int k = 0; k < 7; ++k) f.SetText(boxes[k], texts[k]);
  app.Act("frmCalcContourData.Command1");
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  EXPECT_EQ(Line8("Contour.dci"), loaded);
  app.hooks.setContourOutputName("grid.txt");
  app.Act("frmCalcContourData.Command3");
  EXPECT_EQ(Line8("Contour0.dci"), loaded);
  EXPECT_EQ(Line8("Contour.dci"), loaded);
}

}  // namespace
