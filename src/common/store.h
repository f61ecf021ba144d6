// The shared state store: one object, owned by the application and passed
// to what needs it. Arrays are sized so the system's own 1-based indices
// can be used directly (element 0 unused unless stated).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

using int16 = int16_t;
constexpr int16 kTrue = -1;   // flags hold -1 and 0
constexpr int16 kFalse = 0;

struct ModelParameters {
  int16 MPAGE = 0, NREF = 0, MREF = 0, IFSMV1 = 0, IFSMV2 = 0, ICOR1 = 0, ICOR2 = 0, LD = 0, JDPHS = 0;
  double HJD0 = 0, PERIOD = 0, DPDT = 0, PSHIFT = 0;
  int16 MODE = 0, IPB = 0, IFAT1 = 0, IFAT2 = 0, N1 = 0, N2 = 0, N1L = 0, N2L = 0;
  double PER = 0, DPERDT = 0, THE = 0, VUNIT = 0, E = 0, A = 0, F1 = 0, F2 = 0, VGA = 0, XINCL = 0,
         GR1 = 0, GR2 = 0, MH = 0, TAVH = 0, TAVC = 0, ALB1 = 0, ALB2 = 0, Potential1 = 0,
         Potential2 = 0, RM = 0, XBOL1 = 0, XBOL2 = 0, YBOL1 = 0, YBOL2 = 0;
  double PHSTRT = 0, PHSTOP = 0;
  int16 BandNumber = 0;
  double LCL1Saved = 0, LCL2Saved = 0;
  // The LC input writer stores T / 10000 here (not in TAVH/TAVC).
  double TAVHScaled = 0, TAVCScaled = 0;
};

// Three generations: current values live in the variables; these are the
// previous and the older copies of the adjustable ones.
struct ParameterHistory {
  static constexpr int kScalars = 21;  // A, E, PER, F1, F2, PSHIFT, VGA, XINCL, GR1, GR2,
                                       // TAVH, TAVC, ALB1, ALB2, Pot1, Pot2, RM, HJD0, PERIOD, DPDT, DPERDT
  std::array<double, kScalars> prev{}, older{};
  // [star 1..2][spot 1..10]
  double SpotLatPrev[3][11]{}, SpotLatOlder[3][11]{}, SpotLngPrev[3][11]{}, SpotLngOlder[3][11]{},
         SpotRadPrev[3][11]{}, SpotRadOlder[3][11]{}, SpotTfPrev[3][11]{}, SpotTfOlder[3][11]{};
  // per data-set row 1..7
  std::array<double, 8> L1Prev{}, L1Older{}, L2Prev{}, L2Older{}, X1Prev{}, X1Older{}, X2Prev{}, X2Older{};
  // Whether each generation holds parameters (a DC input load or a standard
  // run filled it): a revert to one that does not would zero the model.
  bool prevHeld = false, olderHeld = false;
};

struct CurveSettings {
  std::array<std::string, 8> CurveFile{};
  std::array<int16, 8> CurveBand{};
  std::array<double, 8> CurveWavelength{}, CurveL1{}, CurveL2{}, CurveX1{}, CurveX2{}, CurveY1{},
      CurveY2{}, CurveSigma{}, CurveNoise{}, CurveOpsf{}, CurveEL3{};
  int16 NumRVCurves = 0, NumLCCurves = 0;
  // The radial-velocity count the data-files window showed at its opening:
  // its OK switches the curves by the count only when the user changed it.
  int16 OpenedNumRVCurves = 0;
};

struct ObservationData {
  static constexpr int kMaxPoints = 9000;
  std::array<int16, 8> NPoints{};  // -1 after a file of unsupported shape
  // [row 1..7][point 1..9000]
  std::array<std::vector<double>, 8> ObsTime, ObsValue, ObsWeight;
  ObservationData() {
    for (int r = 0; r < 8; ++r) {
      ObsTime[r].assign(kMaxPoints + 1, 0.0);
      ObsValue[r].assign(kMaxPoints + 1, 0.0);
      ObsWeight[r].assign(kMaxPoints + 1, 0.0);
    }
  }
};

struct SpotTable {
  // [star 1..2][spot 1..10], radians (temperature factor plain)
  double SpotLatitude[3][11]{}, SpotLongitude[3][11]{}, SpotRadius[3][11]{}, SpotTempFactor[3][11]{};
  int16 NumSpots1 = 0, NumSpots2 = 0, SpotCount = 0;
  int16 SavedNumSpots1 = 0, SavedNumSpots2 = 0;
  int16 SpotAStar = 0, SpotANumber = 0, SpotBStar = 0, SpotBNumber = 0;
  // Spot A and B as the spots window found them when it was opened (its Cancel puts them back).
  int16 SavedSpotAStar = 0, SavedSpotANumber = 0, SavedSpotBStar = 0, SavedSpotBNumber = 0;
};

struct AdjustSelection {
  std::array<std::string, 36> AdjustKeys{};      // 1..35: "0" adjust, "1" hold
  std::array<std::string, 36> AdjustKeyNames{};  // 1..35
  std::array<int16, 21> AdjustedKeys{};          // 1..NumAdjusted, ascending
  int16 NumAdjusted = 0;
};

struct IncrementSet {
  std::array<double, 28> DEL{};  // DEL[1]..DEL[27]
  // After the increments window's OK DEL27 is held as the text of its box
  // (DEL[27] then holds its value); a load or start-up holds a number only.
  bool DEL27IsText = false;
  std::string DEL27Text;
};

struct DCSwitches {
  int16 IFDER = 0, IFM = 0, IFR = 0;
  double XLAMDA = 0;
  int16 KDISK = 0, KO = 0, NPPL = 0, IFVC1 = 0, IFVC2 = 0, NLC = 0, ISYM = 0;
};

struct DCResults {
  std::array<int16, 21> DCParamNumbers{}, DCCurveNumbers{};
  std::array<double, 21> DCInputValues{}, DCCorrections{}, DCNewValues{}, DCStdDevs{};
  double DCWres = 0, DCWresPredicted = 0;
  std::vector<std::vector<std::string>> Correlation = std::vector<std::vector<std::string>>(26, std::vector<std::string>(26));
  std::array<int16, 16> CorrectionApplied{};
};

struct PlotSettings {
  int16 PlotContent = 0, JoinPoints = 0, GridLines = 0;
  uint32_t PlotColour = 0, PlotBackColour = 0;
};

struct ContourSetup {
  int16 ContourXParam = 0, ContourYParam = 0;
  double ContourXMin = 0, ContourXMax = 0, ContourYMin = 0, ContourYMax = 0;
  int16 ContourM = 0, ContourN = 0, ContourIterations = 0;
  double ContourDelay = 0;
  int16 ContourZoom = 0;
  float ContourRunSeconds = 0;
  std::array<std::string, 5> ContourParamNames{};  // 1..4
  int16 ContourDataPresent = 0;
  // The name (no folder) of the contour data file the next grid run writes;
  // the set-up window shows it in Label18.
  std::string ContourOutputName;
  // Points of the last grid run whose DC runs failed.
  int ContourFailedPoints = 0;
};

// The residual grid of the last grid run or contour file read, and the fine
// grid interpolated from it for the plot.
struct ContourGrid {
  static constexpr int kSize = 201;       // grid indices 0..200
  static constexpr int kZoomSize = 1001;  // fine indices 0..1000
  static constexpr double kFailedWres = 99;  // residual sum written for a failed point
  static constexpr int16 kFailedFlag = -1;   // its flag: the point has no value
  // [i][j]: X index i, Y index j.
  std::vector<std::array<double, kSize>> ContourWres = std::vector<std::array<double, kSize>>(kSize);
  std::vector<std::array<int16, kSize>> ContourFlag = std::vector<std::array<int16, kSize>>(kSize);
  double ContourWresMin = 0, ContourWresMax = 0;
  double MinContour = 0, MaxContour = 0;
  int16 ContourDecimals = 0;
  double ContourLineCount = 0;
  // Fine grid (u, v) at u * kZoomSize + v; NaN where a failed point leaves no value.
  std::vector<double> ContourZoomGrid = std::vector<double>(static_cast<size_t>(kZoomSize) * kZoomSize);
  double& Zoom(int u, int v) { return ContourZoomGrid[static_cast<size_t>(u) * kZoomSize + static_cast<size_t>(v)]; }
  double Zoom(int u, int v) const { return ContourZoomGrid[static_cast<size_t>(u) * kZoomSize + static_cast<size_t>(v)]; }
  int16 ZoomCountX = 0, ZoomCountY = 0;
  // The contour plot's box in twips, as its frame last drew it.
  double ContourPlotLeft = 0, ContourPlotRight = 0, ContourPlotTop = 0, ContourPlotBottom = 0;
  bool Failed(int i, int j) const { return ContourFlag[static_cast<size_t>(i)][static_cast<size_t>(j)] == kFailedFlag; }
};

struct IndivHelpTable {
  std::array<int16, 100> IndivHelpLineCount{};                        // 0..99
  std::vector<std::array<std::string, 33>> IndivHelpText = std::vector<std::array<std::string, 33>>(100);
  int16 IndivHelpLineHeight = 0, IndivHelpBaseHeight = 0;
};

// Help lines of the spots window's row labels: items 1..8, lines 1..10.
struct SpotHelpTable {
  std::array<int16, 9> SpotHelpLineCount{};
  std::array<std::array<std::string, 11>, 9> SpotHelpText{};
};

// The help page last shown in frmHelp: what its re-flow needs besides the
// window's width. Outlives the window.
struct HelpPageState {
  int16 HelpParaCount = 0;
  std::array<int16, 11> HelpParaLength{};  // 1..HelpParaCount
};

// What the contour help window's layout needs besides its width; outlives
// the window.
struct HelpContoursState {
  int16 HelpContoursCount = 0;
  std::array<int16, 11> HelpContoursLengths{};  // 1..HelpContoursCount
};

struct CurrentFiles {
  std::string WorkDir, StartDir, LCIFileName, DCIFileName, LCOFileName, DCOFileName;
  std::string LCDataFileName;
  std::array<std::string, 3> RVDataFileName{};  // 1..2
  std::string ContourDataFileName;
};

// What the LC output reader took from an LC output (rows 1..count; later
// rows keep what earlier reads of the kind left), and the name it was read
// under.
struct LCOResults {
  static constexpr int kMaxRows = 9000;
  std::string FileName;
  int16 LCOMode = 0;
  double LCOInclination = 0, LCOT1 = 0, LCOT2 = 0, LCOPot1 = 0, LCOPot2 = 0, LCOMassRatio = 0, LCOL2 = 0;
  std::vector<double> LCOPhase = std::vector<double>(kMaxRows + 1), LCOLight = std::vector<double>(kMaxRows + 1),
                      LCORV1 = std::vector<double>(kMaxRows + 1), LCORV2 = std::vector<double>(kMaxRows + 1);
  double LCOLightMax = 0;
  int16 LCOPointCount = 0;
  double PlotXMin = 0, PlotXMax = 0, PlotYMin = 0, PlotYMax = 0;
};

// Observed points drawn over the plots (light curve 1..5000; the two
// radial-velocity curves [1..2][1..9000]).
struct PlotObservedData {
  static constexpr int kMaxLC = 5000, kMaxRV = 9000;
  std::vector<double> LCDataX = std::vector<double>(kMaxLC + 1), LCDataY = std::vector<double>(kMaxLC + 1);
  int16 LCPointCount = 0;
  std::array<std::vector<double>, 3> RVDataX{std::vector<double>(), std::vector<double>(kMaxRV + 1),
                                             std::vector<double>(kMaxRV + 1)},
      RVDataY{std::vector<double>(), std::vector<double>(kMaxRV + 1), std::vector<double>(kMaxRV + 1)};
  std::array<int16, 3> RVPointCount{}, RVDataLoaded{};
};

struct Store {
  ModelParameters mp;
  ParameterHistory history;
  CurveSettings curves;
  ObservationData obs;
  SpotTable spots;
  AdjustSelection adjust;
  IncrementSet inc;
  DCSwitches dc;
  DCResults dcres;
  PlotSettings plot;
  ContourSetup contour;
  ContourGrid contourGrid;
  IndivHelpTable help;
  SpotHelpTable spotHelp;
  HelpPageState helpPage;
  HelpContoursState helpContours;
  CurrentFiles files;
  // What each plot window draws: the last LC output kept of its kind, a
  // light curve (mpage 1) in frmPlotLC, radial velocities (mpage 2) in
  // frmPlotRV. A read of one kind leaves the other window's output alone.
  LCOResults lcoLC, lcoRV;
  PlotObservedData plotData;
  int16 PlotRVLoading = 0;

  // Flags (-1 / 0) and codes.
  int16 DCMode = 0;
  int16 LoadFailed = 0;
  int16 OldFormatInput = 0;
  int16 FileDialogPurpose = 0;
  int16 CurveFileRow = 0;
  int16 RVDataSet = 0;
  int16 TransferDCToLC = 0;
  int16 TransferCancelled = 0;
  int16 CustomDCO = 0;
  int16 DCOReadFailed = 0;
  int16 ContourRunActive = 0;
  int16 FormLoading = 0;
  int16 LCDataFilter = 0;
  int16 IODialogSetup = 0;
  double DegPerRad = 0;

  // First-field widths of the DC input readers, lines 1..18.
  std::array<int16, 19> DCIFirstFieldWidth{}, OldDCIFirstFieldWidth{};

  // DC input file line stores: lines as last built by the writer and as last
  // read (re-aligned) by the readers, by line number 1..20.
  std::array<std::string, 21> DCILines{}, InputLine{};
  // Rad/Conv state of the stars as the DC input readers set it from the albedos.
  int16 Star1Radiative = 0, Star2Radiative = 0;
};

}  // namespace vm
