/*
 * Builds a panel of on/off buttons and ties them to the static flags in Constant. Attach() creates
 * the controls and installs the listeners; a button then goes through Toggle(), which flips the
 * flag and redraws the captions with ShowStates(). The flags themselves are the only state, so a
 * caption is right only after ShowStates() has run.
 */
#include "screens/ViewTest.h"

#include <string>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

const char* ViewTest::SwitchName(int which) {
  static constexpr const char* NAMES[] = {"FREE_ADS", "HIDE_UI_GAME", "UNLOCK_ALL_LEVEL", "USE_USER_TEST"};
  return which >= 0 && which < COUNT ? NAMES[which] : "";
}

// Returns a reference, so a write through it changes the flag in Constant. There is no range
// check: an index outside the enum ends up at USE_USER_TEST, whereas SwitchName() answers it with
// an empty string.
bool& ViewTest::SwitchValue(int which) {
  switch (which) {
    case FREE_ADS: return Constant::FREE_ADS;
    case HIDE_UI_GAME: return Constant::HIDE_UI_GAME;
    case UNLOCK_ALL_LEVEL: return Constant::UNLOCK_ALL_LEVEL;
    default: return Constant::USE_USER_TEST;
  }
}

void ViewTest::OnTestButton() {
  if (!Constant::ENABLE_VIEW_TEST) return;
  ++tapCount;
  if (tapCount < TAPS_TO_SHOW || panel == nullptr) return;
  panel->SetActive(!panel->activeSelf());
  // The flags may have changed while the panel was hidden, so the captions are read again.
  if (panel->activeSelf()) ShowStates();
}

bool ViewTest::IsShown() const { return panel != nullptr && panel->activeSelf(); }

void ViewTest::Toggle(int which) {
  bool& value = SwitchValue(which);
  value = !value;
  AppUtils::Log(std::string("ViewTest: ") + SwitchName(which) + (value ? " ON" : " OFF"));
  if (which == USE_USER_TEST && GameData::DATA) GameData::DATA->UseUserTest();
  ShowStates();
}

void ViewTest::ShowStates() {
  for (int i = 0; i < COUNT; ++i)
    if (states[static_cast<size_t>(i)] != nullptr) states[static_cast<size_t>(i)]->text = SwitchValue(i) ? "ON" : "OFF";
}

ViewTest* ViewTest::Attach(Button* btnShowTest, GameObject* parent) {
  using K = UiKit;
  GameObject* root = K::AddElement(parent, "ViewTest", K::CENTER, {0, 0}, {0, 0});
  auto* view = root->AddComponent<ViewTest>();
  Image* frame = K::AddSliced(root, "Panel", "Sprites/UI/ButtonPill_Grey", 40, 0.5f, K::CENTER, {0, 0}, {560, 420});
  frame->color = Color{0.18f, 0.2f, 0.28f, 0.95f};
  view->panel = frame->gameObject();
  K::AddLabel(view->panel, "Title", "Test switches", 34, {0.5f, 1.0f}, {0, -44}, {460, 50});
  for (int i = 0; i < COUNT; ++i) {
    // Rows are 76 units apart: y is 90, 14, -62 and -138, and the controls sit 20 lower to leave
    // room for the title.
    const float y = 90.0f - 76.0f * static_cast<float>(i);
    Text* name = K::AddLabel(view->panel, std::string("Label_") + SwitchName(i), SwitchName(i), 26, K::CENTER, {-90, y - 20}, {300, 50});
    name->alignment = TextAnchor::MIDDLE_LEFT;
    BaseButton* button = K::AddPillButton(view->panel, std::string("Btn_") + SwitchName(i), "", "Blue", K::CENTER, {170, y - 20}, {170, 62});
    view->states[static_cast<size_t>(i)] = K::AddLabel(button->gameObject(), "State", "OFF", 26, K::CENTER, {0, 2}, {150, 48});
    // The index is captured by value, so each listener keeps its own row's switch after the loop
    // has moved on.
    button->onClick.AddListener([view, i] { view->Toggle(i); });
    view->buttons[static_cast<size_t>(i)] = button;
  }
  BaseButton* close = K::AddRoundButton(view->panel, "BtnClose", "Sprites/UI/IconClose", "Red", {1.0f, 1.0f}, {-20, -20}, {64, 64});
  close->onClick.AddListener([view] { view->panel->SetActive(false); });
  // Replaces the "OFF" given to each label above with the real values.
  view->ShowStates();
  view->panel->SetActive(false);
  if (btnShowTest != nullptr) btnShowTest->onClick.AddListener([view] { view->OnTestButton(); });
  return view;
}
