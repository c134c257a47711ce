/*
 * Connects two switches and two sliders to SoundManager, which holds the state; the dialog keeps
 * no copy of it. Button presses flip a switch and then read it back to choose the icon, while
 * slider movements pass their value straight on. Prepare reloads everything from SoundManager
 * before a showing.
 */
#include "screens/dialogs/DialogSoundMusic.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "sound/SoundManager.h"

namespace {
constexpr Vector2 TRACK{330, 26};

// The root is 64 high around a track of 26, which gives a taller area to press. Its invisible
// image takes the touches for the Slider on the same object, so the visible parts have
// raycastTarget off.
Slider* AddSlider(GameObject* parent, const std::string& name, Vector2 position) {
  GameObject* root = UiKit::AddElement(parent, name, UiKit::CENTER, position, {TRACK.x, 64});
  Image* hit = root->AddComponent<Image>();
  hit->color = Color{0, 0, 0, 0};
  GameObject* track = UiKit::AddElement(root, "Track", UiKit::CENTER, {0, 0}, TRACK);
  UiKit::AddSliced(track, "Back", "Sprites/UI/BarBack", 13, 1.0f, UiKit::CENTER, {0, 0}, TRACK)->raycastTarget = false;
  GameObject* fillArea = UiKit::AddStretched(track, "FillArea");
  Image* fill = UiKit::AddSliced(fillArea, "Fill", "Sprites/UI/BarFill", 13, 1.0f, UiKit::CENTER, {0, 0}, {0, 0});
  fill->raycastTarget = false;
  RectTransform* fillRect = RectTransform::Of(fill->gameObject());
  // The fill is created with no size and takes it from its parent, leaving the Slider to set its
  // extent through the anchors.
  fillRect->Stretch();
  GameObject* handleArea = UiKit::AddStretched(track, "HandleArea");
  Image* handle = UiKit::AddImage(handleArea, "Handle", "Sprites/UI/ButtonRound_Yellow", UiKit::CENTER, {0, 0}, {52, 52});
  handle->raycastTarget = false;
  RectTransform* handleRect = RectTransform::Of(handle->gameObject());
  handleRect->SetAnchors({0, 0}, {0, 1});
  // The anchors span the track's height, so the 26 here is added to the track's own 26 and the
  // handle comes out 52 by 52.
  handleRect->sizeDelta = {52, 26};
  auto* slider = root->AddComponent<Slider>();
  slider->fillRect = fillRect;
  slider->handleRect = handleRect;
  return slider;
}

GameObject* BuildDialogSoundMusic(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogSoundMusic::TYPE_NAME, "SETTINGS", DialogFrame::PANEL_SMALL);
  GameObject* body = frame.AddBody();
  auto* view = frame.root->AddComponent<DialogSoundMusic>();
  const float rows[] = {40, -55};  // the labels above them stay inside the panel
  view->btnMusic = UiKit::AddRoundButton(body, "BtnMusic", "Sprites/UI/IconMusic", "Blue", UiKit::CENTER, {-220, rows[0]});
  view->btnSound = UiKit::AddRoundButton(body, "BtnSound", "Sprites/UI/IconSound", "Blue", UiKit::CENTER, {-220, rows[1]});
  // ShowIcons swaps this child's sprite, so the lookup relies on AddRoundButton naming its picture
  // "Icon".
  view->iconMusic = view->btnMusic->gameObject()->FindChild("Icon")->GetComponent<Image>();
  view->iconSound = view->btnSound->gameObject()->FindChild("Icon")->GetComponent<Image>();
  UiKit::AddLabel(body, "LabelMusic", "MUSIC", 26, UiKit::CENTER, {50, rows[0] + 34}, {200, 30});
  UiKit::AddLabel(body, "LabelSound", "SOUND EFFECTS", 26, UiKit::CENTER, {50, rows[1] + 34}, {260, 30});
  view->sliderMusic = AddSlider(body, "SliderMusic", {50, rows[0] - 6});
  view->sliderSound = AddSlider(body, "SliderSound", {50, rows[1] - 6});
  view->btnClose = frame.AddButton("BtnClose", "OK", "Green");
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogSoundMusic", BuildDialogSoundMusic);

void DialogSoundMusic::OnAwake() {
  btnClose->onClick.AddListener([this] { Close(); });
  btnMusic->onClick.AddListener([this] {
    SoundManager::SetOnMusic(!SoundManager::IsOnMusic());
    ShowIcons();
  });
  btnSound->onClick.AddListener([this] {
    SoundManager::SetOnSound(!SoundManager::IsOnSound());
    ShowIcons();
  });
  // Nothing is captured, since the SoundManager calls are static.
  sliderMusic->onValueChanged.AddListener([](float v) { SoundManager::SetMusicVolumn(v); });
  sliderSound->onValueChanged.AddListener([](float v) { SoundManager::SetSoundVolumn(v); });
  ShowIcons();
}

void DialogSoundMusic::Prepare() {
  // Set without notifying, because the listeners from OnAwake would otherwise write the value just
  // read back to SoundManager.
  sliderMusic->SetValueWithoutNotify(SoundManager::GetMusicVolumn());
  sliderSound->SetValueWithoutNotify(SoundManager::GetSoundVolumn());
  ShowIcons();
}

void DialogSoundMusic::ShowIcons() {
  // The switch picks the array entry: 0 is the off picture, 1 the on picture.
  iconMusic->sprite = spriteMusics[SoundManager::IsOnMusic() ? 1 : 0];
  iconSound->sprite = spriteSounds[SoundManager::IsOnSound() ? 1 : 0];
}
