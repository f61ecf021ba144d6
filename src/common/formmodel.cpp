/*
 * Keeps the state of one window's controls in maps by name, with the rules for changing it. The
 * Add methods fill the maps; after that, looking up a control they lack throws std::logic_error. A
 * setter stores the new value, then calls Notify, and where the change counts as an edit, a click
 * or a resize it calls onChange, onClick or onResize last, so the handler reads the new state. A
 * text box can also have an entry in recorded_, which ties a number to the text shown and counts
 * only while the two texts agree.
 */
#include "common/formmodel.h"

#include <stdexcept>

namespace vm {

namespace {
// Never returns, which is why callers can use the iterator straight after the check without a
// return of their own.
[[noreturn]] void Missing(const std::string& form, const char* kind, const std::string& name) {
  throw std::logic_error(form + ": no " + kind + " " + name);
}

// The control `name` of one kind; a name the design lacks is a fault of the code.
template <class Map>
auto& Find(Map& controls, const std::string& form, const char* kind, const std::string& name) {
  // The result takes its constness from the map, so this one template serves both the const and
  // the changing accessors.
  auto it = controls.find(name);
  if (it == controls.end()) Missing(form, kind, name);
  return it->second;
}
}  // namespace

std::string ArrayName(const std::string& base, int index) { return base + "(" + std::to_string(index) + ")"; }

// The inverse of ArrayName; anything not of the form base(digits) gives -1. The least length is
// the base plus three characters: two brackets and one digit.
int ArrayIndex(const std::string& name, const std::string& base) {
  if (name.size() < base.size() + 3 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '(' ||
      name.back() != ')')
    return -1;
  // For the name "Box(12)" and the base "Box" this takes 7 - 3 - 2 = 2 characters from position 4,
  // which is "12".
  const std::string digits = name.substr(base.size() + 1, name.size() - base.size() - 2);
  // At most six digits, so the largest value is 999999 and std::stoi cannot overflow a 32-bit int.
  // Leading zeros are accepted: "Box(007)" gives 7.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(digits);
}

// Sets the starting text without Notify or onChange. Adding a name again replaces its text and
// leaves the box's other fields as they were.
void FormModel::AddText(const std::string& name, std::string designText) {
  texts_[name].text = std::move(designText);
}
// The subscript alone creates an empty list entry; a list that already exists is left unchanged.
void FormModel::AddList(const std::string& name) { lists_[name]; }
// Options with the same group string exclude one another in SelectOption and ShowOptionSelected.
void FormModel::AddOption(const std::string& name, std::string caption, std::string group) {
  auto& o = options_[name];
  o.caption = std::move(caption);
  o.group = std::move(group);
}
void FormModel::AddMenu(const std::string& name, std::string caption) { menus_[name].caption = std::move(caption); }
void FormModel::AddLabel(const std::string& name, std::string caption) { labels_[name].caption = std::move(caption); }

void FormModel::AddCheck(const std::string& name, std::string caption) { checks_[name].caption = std::move(caption); }
void FormModel::AddButton(const std::string& name, std::string caption) { buttons_[name].caption = std::move(caption); }

TextBox& FormModel::box(const std::string& name) {
  auto it = texts_.find(name);
  if (it == texts_.end()) Missing(name_, "text box", name);
  return it->second;
}
const TextBox& FormModel::Box(const std::string& name) const {
  auto it = texts_.find(name);
  if (it == texts_.end()) Missing(name_, "text box", name);
  return it->second;
}
const std::string& FormModel::Text(const std::string& name) const { return Box(name).text; }

void FormModel::SetText(const std::string& name, const std::string& text) { WriteText(name, text, std::nullopt); }

// Keeps the exact value behind a shortened text. With "0.33" and the value 1/3, Number returns 1/3
// while the box shows "0.33", and reads the text again once it differs.
void FormModel::SetNumberText(const std::string& name, const std::string& text, double value) {
  WriteText(name, text, RecordedText{text, value});
}

// Marks the text as recorded but without a value: ShowsRecordedText is true, while RecordedValue
// is empty and Number reads the text itself.
void FormModel::SetRecordedText(const std::string& name, const std::string& text) {
  WriteText(name, text, RecordedText{text, std::nullopt});
}

// The common path of the text setters. Without a record the old one stays in recorded_, so a box
// that returns to exactly the recorded text has its recorded value again.
void FormModel::WriteText(const std::string& name, const std::string& text, std::optional<RecordedText> record) {
  // Looked up first, so an unknown name throws before a record is stored for it.
  TextBox& b = box(name);
  // The record first: the Change handlers read the box's value.
  if (record) recorded_[name] = std::move(*record);
  // The record has been replaced by now even if the text is the same. Going from 1.2341 to 1.2342,
  // both shown as "1.234", changes what Number returns but calls no onChange.
  if (b.text == text) return;  // an unchanged text raises no Change
  b.text = text;
  Notify(Kind::Text, name);
  if (onChange) onChange(name);
}

// Compares the texts exactly; a single added blank or zero is enough to put the record out of use.
bool FormModel::ShowsRecordedText(const std::string& name) const {
  const auto r = recorded_.find(name);
  return r != recorded_.end() && r->second.text == Text(name);
}

std::optional<double> FormModel::RecordedValue(const std::string& name) const {
  if (!ShowsRecordedText(name)) return std::nullopt;
  // The lookup cannot fail, since ShowsRecordedText has just found the entry. The result may still
  // be empty when the text was recorded without a value.
  return recorded_.at(name).value;
}

// Copies the record along with the text, so both boxes give the same Number, including digits not
// shown. If the source text is not a recorded one, the target's record is erased; otherwise a
// copied text that happened to match it would bring back the old value.
void FormModel::CopyText(const std::string& from, const std::string& to) {
  const std::string text = Text(from);
  if (ShowsRecordedText(from)) {
    WriteText(to, text, recorded_.at(from));
    return;
  }
  // A copy of a typed text: the partner's own record is no longer its value.
  recorded_.erase(to);
  WriteText(to, text, std::nullopt);
}

// A recorded value takes precedence over the text, which is parsed only when there is none.
BoxNumber FormModel::Number(const std::string& name) const {
  if (const std::optional<double> v = RecordedValue(name)) return {BoxNumberKind::Number, *v};
  return ReadBoxNumber(Text(name));
}
// This and the next three setters change how the box looks or responds, not its text, so they call
// Notify but not onChange, and do nothing when the value is unchanged.
void FormModel::SetVisible(const std::string& name, bool v) {
  TextBox& b = box(name);
  if (b.visible == v) return;
  b.visible = v;
  Notify(Kind::Text, name);
}
void FormModel::SetEnabled(const std::string& name, bool v) {
  TextBox& b = box(name);
  if (b.enabled == v) return;
  b.enabled = v;
  Notify(Kind::Text, name);
}
void FormModel::SetColor(const std::string& name, uint32_t c) {
  TextBox& b = box(name);
  if (b.color == c) return;
  b.color = c;
  Notify(Kind::Text, name);
}
void FormModel::SetBackColor(const std::string& name, uint32_t c) {
  TextBox& b = box(name);
  if (b.backColor == c) return;
  b.backColor = c;
  Notify(Kind::Text, name);
}

ListBox& FormModel::list(const std::string& name) {
  auto it = lists_.find(name);
  if (it == lists_.end()) Missing(name_, "list", name);
  return it->second;
}
const ListBox& FormModel::List(const std::string& name) const {
  auto it = lists_.find(name);
  if (it == lists_.end()) Missing(name_, "list", name);
  return it->second;
}
// Replaces entry k, or appends when k equals the number of entries. With three entries, 0 to 2
// replace, 3 appends and 4 throws.
void FormModel::SetListItem(const std::string& name, int k, const std::string& text) {
  ListBox& l = list(name);
  if (k < 0 || k > static_cast<int>(l.items.size())) throw std::out_of_range(name + ": list entry out of range");
  if (k == static_cast<int>(l.items.size())) l.items.push_back(text);
  else l.items[static_cast<size_t>(k)] = text;
  // Rewriting the selected entry also updates the text shown. With nothing selected the index is
  // -1, which k cannot equal here.
  if (k == l.index) l.text = text;
  Notify(Kind::List, name);
}
void FormModel::AddItem(const std::string& name, const std::string& text) {
  list(name).items.push_back(text);
  Notify(Kind::List, name);
}
// Index and text are reset with the entries, so the index never points into the emptied list. No
// onClick is called.
void FormModel::ClearList(const std::string& name) {
  ListBox& l = list(name);
  l.items.clear();
  l.index = -1;
  l.text.clear();
  Notify(Kind::List, name);
}
// Accepts -1 for no selection, which also empties the text. A changed index calls onClick even
// when code sets it, so a handler that sets the index can be entered again; the unchanged test
// stops the repeat.
void FormModel::SetListIndex(const std::string& name, int index) {
  ListBox& l = list(name);
  if (index < -1 || index >= static_cast<int>(l.items.size()))
    throw std::out_of_range(name + ": invalid list index " + std::to_string(index));
  if (l.index == index) return;
  l.index = index;
  l.text = index >= 0 ? l.items[static_cast<size_t>(index)] : std::string();
  Notify(Kind::List, name);
  if (onClick) onClick(name);
}
// A user's pick of the entry already selected still counts as a click, which SetListIndex alone
// would ignore. A new pick goes through SetListIndex, which calls onClick itself, hence the
// return.
void FormModel::UserPickListIndex(const std::string& name, int index) {
  if (ListIndex(name) != index) {
    SetListIndex(name, index);
    return;
  }
  if (index < 0) return;  // no entry picked
  if (onClick) onClick(name);
}
// Changes only the text, so it can differ from the selected entry; the index stays and onClick is
// not called.
void FormModel::SetListText(const std::string& name, const std::string& text) {
  ListBox& l = list(name);
  if (l.text == text) return;
  l.text = text;
  Notify(Kind::List, name);
}
void FormModel::SetListVisible(const std::string& name, bool v) {
  ListBox& l = list(name);
  if (l.visible == v) return;
  l.visible = v;
  Notify(Kind::List, name);
}
void FormModel::SetListEnabled(const std::string& name, bool v) {
  ListBox& l = list(name);
  if (l.enabled == v) return;
  l.enabled = v;
  Notify(Kind::List, name);
}
void FormModel::SetListColor(const std::string& name, uint32_t c) {
  ListBox& l = list(name);
  if (l.color == c) return;
  l.color = c;
  Notify(Kind::List, name);
}

const OptionButton& FormModel::Option(const std::string& name) const {
  auto it = options_.find(name);
  if (it == options_.end()) Missing(name_, "option", name);
  return it->second;
}
// Selects as a click does. The others of the group are cleared first, so two are never on
// together, and onClick is called once, for the new choice. An option already on does nothing.
void FormModel::SelectOption(const std::string& name) {
  auto it = options_.find(name);
  if (it == options_.end()) Missing(name_, "option", name);
  if (it->second.value) return;
  for (auto& [n, o] : options_)
    if (n != name && o.group == it->second.group && o.value) {
      o.value = false;
      Notify(Kind::Option, n);
    }
  it->second.value = true;
  Notify(Kind::Option, name);
  if (onClick) onClick(name);
}
// Can leave a group with no option on; onClick is not called.
void FormModel::ClearOption(const std::string& name) {
  auto it = options_.find(name);
  if (it == options_.end()) Missing(name_, "option", name);
  if (!it->second.value) return;
  it->second.value = false;
  Notify(Kind::Option, name);
}
// Shows a choice without calling onClick, so no handler acts on it.
void FormModel::ShowOptionSelected(const std::string& name) {
  auto it = options_.find(name);
  if (it == options_.end()) Missing(name_, "option", name);
  for (auto& [n, o] : options_)
    if (o.group == it->second.group && o.value != (n == name)) {
      // Reached only by options whose state differs. Moving from A to B changes just those two; an
      // option C that is off gets no notice.
      o.value = (n == name);
      Notify(Kind::Option, n);
    }
}

const MenuEntry& FormModel::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  if (it == menus_.end()) Missing(name_, "menu", name);
  return it->second;
}
// The menu setters here call Notify even when the value is unchanged, unlike those of the text
// boxes.
void FormModel::SetMenuChecked(const std::string& name, bool v) {
  auto it = menus_.find(name);
  if (it == menus_.end()) Missing(name_, "menu", name);
  it->second.checked = v;
  Notify(Kind::Menu, name);
}
void FormModel::SetMenuEnabled(const std::string& name, bool v) {
  auto it = menus_.find(name);
  if (it == menus_.end()) Missing(name_, "menu", name);
  it->second.enabled = v;
  Notify(Kind::Menu, name);
}
void FormModel::SetMenuCaption(const std::string& name, const std::string& caption) {
  auto it = menus_.find(name);
  if (it == menus_.end()) Missing(name_, "menu", name);
  it->second.caption = caption;
  Notify(Kind::Menu, name);
}
void FormModel::SetMenuVisible(const std::string& name, bool v) {
  auto it = menus_.find(name);
  if (it == menus_.end()) Missing(name_, "menu", name);
  it->second.visible = v;
  Notify(Kind::Menu, name);
}

const LabelCtl& FormModel::Label(const std::string& name) const {
  auto it = labels_.find(name);
  if (it == labels_.end()) Missing(name_, "label", name);
  return it->second;
}
void FormModel::SetLabelCaption(const std::string& name, const std::string& caption) {
  auto it = labels_.find(name);
  if (it == labels_.end()) Missing(name_, "label", name);
  it->second.caption = caption;
  Notify(Kind::Label, name);
}
void FormModel::SetLabelColor(const std::string& name, uint32_t c) {
  auto it = labels_.find(name);
  if (it == labels_.end()) Missing(name_, "label", name);
  it->second.color = c;
  Notify(Kind::Label, name);
}
void FormModel::SetLabelVisible(const std::string& name, bool v) {
  auto it = labels_.find(name);
  if (it == labels_.end()) Missing(name_, "label", name);
  it->second.visible = v;
  Notify(Kind::Label, name);
}

void FormModel::SetLabelCrosshair(const std::string& name, bool v) {
  auto it = labels_.find(name);
  if (it == labels_.end()) Missing(name_, "label", name);
  it->second.crosshair = v;
  Notify(Kind::Label, name);
}

CheckBox& FormModel::check(const std::string& name) { return Find(checks_, name_, "check box", name); }
const CheckBox& FormModel::Check(const std::string& name) const { return Find(checks_, name_, "check box", name); }
// A value outside the range throws before the name is looked up. A real change calls onClick
// whether the user or code made it.
void FormModel::SetCheckValue(const std::string& name, int value) {
  if (value < kUnticked || value > kGreyed) throw std::out_of_range(name + ": invalid check box value");
  CheckBox& c = check(name);
  if (c.value == value) return;
  c.value = value;
  Notify(Kind::Check, name);
  if (onClick) onClick(name);
}
void FormModel::SetCheckCaption(const std::string& name, const std::string& caption) {
  Assign(check(name), &CheckBox::caption, caption, Kind::Check, name);
}
void FormModel::SetCheckVisible(const std::string& name, bool v) {
  Assign(check(name), &CheckBox::visible, v, Kind::Check, name);
}
void FormModel::SetCheckEnabled(const std::string& name, bool v) {
  Assign(check(name), &CheckBox::enabled, v, Kind::Check, name);
}

CommandButton& FormModel::button(const std::string& name) { return Find(buttons_, name_, "command button", name); }
const CommandButton& FormModel::Button(const std::string& name) const {
  return Find(buttons_, name_, "command button", name);
}
// Changes no state itself; the click goes to onClick with the button's name.
void FormModel::Press(const std::string& name) {
  const CommandButton& b = Button(name);
  if (!b.enabled || !b.visible) return;  // a disabled or hidden button takes no click
  if (onClick) onClick(name);
}
void FormModel::SetButtonCaption(const std::string& name, const std::string& caption) {
  Assign(button(name), &CommandButton::caption, caption, Kind::Button, name);
}
void FormModel::SetButtonVisible(const std::string& name, bool v) {
  Assign(button(name), &CommandButton::visible, v, Kind::Button, name);
}
void FormModel::SetButtonEnabled(const std::string& name, bool v) {
  Assign(button(name), &CommandButton::enabled, v, Kind::Button, name);
}
void FormModel::SetButtonDefault(const std::string& name, bool v) { SetButtonRole(name, &CommandButton::isDefault, v); }
void FormModel::SetButtonCancel(const std::string& name, bool v) { SetButtonRole(name, &CommandButton::isCancel, v); }
// Giving the default role to B while A has it sets A to false and B to true. Taking it from B
// writes the others' own values back, so they stay as they are.
void FormModel::SetButtonRole(const std::string& name, bool CommandButton::*role, bool v) {
  button(name);  // must exist before any other button changes
  // One button of the window holds the role: giving it takes it from the others.
  for (auto& [n, b] : buttons_) Assign(b, role, n == name ? v : (v ? false : b.*role), Kind::Button, n);
}

// Escape presses the cancel button and Enter the default one, unless Enter was pressed on a
// button. A role holder that is disabled or hidden is passed over, and the key then goes to
// onKeyPress like any other.
void FormModel::KeyPress(const std::string& name, int key) {
  if (key == kKeyEscape || key == kKeyEnter) {
    const bool toButton = buttons_.count(name) != 0;
    for (const auto& [n, b] : buttons_) {
      const bool role = key == kKeyEscape ? b.isCancel : (b.isDefault && !toButton);
      if (role && b.enabled && b.visible) {
        // A copy: the handler may hide or rebuild the window.
        const std::string pressed = n;
        Press(pressed);
        return;
      }
    }
  }
  if (onKeyPress) onKeyPress(name, key);
}

void FormModel::SetCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  Notify(Kind::Caption, name_);
}
void FormModel::Show() {
  // Showing a window that is already shown brings it to the front, so a
  // window reopened from a menu does not stay hidden behind another.
  if (shown_) {
    Activate();
    return;
  }
  shown_ = true;
  Notify(Kind::Window, name_);
  // The toolkit raises Resize when a window is displayed the first time.
  if (!everShown_) {
    // Set before the handler runs, so onResize comes from Show once in the model's life, even if
    // the handler hides the window and shows it again.
    everShown_ = true;
    if (onResize) onResize();
  }
}
void FormModel::Hide() {
  if (!shown_) return;
  shown_ = false;
  Notify(Kind::Window, name_);
}


// Takes over the whole frame without calling onResize, even when the size differs; Resize is the
// way to change the size and have the handler run.
void FormModel::SetFrame(const WindowFrame& f) {
  frame_ = f;
  Notify(Kind::Window, name_);
}
void FormModel::SetWindowWidth(int width) { Resize(width, frame_.height); }
void FormModel::SetWindowHeight(int height) { Resize(frame_.width, height); }
// The new size is stored before onResize, so the handler reads it from the frame. Setting the same
// size again returns early, which ends the recursion when a handler corrects the size to a fixed
// value.
void FormModel::Resize(int width, int height) {
  if (frame_.width == width && frame_.height == height) return;
  frame_.width = width;
  frame_.height = height;
  Notify(Kind::Window, name_);
  if (onResize) onResize();
}

// The count grows with each call, so a repeated request to come to the front differs from the one
// before although shown_ has not changed.
void FormModel::Activate() {
  ++activations_;
  Notify(Kind::Window, name_);
}

// Stores all four values before one Notify, so no notice goes out for a half-moved label.
void FormModel::SetLabelPlace(const std::string& name, int left, int top, int width, int height) {
  LabelCtl& l = Find(labels_, name_, "label", name);
  l.left = left;
  l.top = top;
  l.width = width;
  l.height = height;
  Notify(Kind::Label, name);
}
void FormModel::SetLabelTop(const std::string& name, int top) {
  Assign(Find(labels_, name_, "label", name), &LabelCtl::top, top, Kind::Label, name);
}
void FormModel::SetLabelWidth(const std::string& name, int width) {
  Assign(Find(labels_, name_, "label", name), &LabelCtl::width, width, Kind::Label, name);
}

// Lines add up in order until Cls removes them; hiding the window does not clear them.
void FormModel::PrintLine(const std::string& text) {
  printed_.push_back(text);
  Notify(Kind::Window, name_);
}
void FormModel::Cls() {
  if (printed_.empty()) return;
  printed_.clear();
  Notify(Kind::Window, name_);
}

}  // namespace vm
