/*
 * Builds the adventure tab in code: a horizontal strip with a card for each configured map,
 * scrolled so that the selected card is as near the middle as the strip allows. Create sizes the
 * content from the map count, has CreateItem build the cards and remembers the one whose level is
 * selected. CreateItem makes the widgets and hands them to an ItemMap. Objects stay inactive while
 * they are assembled, and the first scroll waits for Start.
 */
#include "screens/maps/ViewAdventure.h"

#include <algorithm>
#include <string>

#include "data/GameConfig.h"
#include "modes/LevelAdventureData.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/maps/ItemMap.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 LEFT_MIDDLE{0.0f, 0.5f};
constexpr float SIDE_PADDING = 40.0f;
}  // namespace

ItemMap* ViewAdventure::CreateItem(GameObject* parent, int level, float x) {
  // Null when no GameConfig is loaded; the card is built all the same.
  const LevelAdventureItemConfig* config =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level) : nullptr;
  GameObject* card = UiKit::AddElement(parent, "ItemMap" + std::to_string(level), LEFT_MIDDLE, {x, 0},
                                       {CARD_WIDTH, CARD_HEIGHT});
  // Kept inactive until the fields are filled, so that the ItemMap does not wake with null
  // widgets.
  card->SetActive(false);
  auto* item = card->AddComponent<ItemMap>();
  item->levelConfig = config;
  item->level = level;

  // The selection glow sits behind the card.
  Image* glow = UiKit::AddSliced(card, "CircleTouch", "Sprites/UI/CardGlow", 40, 0.5f, UiKit::CENTER, {0, 0},
                                 {CARD_WIDTH + 22, CARD_HEIGHT + 22});
  // The glow reaches 11 units past the card on each side, and that rim must not take touches.
  glow->raycastTarget = false;
  item->circleTouch = glow->gameObject();
  Image* frame = UiKit::AddSliced(card, "Frame", "Sprites/UI/PanelInner", 24, 0.5f, UiKit::CENTER, {0, 0},
                                  {CARD_WIDTH, CARD_HEIGHT});
  item->btnClick = frame->gameObject()->AddComponent<BaseButton>();
  item->btnClick->useScale = false;
  GameObject* face = frame->gameObject();
  item->imgBackground = UiKit::AddImage(face, "Background", "", {0.5f, 1.0f}, {0, -74}, {CARD_WIDTH - 16, 132});
  item->imgBackground->raycastTarget = false;
  item->textName = UiKit::AddLabel(face, "TextName", "", 28, {0.5f, 1.0f}, {0, -24}, {CARD_WIDTH - 30, 36});

  // The open, locked and coming-soon groups share the lower part of the card and would overlap if
  // shown together.
  GameObject* open = UiKit::AddElement(face, "ViewUnLock", {0.5f, 0.0f}, {0, 72}, {CARD_WIDTH - 20, 50});
  item->viewUnLock = open;
  item->iconCar = UiKit::AddImage(open, "IconCar", "", {0.0f, 0.5f}, {36, 0}, {60, 38});
  item->iconCar->preserveAspect = true;
  item->iconCar->raycastTarget = false;
  item->textMaxDistance = UiKit::AddLabel(open, "TextMaxDistance", "", 24, {0.5f, 0.5f}, {26, 0}, {180, 34});

  GameObject* locked = UiKit::AddElement(face, "ViewLock", {0.5f, 0.0f}, {0, 70}, {CARD_WIDTH - 20, 60});
  item->viewLock = locked;
  Image* shade = UiKit::AddImage(face, "Shade", "", {0.5f, 1.0f}, {0, -74}, {CARD_WIDTH - 16, 132});
  shade->color = {0.1f, 0.1f, 0.16f, 0.45f};
  shade->raycastTarget = false;
  // Laid out against the face with the Background's own offset and size so that it covers the
  // picture, then moved under the locked group to show and hide with it.
  shade->gameObject()->SetParent(locked, true);
  // The group's centre is 70 above the card's bottom, so 104 more puts the lock at 174, close to
  // the picture's centre at 250 - 74 = 176.
  Image* lock = UiKit::AddImage(locked, "IconLock", "Sprites/UI/IconLock", UiKit::CENTER, {0, 104}, {56, 56});
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  item->textLevelRequired = UiKit::AddLabel(locked, "TextLevelRequired", "", 18, UiKit::CENTER, {0, 12}, {CARD_WIDTH - 30, 24});
  Image* gem = UiKit::AddImage(locked, "IconGem", "Sprites/UI/IconGem", UiKit::CENTER, {-34, -16}, {30, 30});
  gem->preserveAspect = true;
  gem->raycastTarget = false;
  item->textGemUnlock = UiKit::AddLabel(locked, "TextGemUnlock", "", 24, UiKit::CENTER, {16, -16}, {90, 30});

  GameObject* soon = UiKit::AddElement(face, "ViewCommingSoon", {0.5f, 0.0f}, {0, 60}, {CARD_WIDTH - 20, 60});
  item->viewCommingSoon = soon;
  UiKit::AddLabel(soon, "Text", "COMING SOON", 28, UiKit::CENTER, {0, 0}, {CARD_WIDTH - 30, 40});

  item->listReward = UiKit::AddElement(face, "ListReward", {0.5f, 0.0f}, {0, 26}, {CARD_WIDTH - 20, 40});
  card->SetActive(true);
  return item;
}

ViewAdventure* ViewAdventure::Create(GameObject* parent) {
  GameObject* view = UiKit::AddStretched(parent, "ViewAdventure");
  view->SetActive(false);
  // The transparent image gives the view a surface to drag, also in the gaps between cards.
  Image* hit = view->AddComponent<Image>();
  hit->color = {0, 0, 0, 0};

  const GameConfig* config = GameConfig::CONFIG.get();
  const int count = config ? config->levelAdventureConfig.GetNumMap() : 0;
  // Three cards give 80 + 810 + 48 = 938. The max keeps the number of gaps at 0 for an empty list.
  const float width =
      SIDE_PADDING * 2 + static_cast<float>(count) * CARD_WIDTH + static_cast<float>(std::max(0, count - 1)) * CARD_GAP;
  GameObject* content = UiKit::AddElement(view, "Content", LEFT_MIDDLE, {0, 0}, {width, 0});
  RectTransform* rect = RectTransform::Of(content);
  // Pinned to the view's left edge and stretched to its full height. With the pivot on the left,
  // an anchored x of 0 shows the first card and negative values reveal later ones, which
  // ScrollToSelected counts on.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 1};
  rect->pivot = LEFT_MIDDLE;
  rect->sizeDelta = {width, 0};
  rect->SetAnchoredPosition({0, 0});

  auto* self = view->AddComponent<ViewAdventure>();
  self->content = content;
  const int selected = LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : 0;
  // Cards are placed by their centres: 40 + 135 = 175, then 294 further each time. The third sits
  // at 763 and ends at 898, which leaves the 40 of padding within 938.
  float x = SIDE_PADDING + CARD_WIDTH * 0.5f;
  if (config)
    for (const LevelAdventureItemConfig& map : config->levelAdventureConfig.listLevelAdventureItemConfig) {
      ItemMap* item = CreateItem(content, map.level, x);
      // Stays null when no configured map has the selected level; ScrollToSelected then does
      // nothing.
      if (map.level == selected) self->selectedItem = item;
      x += CARD_WIDTH + CARD_GAP;
    }

  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = rect;
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::CLAMPED;
  self->scrollRect = scroll;
  view->SetActive(true);
  return self;
}

void ViewAdventure::Start() { ScrollToSelected(); }

void ViewAdventure::ScrollToSelected() {
  if (!selectedItem || !scrollRect || !content) return;
  // Ends a leftover fling, which would carry the content away from the new position.
  scrollRect->StopMovement();
  RectTransform* view = RectTransform::Of(gameObject());
  const float cardX = selectedItem->transform()->localPosition.x;
  const float target = view->Size().x * 0.5f - cardX;
  // In a view 800 wide with three cards minX is -138: the second card's target of 400 - 469 = -69
  // is used as is, the first card's 225 becomes 0 and the third's -363 becomes -138. The min with
  // 0 keeps the clamp's bounds in order when the content is narrower than the view.
  const float minX = std::min(0.0f, view->Size().x - RectTransform::Of(content)->Size().x);
  RectTransform::Of(content)->SetAnchoredPosition({std::clamp(target, minX, 0.0f), 0});
}
