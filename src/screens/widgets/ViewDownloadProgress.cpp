/*
 * Shows a running package download as a caption and a growing bar. Create builds the panel hidden
 * and hands its parts to a behaviour on a separate holder. Update then polls
 * AssetBundleManager::CurrentProgress, makes the panel's visibility match it and, while a download
 * runs, rewrites the caption and the bar's width. The parts are kept as handles and tested before
 * use.
 */
#include "screens/widgets/ViewDownloadProgress.h"

#include <algorithm>
#include <cmath>

#include "content/AssetBundleManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 SIZE{360, 52};
// Leaves (360 - 336) / 2 = 12 units free on either side of the bar.
constexpr float BAR_WIDTH = 336;
}  // namespace

ViewDownloadProgress* ViewDownloadProgress::Create(GameObject* parent, Vector2 anchor, Vector2 position) {
  GameObject* root = UiKit::AddElement(parent, TYPE_NAME, anchor, position, SIZE);
  Image* back = UiKit::AddImage(root, "Back", "", UiKit::CENTER, {0, 0}, SIZE);
  back->color = Color{0.09f, 0.1f, 0.16f, 0.7f};
  back->raycastTarget = false;
  Text* label = UiKit::AddLabel(root, "Label", "", 20, UiKit::CENTER, {0, 9}, {BAR_WIDTH, 26});
  Image* barBack = UiKit::AddImage(root, "Bar", "", {0.5f, 0.0f}, {0, 12}, {BAR_WIDTH, 10});
  barBack->color = Color::FromRgb(0x2b2b3a);
  barBack->raycastTarget = false;
  Image* fill = UiKit::AddImage(barBack->gameObject(), "Fill", "", {0.0f, 0.5f}, {0, 0}, {0, 10});
  // With the pivot on the left edge, widening the fill in Update moves only its right end.
  RectTransform::Of(fill->gameObject())->pivot = {0.0f, 0.5f};
  fill->color = Color::FromRgb(0x4cc26b);
  fill->raycastTarget = false;
  root->SetActive(false);
  // The behaviour lives on its own holder so it keeps ticking while the panel is hidden.
  GameObject* holder = GameObject::Create("DownloadProgress", parent);
  auto* view = holder->AddComponent<ViewDownloadProgress>();
  view->panel = root;
  view->fill = fill;
  view->label = label;
  return view;
}

// index counts from 0 and is shown from 1. Index 1 of 2 at 0.404 reads "(2/2) 40%"; a count below
// 1 is shown as 1.
std::string ViewDownloadProgress::Caption(const std::string& name, int index, int count, float fraction) {
  const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100.0f));
  return "Downloading " + name + " (" + std::to_string(index + 1) + "/" + std::to_string(std::max(count, 1)) + ") " +
         std::to_string(percent) + "%";
}

void ViewDownloadProgress::Update() {
  const AssetBundleManager::Progress& p = AssetBundleManager::CurrentProgress();
  if (GameObject* root = panel.Get()) {
    if (root->activeSelf() != p.running) root->SetActive(p.running);
  }
  if (!p.running) return;
  if (Text* t = label.Get()) t->text = Caption(p.name, p.index, p.count, p.fraction);
  // A fraction of 0.25 makes the fill 84 units wide; clamping keeps it inside the bar.
  if (Image* f = fill.Get()) RectTransform::Of(f->gameObject())->sizeDelta = {BAR_WIDTH * std::clamp(p.fraction, 0.0f, 1.0f), 10};
}
