// The eight pages of the Help menu: title and paragraphs, fixed in the
// program.
#pragma once
#include <string>
#include <vector>

namespace vm {

struct HelpPage {
  const char* menuItem;                 // frmMain menu item ("HelpIntro", ...)
  const char* caption;                  // the item's caption
  std::string title;                    // text of the title label
  std::vector<std::string> paragraphs;  // 1..8, each one line of sentences
};

// In the order of the Help menu.
const std::vector<HelpPage>& HelpPageTable();
const HelpPage* FindHelpPage(const std::string& menuItem);

}  // namespace vm
