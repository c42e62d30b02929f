#pragma once
// A one-line text entry. Clicking it selects it (through the event system) and starts the
// edit; typed text goes to the selected field; "return" or selecting something else ends the
// edit. onValueChanged fires on every change and onEndEdit when the edit ends; both bindings
// receive the text as their string argument when they wrote none.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpBinding.h"

namespace eng {

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Behaviour {
 public:
  std::string text;
  int characterLimit = 0;  // code points; 0: no limit
  InputContentType contentType = InputContentType::Standard;
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  std::vector<OpBinding> onValueChanged;
  std::vector<OpBinding> onEndEdit;
  Listeners<const std::string&> valueChanged;
  Listeners<const std::string&> endEdit;

  // Replaces the text (cut to the character limit), firing onValueChanged when it changed.
  void SetText(const std::string& value);
  bool isFocused() const { return editing_; }
  void ActivateInputField();    // starts the edit
  void DeactivateInputField();  // ends it, firing onEndEdit
  // Typing while focused: characters the content type refuses are dropped.
  void Type(std::string_view utf8);
  void Backspace();

  bool HandlesPointer() const override { return true; }
  void Awake() override { Refresh(); }
  // Switching the field off ends the edit quietly: no game code runs while objects go away.
  void OnDisable() override { editing_ = false; }

 private:
  void Changed();
  void Refresh();
  bool editing_ = false;
};

}  // namespace eng
