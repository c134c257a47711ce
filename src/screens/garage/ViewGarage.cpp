#include "screens/garage/ViewGarage.h"

#include <utility>

#include "core/Common.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/MySceneManager.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

ViewGarage* ViewGarage::Create(GameObject* parent) {
  GameObject* root = UiKit::AddStretched(parent, "ViewGarage");
  root->SetActive(false);
  auto* view = root->AddComponent<ViewGarage>();
  view->btnBack = UiKit::AddRoundButton(root, "BtnBack", "Sprites/UI/IconArrow", "Blue", {0, 1}, {70, -70});
  view->btnPlay = UiKit::AddPillButton(root, "BtnPlay", "RACE", "Green", {1, 0}, {-170, 80}, {280, 100});
  view->textLevelName = UiKit::AddLabel(root, "TextLevelName", "", 34, {1, 0}, {-170, 160}, {300, 48});
  RectTransform::Of(root)->SetAnchoredPosition({0, HIDDEN_Y});
  return view;
}

void ViewGarage::OnAwake() {
  if (btnBack) btnBack->onClick.AddListener([this] { Hide(); });
  if (btnPlay) btnPlay->onClick.AddListener([this] { OnPlayClick(false, false); });
}

void ViewGarage::Show(std::function<void()> action) {
  hideAction = std::move(action);
  shown = true;
  gameObject()->SetActive(true);
  if (textLevelName) textLevelName->text = Common::currentLevelName;
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, 0});
}

void ViewGarage::Hide() {
  shown = false;
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, HIDDEN_Y});
  if (hideAction) {
    auto action = std::move(hideAction);
    hideAction = nullptr;
    action();
  }
}

void ViewGarage::OnPlayClick(bool /*doubleCoin*/, bool /*doubleCoinFree*/) {
  if (MySceneManager* scenes = MySceneManager::Instance())
    scenes->ChangeScene(EScene::GAME);
  else
    SceneManager::LoadScene(MySceneManager::SceneName(EScene::GAME));
}
