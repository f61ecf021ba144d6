// The help windows as services: the topic help window frmHelp (pages of at
// most eight paragraphs) and the per-parameter help window frmIndivHlp
// (lines printed onto the window). Any window may call them with its own
// texts; the Help menu and the main window's parameter labels are wired by
// InstallHelp.
#pragma once
#include <string>
#include <vector>

#include "common/app.h"
#include "help/helplayout.h"

namespace vm {

// Shows a page of at most eight paragraphs in frmHelp (created on first use).
void ShowHelpPage(App& app, const std::string& title, const std::vector<std::string>& paragraphs);
// Shows lines 1..count of a help entry in frmIndivHlp (cleared first, height count*210+500 twips).
void ShowIndivHelp(App& app, const std::vector<std::string>& lines);

// frmIndivHlp.Form.KeyPress: Escape (27) hides the window and wipes what is
// printed on it; any other key does nothing. The code is left as it is.
void IndivHelpKeyPress(App& app, int& key);
// frmHelp.Form.Resize: lays the page on show out again for the window's
// width and puts its height back to the estimate.
void HelpFormResize(App& app);
// The layout constants of frmHelp's pages (the smallest width included).
HelpLayoutConstants HelpPageLayoutConstants();

// Registers the designs of frmHelp and frmIndivHlp, the Help menu's page
// items (and "Load DCO", which does nothing) and the 68 label clicks.
void InstallHelp(App& app);

// Start-up: writes every per-parameter help entry into IndivHelpTable.
void FillIndivHelpTable(Store& s);
// The main window's label click: shows entry `entry` of IndivHelpTable.
void ShowIndivHelpEntry(App& app, int entry);

}  // namespace vm
