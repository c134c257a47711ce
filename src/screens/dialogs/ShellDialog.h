#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"

// The stand-in view of a dialog whose own screen is built later: the common frame, one line
// about the record and one button per result a player can choose. Each button reports its code
// and closes; CLOSE_ONLY closes without a report.
template <typename T, typename R>
class ShellDialog : public BaseDialog<T, R> {
 public:
  static constexpr int CLOSE_ONLY = -1;

  struct Choice {
    std::string name;    // object name, "BtnExit"
    std::string label;   // "EXIT"
    std::string colour;  // pill picture suffix, "Green"
    int action = CLOSE_ONLY;
  };

  Text* textBody = nullptr;
  std::vector<std::pair<BaseButton*, int>> choices;

  void Prepare() override {
    if (textBody) textBody->text = Describe();
  }
  void Init() override {}

  // The template: frame, message and buttons, with the view component R on the root.
  static GameObject* BuildShell(GameObject* parent, const std::string& title, const std::vector<Choice>& list,
                                Vector2 panelSize = DialogFrame::PANEL_MEDIUM) {
    DialogFrame frame = DialogFrame::Create(parent, R::TYPE_NAME, title, panelSize);
    Text* body = frame.AddMessage("", 32.0f);
    std::vector<std::pair<BaseButton*, int>> built;
    for (const Choice& c : list) built.emplace_back(frame.AddButton(c.name, c.label, c.colour), c.action);
    auto* view = frame.root->template AddComponent<R>();
    view->dialog = frame.panel;
    view->sound = UiSound::SHOW_DIALOG;
    view->textBody = body;
    view->choices = std::move(built);
    return frame.root;
  }

 protected:
  // The message shown for the record in data.
  virtual std::string Describe() const { return {}; }

  void OnAwake() override {
    for (auto& [button, action] : choices) {
      int code = action;
      if (button) button->onClick.AddListener([this, code] { Choose(code); });
    }
  }

  virtual void Choose(int action) {
    if (action == CLOSE_ONLY) {
      this->Close();
    } else {
      this->ReportAndClose(action);
    }
  }
};
