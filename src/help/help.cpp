#include "help/help.h"

#include <algorithm>
#include <climits>

#include "help/helplayout.h"
#include "help/helppages.h"
#include "help/indivhelp.h"
#include "mainwin/mainwindow.h"

namespace vm {

namespace {

constexpr int kParagraphLabels = 8;
constexpr int kMaxHelpLines = 32;            // lines 1..32 of an entry
constexpr uint32_t kTitleColour = 0x0000C0;  // dark red

// Narrower than this the page would need more than 16-bit tops; the window
// is held at this width.
constexpr int kSmallestHelpWidth = 3000;

std::string ParagraphLabel(int i) { return "Label1(" + std::to_string(i) + ")"; }

// Characters, not bytes: a multi-byte character counts once.
int16 CharacterCount(const std::string& s) {
  long n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return static_cast<int16>(std::min<long>(n, SHRT_MAX));
}

void HelpDesign(App& app, FormModel& f) {
  f.SetCaption("Help");
  f.SetFrame(FrameAroundInner(495, 450, 9585, 9135));
  f.AddLabel("Label0", "Help - ");
  f.SetLabelPlace("Label0", 120, 0, 6615, 375);
  struct Place {
    int top, width, height;
  };
  static const Place places[kParagraphLabels] = {{480, 6495, 1455},  {1440, 6855, 1335}, {2400, 7215, 2535},
                                                 {4560, 7575, 2895}, {5160, 8295, 1935}, {6240, 8775, 1575},
                                                 {7080, 9015, 1215}, {7680, 9135, 1455}};
  for (int i = 1; i <= kParagraphLabels; ++i) {
    const std::string name = ParagraphLabel(i);
    f.AddLabel(name, i == 1 ? "Label1" : "");
    const Place& p = places[i - 1];
    f.SetLabelPlace(name, 240, p.top, p.width, p.height);
  }
  f.onResize = [&app] { HelpFormResize(app); };
}

void IndivHelpDesign(FormModel& f) {
  f.SetCaption("Individual Help");
  f.SetFrame(FrameAroundInner(2040, 1230, 9945, 435));
}

}  // namespace

HelpLayoutConstants HelpPageLayoutConstants() {
  HelpLayoutConstants c;
  c.smallestWidth = kSmallestHelpWidth;
  return c;
}

void HelpFormResize(App& app) {
  if (!app.FormExists("frmHelp")) return;
  FormModel& f = app.Form("frmHelp");
  if (f.Frame().width < kSmallestHelpWidth) {
    // The nested resize lays the page out for the smallest width.
    f.SetWindowWidth(kSmallestHelpWidth);
    return;
  }
  const HelpPageState& st = app.s.helpPage;
  const int n = std::clamp<int>(st.HelpParaCount, 0, kParagraphLabels);
  const std::vector<int16> lengths(st.HelpParaLength.begin() + 1, st.HelpParaLength.begin() + 1 + n);
  const HelpLayout lay = LayOutHelpParagraphs(lengths, f.Frame().width, HelpPageLayoutConstants());
  f.SetLabelWidth("Label0", lay.labelWidth);
  for (int i = 1; i <= n; ++i) f.SetLabelWidth(ParagraphLabel(i), lay.labelWidth);
  for (int i = 1; i <= n; ++i) f.SetLabelTop(ParagraphLabel(i), lay.tops[static_cast<size_t>(i - 1)]);
  // Raises this handler once more when the height changes; that pass finds
  // the same values and ends the chain.
  f.SetWindowHeight(lay.height);
}

void ShowHelpPage(App& app, const std::string& title, const std::vector<std::string>& paragraphs) {
  FormModel& f = app.Form("frmHelp");
  f.Show();
  // Eight labels: a longer page shows its first eight paragraphs.
  const int n = std::min<int>(static_cast<int>(paragraphs.size()), kParagraphLabels);
  for (int i = 1; i <= kParagraphLabels; ++i) f.SetLabelVisible(ParagraphLabel(i), i <= n);
  f.SetLabelCaption("Label0", title);
  HelpPageState& st = app.s.helpPage;
  st.HelpParaCount = static_cast<int16>(n);
  for (int i = 1; i <= n; ++i) {
    const std::string& p = paragraphs[static_cast<size_t>(i - 1)];
    f.SetLabelCaption(ParagraphLabel(i), p);
    st.HelpParaLength[static_cast<size_t>(i)] = CharacterCount(p);
  }
  HelpFormResize(app);
}

void ShowIndivHelp(App& app, const std::vector<std::string>& lines) {
  FormModel& f = app.Form("frmIndivHlp");
  f.Show();
  f.Activate();
  const long height = static_cast<long>(lines.size()) * app.s.help.IndivHelpLineHeight + app.s.help.IndivHelpBaseHeight;
  f.SetWindowHeight(static_cast<int>(std::min<long>(height, SHRT_MAX)));
  // Cleared first, so the new entry starts at the top of the window it was
  // sized for.
  f.Cls();
  for (const std::string& l : lines) f.PrintLine(l);
}

void ShowIndivHelpEntry(App& app, int entry) {
  if (entry < 0 || entry >= static_cast<int>(app.s.help.IndivHelpLineCount.size())) return;
  const IndivHelpTable& t = app.s.help;
  const int count = std::clamp<int>(t.IndivHelpLineCount[static_cast<size_t>(entry)], 0, kMaxHelpLines);
  const auto& text = t.IndivHelpText[static_cast<size_t>(entry)];
  ShowIndivHelp(app, std::vector<std::string>(text.begin() + 1, text.begin() + 1 + count));
}

void IndivHelpKeyPress(App& app, int& key) {
  if (key != 27 || !app.FormExists("frmIndivHlp")) return;
  FormModel& f = app.Form("frmIndivHlp");
  f.Hide();
  f.Cls();
}

void FillIndivHelpTable(Store& s) {
  IndivHelpTable& t = s.help;
  for (const IndivHelpEntry& e : IndivHelpEntries()) {
    const size_t n = std::min<size_t>(e.lines.size(), kMaxHelpLines);
    t.IndivHelpLineCount[static_cast<size_t>(e.entry)] = static_cast<int16>(n);
    for (size_t l = 1; l <= n; ++l) t.IndivHelpText[static_cast<size_t>(e.entry)][l] = e.lines[l - 1];
  }
}

void InstallHelp(App& app) {
  app.designs["frmHelp"] = [&app](FormModel& f) { HelpDesign(app, f); };
  app.designs["frmIndivHlp"] = IndivHelpDesign;
  for (const HelpPage& p : HelpPageTable()) {
    const HelpPage* page = &p;
    app.actions[std::string("frmMain.") + p.menuItem] = [&app, page] {
      ShowHelpPage(app, page->title, page->paragraphs);
    };
  }
  // The Help menu's "Load DCO" has no page: choosing it does nothing.
  app.actions["frmMain.HelpLoadDCO"] = [] {};
  for (const LabelSpec& l : MainLabelTable()) {
    const int entry = l.helpEntry;
    app.actions[std::string("frmMain.") + l.name] = [&app, entry] { ShowIndivHelpEntry(app, entry); };
  }
}

}  // namespace vm
