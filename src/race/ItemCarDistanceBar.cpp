#include "race/ItemCarDistanceBar.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ItemCarDistanceBar::Init(const std::string& countryCode) {
  if (!imgFlag) return;
  const std::string path = "Flags/" + countryCode;
  if (!countryCode.empty() && SpriteCache::Has(path)) {
    imgFlag->sprite = path;
    imgFlag->color = Color::White();
  } else {
    imgFlag->sprite.clear();
    imgFlag->color = Color::Clear();
  }
}

void ItemCarDistanceBar::SetState(int carState) {
  if (carState != CAR_STATE_DEAD) return;
  if (viewFlag) viewFlag->SetActive(false);
  if (imgDead) imgDead->gameObject()->SetActive(true);
}

namespace {
// An opponent's pin: the marker with the racer's flag in its disc, and the dead marker instead
// once the car died. The pin's tip is its pivot.
GameObject* BuildItemCarDistanceBar(GameObject* parent) {
  GameObject* root = GameObject::Create("ItemCarDistanceBar", parent);
  RectTransform* rt = RectTransform::Of(root);
  rt->sizeDelta = {64, 80};
  rt->pivot = {0.5f, 2.0f / 80.0f};
  root->transform().localScale = {0.8f, 0.8f, 1.0f};  // as the bar's other pins
  auto* item = root->AddComponent<ItemCarDistanceBar>();

  GameObject* flag = GameObject::Create("ViewFlag", root);
  RectTransform::Of(flag)->Stretch();
  Image* pin = flag->AddComponent<Image>();
  pin->sprite = "Sprites/UI/MarkerCar";
  pin->raycastTarget = false;
  GameObject* flagImage = GameObject::Create("Flag", flag);
  RectTransform* flagRt = RectTransform::Of(flagImage);
  flagRt->anchorMin = flagRt->anchorMax = {0.5f, 1.0f};
  flagRt->sizeDelta = {34, 23};
  flagRt->SetAnchoredPosition({0, -30});  // the disc's centre, 30 below the top
  Image* img = flagImage->AddComponent<Image>();
  img->color = Color::Clear();  // empty until a flag picture is found
  img->raycastTarget = false;
  item->viewFlag = flag;
  item->imgFlag = img;

  GameObject* dead = GameObject::Create("Dead", root);
  RectTransform::Of(dead)->Stretch();
  Image* deadImage = dead->AddComponent<Image>();
  deadImage->sprite = "Sprites/UI/MarkerDead";
  deadImage->raycastTarget = false;
  dead->SetActive(false);
  item->imgDead = deadImage;
  return root;
}
}  // namespace

REGISTER_TEMPLATE(ItemCarDistanceBar::TEMPLATE, BuildItemCarDistanceBar);
