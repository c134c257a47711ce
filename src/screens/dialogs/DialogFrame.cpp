/*
 * Assembles the shared parts of a dialog and keeps its measures in step with the panel picture.
 * Create builds the backdrop, panel, content area, button row and ribbon, and the Add methods then
 * hang controls on those parts. ContentInsets is the one source for the light area's margins, used
 * by both Create and ContentSize. LayoutButtons can run again whenever buttons are added, shown or
 * hidden, since it rescales from their present size.
 */
#include "screens/dialogs/DialogFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNavigation.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
// The panel picture: 56-pixel nine-patch corners; its light content area spans x 40..760 and
// y 110..506 from the top of its 800 x 560.
constexpr float PANEL_BORDER = 56.0f;
constexpr float CONTENT_SIDE = 40.0f;
constexpr float CONTENT_TOP = 110.0f;
constexpr float CONTENT_BOTTOM = 54.0f;  // 560 - 506
// The ribbon picture is 640 x 130 with its text centred at (320, 57).
constexpr float RIBBON_ASPECT = 130.0f / 640.0f;
// The text centre lies 8 pixels above the picture's middle, kept as a fraction of the height so
// that it holds at any ribbon size.
constexpr float RIBBON_TEXT_LIFT = (65.0f - 57.0f) / 130.0f;
constexpr float BUTTON_GAP = 36.0f;
constexpr float MAX_BUTTON_WIDTH = 224.0f;
constexpr float BUTTON_LIFT = 14.0f;   // the row's centre above the middle of its strip
constexpr float RIBBON_DROP = -20.0f;  // the ribbon's centre relative to the panel's top edge
constexpr Color BACKDROP{0.05f, 0.06f, 0.12f, 0.62f};

// A panel of the picture's own proportions is drawn as one picture; any other is nine-patched,
// which can show hairline seams at fractional window scales.
bool Sliced(Vector2 size) {
  // 720 x 504 has the picture's ratio of about 1.43 and counts as unsliced; 1160 x 640 gives 1.81
  // and is sliced. The height must not be zero.
  return std::fabs(size.x / size.y - DialogFrame::PANEL_SIZE.x / DialogFrame::PANEL_SIZE.y) > 0.01f;
}

// Canvas units from the panel's edges to its content area.
struct Insets {
  float side, top, bottom;
};
Insets ContentInsets(Vector2 size) {
  if (!Sliced(size)) {
    // The whole picture scales, and the margins with it: at 720 x 504, k is 0.9, giving 36 at the
    // sides, 99 at the top and 48.6 at the bottom.
    float k = size.y / DialogFrame::PANEL_SIZE.y;
    return {CONTENT_SIDE * k, CONTENT_TOP * k, CONTENT_BOTTOM * k};
  }
  // The rows between the corners stretch.
  float middle = DialogFrame::PANEL_SIZE.y - 2 * PANEL_BORDER;
  // Of the 110 pixels above the content, 56 belong to the fixed corner and 54 to the stretched
  // middle. A height of 640 gives 56 + 54 * 528 / 448, about 119.6. The side and bottom margins
  // are smaller than the border, so they stay as they are.
  float top = PANEL_BORDER + (CONTENT_TOP - PANEL_BORDER) * std::max(0.0f, size.y - 2 * PANEL_BORDER) / middle;
  return {CONTENT_SIDE, top, CONTENT_BOTTOM};
}
}  // namespace

DialogFrame DialogFrame::Create(GameObject* parent, const std::string& name, const std::string& titleText,
                                Vector2 size) {
  DialogFrame f;
  f.panelSize = size;
  f.root = UiKit::AddStretched(parent, name);
  f.root->AddComponent<NavigationScope>();  // a gamepad moves through the dialog's buttons

  Image* backdrop = UiKit::AddImage(f.root, "Backdrop", "", UiKit::CENTER, {0, 0}, {0, 0});
  RectTransform::Of(backdrop->gameObject())->Stretch();
  backdrop->color = BACKDROP;
  f.backdrop = backdrop->gameObject();

  Image* panel =
      UiKit::AddSliced(f.root, "Dialog", "Sprites/UI/Panel", PANEL_BORDER, 1.0f, UiKit::CENTER, {0, -18}, size);
  f.panel = panel->gameObject();

  Insets in = ContentInsets(size);
  GameObject* content = GameObject::Create("Content", f.panel);
  RectTransform* crt = RectTransform::Of(content);
  crt->Stretch();
  crt->SetOffsetMin({in.side, in.bottom});
  crt->SetOffsetMax({-in.side, -in.top});
  f.content = content;

  // The row's centre is 64 above the content's bottom, so it covers 14 to 114; AddBody starts at
  // 114 for that reason.
  f.buttonRow = UiKit::AddElement(content, "Buttons", {0.5f, 0.0f}, {0, BUTTON_ROW_HEIGHT / 2 + BUTTON_LIFT},
                                  {size.x - 2 * in.side, BUTTON_ROW_HEIGHT});

  // The ribbon takes 82% of the panel's width up to its picture's own 640: a 720 panel gets 590.4,
  // a 1160 panel 640.
  float ribbonWidth = std::min(640.0f, size.x * 0.82f);
  float ribbonHeight = ribbonWidth * RIBBON_ASPECT;
  Image* ribbon = UiKit::AddImage(f.panel, "Ribbon", "Sprites/UI/Ribbon", {0.5f, 1.0f}, {0, RIBBON_DROP},
                                  {ribbonWidth, ribbonHeight});
  ribbon->raycastTarget = false;
  f.ribbon = ribbon->gameObject();
  f.title = UiKit::AddLabel(f.ribbon, "Title", titleText, ribbonHeight * 0.36f, UiKit::CENTER,
                            {0, ribbonHeight * RIBBON_TEXT_LIFT}, {ribbonWidth * 0.66f, ribbonHeight * 0.5f});
  return f;
}

Vector2 DialogFrame::ContentSize() const {
  Insets in = ContentInsets(panelSize);
  return {panelSize.x - 2 * in.side, panelSize.y - in.top - in.bottom};
}

// Each call covers the same area, so a second body, or AddMessage beside AddBody, lies on top of
// the first.
GameObject* DialogFrame::AddBody(const std::string& name) {
  GameObject* body = GameObject::Create(name, content);
  RectTransform* rt = RectTransform::Of(body);
  rt->Stretch();
  rt->SetOffsetMin({20, BUTTON_ROW_HEIGHT + BUTTON_LIFT});
  rt->SetOffsetMax({-20, -12});
  return body;
}

// Copies from the frame's title as it is now, so restyle that one first. The new title starts out
// active; the caller hides those not wanted.
GameObject* DialogFrame::AddTitle(const std::string& name, const std::string& text) const {
  RectTransform* from = RectTransform::Of(title->gameObject());
  return UiKit::AddLabel(ribbon, name, text, title->fontSize, UiKit::CENTER, from->AnchoredPosition(), from->sizeDelta)
      ->gameObject();
}

Text* DialogFrame::AddMessage(const std::string& text, float fontSize) {
  Text* message = UiKit::AddBodyText(AddBody("Message"), "Text", text, fontSize, UiKit::CENTER, {0, 0}, {0, 0});
  RectTransform::Of(message->gameObject())->Stretch();
  return message;
}

// Buttons already in the row may shrink with each addition.
BaseButton* DialogFrame::AddButton(const std::string& name, const std::string& label, const std::string& colour) {
  BaseButton* button = UiKit::AddPillButton(buttonRow, name, label, colour, UiKit::CENTER, {0, 0});
  buttons.push_back(button);
  LayoutButtons();
  return button;
}

// Hangs on the panel and stays out of buttons, so LayoutButtons does not move it.
BaseButton* DialogFrame::AddCloseButton(const std::string& name) {
  return UiKit::AddRoundButton(panel, name, "Sprites/UI/IconClose", "Red", {1, 1}, {-14, -14}, {84, 84});
}

void DialogFrame::LayoutButtons() const { LayoutButtons(buttonRow); }

void DialogFrame::LayoutButtons(GameObject* row) {
  if (!row) return;
  std::vector<RectTransform*> shown;
  for (const auto& child : row->children())
    if (child->activeSelf()) shown.push_back(RectTransform::Of(child.get()));
  if (shown.empty()) return;
  float rowWidth = RectTransform::Of(row)->sizeDelta.x;
  int n = static_cast<int>(shown.size());
  // Leaves a gap at both ends too. In a row 1080 wide, eight buttons get (1080 - 324) / 8 = 94.5
  // each; three would get 312 and are held to 224, with centres at -260, 0 and 260.
  float width = std::min(MAX_BUTTON_WIDTH, (rowWidth - static_cast<float>(n + 1) * BUTTON_GAP) / static_cast<float>(n));
  float height = width * UiKit::PILL_SIZE.y / UiKit::PILL_SIZE.x;
  float total = static_cast<float>(n) * width + static_cast<float>(n - 1) * BUTTON_GAP;
  float x = -total / 2 + width / 2;
  for (RectTransform* rt : shown) {
    // Relative to the button's present width, so repeated layouts don't add up: a button shrunk to
    // 94.5 grows back to 224 with its label. A hidden button keeps its old size until it is next
    // laid out while active.
    float scale = width / rt->sizeDelta.x;
    rt->sizeDelta = {width, height};
    // The label keeps its place on the picture.
    for (const auto& child : rt->gameObject()->children()) {
      RectTransform* crt = RectTransform::Of(child.get());
      crt->sizeDelta = crt->sizeDelta * scale;
      crt->SetAnchoredPosition(crt->AnchoredPosition() * scale);
      if (auto* label = child->GetComponent<Text>()) label->fontSize *= scale;
    }
    rt->SetAnchoredPosition({x, 0});
    x += width + BUTTON_GAP;
  }
}
