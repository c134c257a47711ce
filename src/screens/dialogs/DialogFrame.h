#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

class BaseButton;
class GameObject;
class Text;

// The common look of the game's dialogs, for their templates: a dimmed backdrop over the whole
// screen, the blue panel "Sprites/UI/Panel" (the part the open and close effects scale), the
// red title ribbon across its top, the light content area and a row of pill buttons at the
// bottom of it. A template builds its frame, adds its controls to content (and buttons to the
// row), then adds the view component to root and sets its dialog to panel:
//
//   DialogFrame frame = DialogFrame::Create(parent, "DialogRevive", "REVIVE?");
//   BaseButton* no = frame.AddButton("BtnNo", "NO THANKS", "Grey");
//   auto* view = frame.root->AddComponent<DialogRevive>();
//   view->dialog = frame.panel;
//
// Canvas units throughout; the content area's origin is its centre.
class DialogFrame {
 public:
  static constexpr Vector2 PANEL_SIZE{800, 560};  // the panel picture's own size
  // Sizes of the picture's proportions draw without nine-patch seams.
  static constexpr Vector2 PANEL_LARGE{800, 560};
  static constexpr Vector2 PANEL_MEDIUM{720, 504};
  static constexpr Vector2 PANEL_SMALL{640, 448};
  static constexpr float BUTTON_ROW_HEIGHT = 100.0f;

  GameObject* root = nullptr;      // the view object, stretched over its parent
  GameObject* backdrop = nullptr;  // blocks the screen below the dialog
  GameObject* panel = nullptr;     // BaseDialog::dialog
  GameObject* ribbon = nullptr;
  Text* title = nullptr;
  GameObject* content = nullptr;    // the light area inside the panel
  GameObject* buttonRow = nullptr;  // the bottom strip of the content area
  std::vector<BaseButton*> buttons;

  // A frame under parent (the template's parent) with the view object named name.
  static DialogFrame Create(GameObject* parent, const std::string& name, const std::string& titleText,
                            Vector2 panelSize = PANEL_MEDIUM);

  // Canvas units of the content area.
  Vector2 ContentSize() const;
  // The content area above the button row, as an element to put the dialog's body in.
  GameObject* AddBody(const std::string& name = "Body");
  // A further title on the ribbon, in the frame title's place and style: for dialogs that switch
  // between titles (won / lost) by showing one of them.
  GameObject* AddTitle(const std::string& name, const std::string& text) const;
  // A wrapped message in the body.
  Text* AddMessage(const std::string& text, float fontSize = 32.0f);
  // A pill button appended to the row; the row is laid out again.
  BaseButton* AddButton(const std::string& name, const std::string& label, const std::string& colour);
  // A round red close button over the panel's top-right corner.
  BaseButton* AddCloseButton(const std::string& name = "BtnClose");
  // Spaces the row's active buttons evenly (after showing or hiding some).
  void LayoutButtons() const;
  static void LayoutButtons(GameObject* row);

 private:
  Vector2 panelSize;
};
