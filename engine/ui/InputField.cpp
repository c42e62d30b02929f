/*
 * Holds the text of a one-line field and tells others when it changes. SetText(), Type() and
 * Backspace() all end in Changed(), which updates the label and placeholder before notifying;
 * typing and deleting also need an edit in progress, which the event system starts and ends
 * through selection.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/render/RichText.h"

namespace eng {

namespace {
std::string CutToLimit(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t at = 0;
  for (int i = 0; i < limit; ++i) {
    const size_t n = Utf8SequenceLength(s, at);
    if (n == 0) break;
    at += n;
  }
  return s.substr(0, at);
}
}  // namespace

void InputField::SetText(const std::string& value) {
  std::string cut = CutToLimit(value, characterLimit);
  // Compared after the cut: with limit 3 and text "123", setting "12345" notifies nobody.
  if (cut == text) return;
  text = std::move(cut);
  Changed();
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled()) return;
  editing_ = true;
}

void InputField::DeactivateInputField() {
  if (!editing_) return;
  // Cleared before the callbacks, so one that deactivates the field again does not fire a second
  // end.
  editing_ = false;
  const OpArg arg = OpArg::String(text);
  InvokeAll(onEndEdit, engine(), &arg, "onEndEdit");
  endEdit.Fire(text);
}

void InputField::Type(std::string_view utf8) {
  if (!editing_) return;
  // Built in a copy so that one call notifies at most once: with limit 5, typing "4567" after
  // "123" gives "12345" and a single change.
  std::string next = text;
  int length = Utf8Length(next);
  for (size_t at = 0; at < utf8.size();) {
    const size_t n = Utf8SequenceLength(utf8, at);
    const std::string_view ch = utf8.substr(at, n);
    at += n;
    if (characterLimit > 0 && length >= characterLimit) break;
    if (ch == "\n" || ch == "\r") continue;  // one line
    if (contentType == InputContentType::IntegerNumber) {
      const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
      // Tests the text built so far, so a minus is accepted only as the first character.
      const bool sign = ch == "-" && next.empty();
      if (!digit && !sign) continue;
    }
    next.append(ch);
    ++length;
  }
  if (next == text) return;
  text = std::move(next);
  Changed();
}

void InputField::Backspace() {
  if (!editing_ || text.empty()) return;
  // Step back over UTF-8 continuation bytes so a character is never split.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // For "aé" the index goes from byte 2 back to byte 1, leaving "a".
  text.erase(end);
  Changed();
}

void InputField::Changed() {
  Refresh();
  const OpArg arg = OpArg::String(text);
  InvokeAll(onValueChanged, engine(), &arg, "onValueChanged");
  // Reads the field again, so listeners get the text as the bindings above left it.
  valueChanged.Fire(text);
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty());
}

ENG_REGISTER_ENUM(InputContentType, "InputContentType",
                  {{"Standard", InputContentType::Standard},
                   {"IntegerNumber", InputContentType::IntegerNumber}});

ENG_REGISTER_COMPONENT(InputField, "InputField") {
  t.base<Behaviour>();
  t.field("text", &InputField::text);
  t.field("characterLimit", &InputField::characterLimit);
  t.field("contentType", &InputField::contentType);
  t.field("textComponent", &InputField::textComponent);
  t.field("placeholder", &InputField::placeholder);
  t.field("onValueChanged", &InputField::onValueChanged);
  t.field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace eng
