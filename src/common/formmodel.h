// The state of a window's controls, with the event rules the handlers rely
// on: a change made from code raises the control's event at once, inside
// the call, and only when the value really changes. Qt windows are views
// of a FormModel: they mirror it and feed user input back into it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "platform/services.h"

namespace vm {

class DrawSurface;

struct TextBox {
  std::string text;
  bool visible = true, enabled = true;
  uint32_t color = kWindowText;      // fore colour
  uint32_t backColor = kWhite;
};

struct ListBox {
  std::vector<std::string> items;
  int index = -1;                   // selected position, -1 none
  std::string text;                 // the text part (the selected entry's text)
  bool visible = true, enabled = true;
  uint32_t color = kWindowText;
};

struct OptionButton {
  std::string caption;
  std::string group;                // options of one group exclude each other
  bool value = false, visible = true, enabled = true;
};

// Check box values: unticked, ticked, greyed. Only kTicked counts as ticked.
constexpr int kUnticked = 0, kTicked = 1, kGreyed = 2;

struct CheckBox {
  std::string caption;
  int value = kUnticked;
  bool visible = true, enabled = true;
};

// A command button. The default button takes Enter, the cancel button
// Escape, when the window receives the key (see FormModel::KeyPress).
struct CommandButton {
  std::string caption;
  bool visible = true, enabled = true;
  bool isDefault = false, isCancel = false;
};

// Key codes the windows' KeyPress handlers test.
constexpr int kKeyEnter = 13, kKeyEscape = 27;

// A control array element is a plain control named "Text1(3)".
std::string ArrayName(const std::string& base, int index);
// The index of `name` as an element of array `base`; -1 when it is not one.
int ArrayIndex(const std::string& name, const std::string& base);

struct MenuEntry {
  std::string caption;
  bool enabled = true, checked = false, visible = true;
};

struct LabelCtl {
  std::string caption;
  uint32_t color = kBlack;
  bool visible = true;
  bool crosshair = false;           // crosshair mouse pointer over the label
  // Place and size in twips within the window (0 where a view lays it out).
  int left = 0, top = 0, width = 0, height = 0;
};

// A window's outer frame in twips (borders and title bar included): the
// top-left corner from the screen's, and the outer width and height.
struct WindowFrame {
  int left = 0, top = 0, width = 0, height = 0;
};

// A sizable window's border (each side) and title bar, in twips: what lies
// between its inner area and its outer frame.
constexpr int kBorderTwips = 60, kTitleBarTwips = 300;
constexpr WindowFrame FrameAroundInner(int innerLeft, int innerTop, int innerWidth, int innerHeight) {
  return {innerLeft - kBorderTwips, innerTop - kBorderTwips - kTitleBarTwips, innerWidth + 2 * kBorderTwips,
          innerHeight + 2 * kBorderTwips + kTitleBarTwips};
}

class FormModel {
 public:
  enum class Kind { Text, List, Option, Menu, Label, Caption, Window, Check, Button };

  explicit FormModel(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Events of the window's code. Raised from code and from user input alike.
  std::function<void(const std::string&)> onChange;   // text box text changed
  // List index changed, option selected, check box value changed, button pressed.
  std::function<void(const std::string&)> onClick;
  // A key (character code) received by control `name`, or by the window
  // itself when `name` is empty; see KeyPress.
  std::function<void(const std::string& name, int key)> onKeyPress;
  // View notification: a property of control `name` changed.
  std::function<void(Kind, const std::string&)> onUpdate;

  // Declaring controls (design values).
  void AddText(const std::string& name, std::string designText);
  void AddList(const std::string& name);
  void AddOption(const std::string& name, std::string caption, std::string group);
  void AddMenu(const std::string& name, std::string caption);
  void AddLabel(const std::string& name, std::string caption);
  void AddCheck(const std::string& name, std::string caption);
  void AddButton(const std::string& name, std::string caption);
  bool HasText(const std::string& name) const { return texts_.count(name) != 0; }
  bool HasList(const std::string& name) const { return lists_.count(name) != 0; }

  // Text boxes.
  const std::string& Text(const std::string& name) const;
  void SetText(const std::string& name, const std::string& text);  // raises onChange if changed
  void SetVisible(const std::string& name, bool v);
  void SetEnabled(const std::string& name, bool v);
  void SetColor(const std::string& name, uint32_t c);
  void SetBackColor(const std::string& name, uint32_t c);
  const TextBox& Box(const std::string& name) const;

  // Lists.
  const ListBox& List(const std::string& name) const;
  // Writes entry k: replaces it, or appends when the list has exactly k entries.
  void SetListItem(const std::string& name, int k, const std::string& text);
  void AddItem(const std::string& name, const std::string& text);
  void ClearList(const std::string& name);
  // Raises onClick once when the index changes; filling never selects.
  void SetListIndex(const std::string& name, int index);
  // The user's choice of an entry: raises onClick also when the entry
  // picked is the one already shown.
  void UserPickListIndex(const std::string& name, int index);
  int ListIndex(const std::string& name) const { return List(name).index; }
  void SetListText(const std::string& name, const std::string& text);  // text part only, no event
  void SetListVisible(const std::string& name, bool v);
  void SetListEnabled(const std::string& name, bool v);
  void SetListColor(const std::string& name, uint32_t c);

  // Option buttons: selecting one that is not selected raises onClick;
  // clearing one raises nothing.
  void SelectOption(const std::string& name);
  void ClearOption(const std::string& name);
  // Shows an option as selected without raising its event (used only to
  // put the window back in step with the state after a cancelled switch).
  void ShowOptionSelected(const std::string& name);
  const OptionButton& Option(const std::string& name) const;

  // Menus: no event from code.
  const MenuEntry& Menu(const std::string& name) const;
  void SetMenuChecked(const std::string& name, bool v);
  void SetMenuEnabled(const std::string& name, bool v);
  void SetMenuCaption(const std::string& name, const std::string& caption);
  void SetMenuVisible(const std::string& name, bool v);
  const std::map<std::string, MenuEntry>& Menus() const { return menus_; }

  // Labels.
  const LabelCtl& Label(const std::string& name) const;
  void SetLabelCaption(const std::string& name, const std::string& caption);
  void SetLabelColor(const std::string& name, uint32_t c);
  void SetLabelVisible(const std::string& name, bool v);
  void SetLabelCrosshair(const std::string& name, bool v);

  // Check boxes: a value change raises onClick (greyed counts as unticked
  // for Ticked, but 0 -> 2 is still a change).
  const CheckBox& Check(const std::string& name) const;
  bool Ticked(const std::string& name) const { return Check(name).value == kTicked; }
  void SetCheckValue(const std::string& name, int value);  // 0, 1 or 2
  void SetCheckCaption(const std::string& name, const std::string& caption);
  void SetCheckVisible(const std::string& name, bool v);
  void SetCheckEnabled(const std::string& name, bool v);

  // Command buttons. Press is the user's click (or code's): it raises
  // onClick unless the button is disabled or hidden.
  const CommandButton& Button(const std::string& name) const;
  void Press(const std::string& name);
  void SetButtonCaption(const std::string& name, const std::string& caption);
  void SetButtonVisible(const std::string& name, bool v);
  void SetButtonEnabled(const std::string& name, bool v);
  void SetButtonDefault(const std::string& name, bool v);  // one default button per window
  void SetButtonCancel(const std::string& name, bool v);   // one cancel button per window

  // A key press received by control `name` ("" = the window). Escape with
  // a cancel button presses that button; Enter with a default button
  // presses it unless the key went to a command button; any other key
  // (and those two without such a button) raises onKeyPress.
  void KeyPress(const std::string& name, int key);

  // The window itself.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool Shown() const { return shown_; }
  void Show();
  void Hide();

  // The window's frame. SetFrame is the design (no event); a size change
  // from code or from the user raises onResize, and so does the first Show.
  // Kind::Window tells the views of a change of the frame.
  std::function<void()> onResize;
  const WindowFrame& Frame() const { return frame_; }
  void SetFrame(const WindowFrame& f);
  void SetWindowWidth(int width);
  void SetWindowHeight(int height);
  void Resize(int width, int height);  // the user's drag of an edge
  // Brings a shown window to the front with the keyboard; a Show of a
  // window already shown does the same. Views follow Activations().
  void Activate();
  int Activations() const { return activations_; }

  // Labels placed by code.
  void SetLabelPlace(const std::string& name, int left, int top, int width, int height);
  void SetLabelTop(const std::string& name, int top);
  void SetLabelWidth(const std::string& name, int width);

  // Lines of text printed onto the window itself (a window without
  // controls). Each goes below the last; Cls wipes them and starts again at
  // the top. Kind::Window tells the views.
  void PrintLine(const std::string& text);
  void Cls();
  const std::vector<std::string>& Printed() const { return printed_; }
  // Form.Load has run (windows whose opener runs a start-up on first use).
  bool Loaded() const { return loaded_; }
  void SetLoaded() { loaded_ = true; }
  // The drawing surface of a window that draws (the plots): its view puts
  // the screen's one here when the window is created; without a view the
  // window's code puts a recording one.
  std::shared_ptr<DrawSurface> surface;
  // Texts written by code. A box shows a number in a short form (four
  // decimals of a date, seven characters of a potential), so code that
  // writes a number records the value it wrote the text from; while the box
  // shows that text, the value is what the box holds. Once its text is
  // another (the user's edit, a plain SetText), the text is the value; a
  // text typed back to the recorded one is no edit. The records go with the
  // window when it is destroyed.
  // As SetText, recording {text, value} before the Change event runs, so
  // its handlers already read the value; an unchanged text takes the new
  // value without an event.
  void SetNumberText(const std::string& name, const std::string& text, double value);
  // As SetText, recording the text alone (a dialog's opener: see
  // mainwin/openedtexts.h).
  void SetRecordedText(const std::string& name, const std::string& text);
  // Whether the box still shows the text code recorded for it.
  bool ShowsRecordedText(const std::string& name) const;
  // The recorded value while the box shows its recorded text.
  std::optional<double> RecordedValue(const std::string& name) const;
  // Forgets every record of the window's boxes.
  void ForgetRecordedTexts() { recorded_.clear(); }
  // Forgets the record of one box: its text is its value from now on.
  void ForgetRecordedText(const std::string& name) { recorded_.erase(name); }
  // Writes box `to` with the text of box `from` and what it was recorded
  // with (or no record), as a copy into a partner field.
  void CopyText(const std::string& from, const std::string& to);
  // The number a box holds, for the writers and the dialogs' OK: the
  // recorded value while the box shows its recorded text, else its text
  // read strictly (ReadBoxNumber).
  BoxNumber Number(const std::string& name) const;

  const std::map<std::string, TextBox>& Texts() const { return texts_; }
  const std::map<std::string, ListBox>& Lists() const { return lists_; }
  const std::map<std::string, OptionButton>& Options() const { return options_; }
  const std::map<std::string, LabelCtl>& Labels() const { return labels_; }
  const std::map<std::string, CheckBox>& Checks() const { return checks_; }
  const std::map<std::string, CommandButton>& Buttons() const { return buttons_; }

 private:
  void Notify(Kind k, const std::string& n) { if (onUpdate) onUpdate(k, n); }
  // Sets one property of a control and tells the view, when it changes.
  template <class Ctl, class V>
  void Assign(Ctl& c, V Ctl::*field, const V& v, Kind k, const std::string& n) {
    if (c.*field == v) return;
    c.*field = v;
    Notify(k, n);
  }
  TextBox& box(const std::string& name);
  ListBox& list(const std::string& name);
  CheckBox& check(const std::string& name);
  CommandButton& button(const std::string& name);
  void SetButtonRole(const std::string& name, bool CommandButton::*role, bool v);
  std::string name_;
  std::string caption_;
  bool shown_ = false;
  bool everShown_ = false;
  int activations_ = 0;
  WindowFrame frame_;
  std::vector<std::string> printed_;
  bool loaded_ = false;
  std::map<std::string, TextBox> texts_;
  std::map<std::string, ListBox> lists_;
  std::map<std::string, OptionButton> options_;
  std::map<std::string, MenuEntry> menus_;
  std::map<std::string, LabelCtl> labels_;
  std::map<std::string, CheckBox> checks_;
  std::map<std::string, CommandButton> buttons_;
  struct RecordedText {
    std::string text;
    std::optional<double> value;
  };
  std::map<std::string, RecordedText> recorded_;
  void WriteText(const std::string& name, const std::string& text, std::optional<RecordedText> record);
};

}  // namespace vm
