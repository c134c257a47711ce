/*
 * Builds the announcement of a newly opened map as a registered template and fills it in from the
 * record. The builder lays out a spinning glow, a framed picture and a name label, then hands the
 * pointers to the view component, where Prepare later writes the name and icon. The one button
 * logs the press and closes the dialog with the skip action.
 */
#include "screens/dialogs/DialogNewMapUnlocked.h"

#include <string>

#include "data/GameConfig.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "sound/ESound.h"

namespace {
constexpr Vector2 PICTURE{420, 210};

GameObject* BuildDialogNewMapUnlocked(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogNewMapUnlocked::TYPE_NAME, "NEW MAP!", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  Image* glow = UiKit::AddImage(body, "Glow", "Sprites/UI/Glow", UiKit::CENTER, {0, 24}, {420, 420});
  glow->raycastTarget = false;
  // One full turn takes 10 seconds and repeats without end; linear easing keeps the speed even
  // where one loop meets the next.
  Tweens::Rotate(&glow->gameObject()->transform(), -360, 10.0f)->SetEase(Ease::LINEAR).SetLoops(-1).SetLink(glow->gameObject());
  // The frame is 440 by 230 around the 420 by 210 picture, which leaves a border of 10 units on
  // each side.
  UiKit::AddSliced(body, "Frame", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 24},
                   {PICTURE.x + 20, PICTURE.y + 20})->raycastTarget = false;
  Image* picture = UiKit::AddImage(body, "IconMap", "", UiKit::CENTER, {0, 24}, PICTURE);
  picture->raycastTarget = false;
  // Just under the picture's frame, above the button.
  Text* name = UiKit::AddLabel(body, "TextMapName", "", 36, UiKit::CENTER, {0, 24 - PICTURE.y / 2 - 42}, {560, 44});
  auto* view = frame.root->AddComponent<DialogNewMapUnlocked>();
  view->btnClose = frame.AddButton("BtnClose", "GREAT!", "Green");
  view->textMapName = name;
  view->imgIconMap = picture;
  view->dialog = frame.panel;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogNewMapUnlocked", BuildDialogNewMapUnlocked);

void DialogNewMapUnlocked::OnAwake() {
  btnClose->onClick.AddListener([this] {
    // A press while the dialog is already closing is dropped, so it is neither logged nor reported
    // a second time.
    if (closing) return;
    CSLogUIEvent::Send(EViewId::DIALOG_NEW_MAP, EUIId::DIALOG_DIALOG_DIALOG_NEW_MAP_CANCEL);
    ReportAndClose(IDialogNewMapUnlocked::ACTION_SKIP);
  });
}

void DialogNewMapUnlocked::Prepare() {
  const int number = static_cast<int>(data->mapId);
  levelConfig = GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(number) : nullptr;
  // Without a config entry, map id 3 is shown as "Map 3". The icon path depends on the number
  // alone.
  textMapName->text = levelConfig ? levelConfig->name : "Map " + std::to_string(number);
  imgIconMap->sprite = "Sprites/MapIcons/MapRow" + std::to_string(number);
}

void DialogNewMapUnlocked::Init() { UiSound::Play(static_cast<int>(ESound::GET_REWARD)); }
