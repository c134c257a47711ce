/*
 * Draws a full-screen advert card that promotes the game's own cars, maps and modes. PickPromo
 * turns a sequence number into texts and pictures. Card builds its widgets once in the
 * constructor, and Refresh copies each AdOverlayState into them: the promotion only when the
 * sequence changes, the bar, countdown and close button on each call. The card does not close
 * itself; its button passes the request to the provider, and destroying the Card removes the
 * overlay.
 */
#include "services/AdOverlayCard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/CarArt.h"
#include "screens/widgets/UiKit.h"

namespace {

constexpr Color BACKDROP = Color::FromRgb(0x111320);
constexpr Color BADGE = Color::FromRgb(0xf5b82e);
constexpr Color BAR_BACK = Color::FromRgb(0x2b2b3a);
constexpr Color BAR_FILL = Color::FromRgb(0x4cc26b);
constexpr Vector2 CARD_SIZE{980, 560};
constexpr Vector2 PICTURE_SIZE{900, 330};

struct MapPromo {
  const char* name;
  const char* line;
};
// The position in this table is also the number in the background's name, Bg_<id>, so the order
// matters. PickPromo's % 10 has to match the number of entries.
constexpr MapPromo MAPS[] = {
    {"Countryside", "Rolling green hills for a gentle start."},
    {"Desert", "Dunes, jumps and the blazing sun."},
    {"Forest", "Roots, logs and hanging bridges."},
    {"Freeway", "Ramps and gaps at full speed."},
    {"Arctic", "Ice that never grips where you want it."},
    {"Moon", "Low gravity, endless flights."},
    {"Volcano", "Keep your wheels out of the lava."},
    {"Beach", "Waves, sand and palm-lined jumps."},
    {"Mars", "Red canyons under a pink sky."},
    {"Cave", "Dark tunnels full of treasure."},
};

struct ModePromo {
  const char* name;
  const char* line;
  const char* icon;
  int mapId;
};
// The last value picks the background by the same map number; PickPromo's round % 3 has to match
// the number of entries.
constexpr ModePromo MODES[] = {
    {"Cup mode", "80 levels against rival drivers. Can you win them all?", "Sprites/UI/IconTrophy", 1},
    {"Adventure", "Long roads, hidden chests and your best distance.", "Sprites/UI/IconGift", 2},
    {"Daily cup", "A new online cup every day. Race the world's best runs.", "Sprites/UI/IconStar", 5},
};

// Refresh reads the defaults as switches: an empty picture hides the icon, and a negative carId
// hides the car.
struct Promo {
  std::string title;
  std::string line;
  std::string background;
  std::string picture;
  int carId = -1;  // a car promotion: the car is drawn whole, body and wheels
};

constexpr Vector2 CAR_ART_BOX{460, 240};  // canvas units the drawn car fits in

// Cars, maps and modes of the game in turn, so every advert shows something else.
Promo PickPromo(int sequence) {
  Promo p;
  // The remainder picks the kind and the quotient the entry: sequence 7 is kind 1, round 2, the
  // Forest map. The sequence must not be negative, since a negative remainder could become a table
  // index.
  const int kind = sequence % 3;
  const int round = sequence / 3;
  const GameConfig* config = GameConfig::CONFIG.get();
  // Without a config or with an empty car list, kind 0 falls through to the map of the same round.
  // The check also keeps the modulo below from dividing by zero.
  if (kind == 0 && config && !config->listCarConfig.empty()) {
    const CarConfig& car = config->listCarConfig[static_cast<size_t>(round) % config->listCarConfig.size()];
    p.title = "Drive the " + car.name + "!";
    p.line = car.des.empty() ? "Now waiting for you in the garage." : car.des;
    // Car ids are folded onto the ten map numbers: car 12 gets Bg_2_0.
    p.background = "Sprites/Map/Bg_" + std::to_string(car.id % 10) + "_0";
    p.carId = car.id;
    return p;
  }
  if (kind == 1 || kind == 0) {
    const int id = round % 10;
    p.title = std::string("Explore ") + MAPS[id].name;
    p.line = MAPS[id].line;
    p.background = "Sprites/Map/Bg_" + std::to_string(id) + "_1";
    return p;
  }
  // Only kind 2 gets here. Sequence 5 is round 1, the Adventure entry, on background Bg_2_0.
  const ModePromo& mode = MODES[round % 3];
  p.title = std::string("Play ") + mode.name;
  p.line = mode.line;
  p.background = "Sprites/Map/Bg_" + std::to_string(mode.mapId) + "_0";
  p.picture = mode.icon;
  return p;
}

class Card : public AdOverlayView {
 public:
  Card(AdOverlayProvider& provider, int sortingOrder) {
    GameObject* overlay = GameObject::Create(AdOverlayCard::OBJECT_NAME);
    // The overlay has no parent and outlives scene changes, so it stays until the destructor
    // removes it.
    GameObject::DontDestroyOnLoad(overlay);
    Canvas* canvas = overlay->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    root = overlay;

    Image* backdrop = UiKit::AddImage(overlay, "Backdrop", "", UiKit::CENTER, {0, 0}, {0, 0});
    // The image was created with size zero; stretching it makes it cover the canvas.
    RectTransform::Of(backdrop->gameObject())->Stretch();
    backdrop->color = BACKDROP;
    backdrop->color.a = 0.94f;  // blocks every press on the game below

    GameObject* card =
        UiKit::AddSliced(overlay, "Card", "Sprites/UI/Panel", 60, 1.0f, UiKit::CENTER, {0, 0}, CARD_SIZE)->gameObject();
    // Half the picture's height is 165, so its centre lies 225 below the card's top and its upper
    // edge 60 below.
    Image* sky = UiKit::AddImage(card, "Picture", "", {0.5f, 1.0f}, {0, -60 - PICTURE_SIZE.y / 2}, PICTURE_SIZE);
    sky->color = Color::FromRgb(0x87c6e8);
    picture = sky;
    Image* artImage = UiKit::AddImage(sky->gameObject(), "Art", "", UiKit::CENTER, {0, -10}, {420, 260});
    artImage->preserveAspect = true;
    artImage->raycastTarget = false;
    art = artImage;
    carArt = UiKit::AddElement(sky->gameObject(), "CarArt", UiKit::CENTER, {0, -10}, CAR_ART_BOX);

    title = UiKit::AddLabel(card, "Title", "", 46, {0.5f, 0.0f}, {0, 150}, {880, 60});
    line = UiKit::AddBodyText(card, "Line", "", 28, {0.5f, 0.0f}, {0, 100}, {860, 40});

    Image* badge = UiKit::AddImage(card, "Badge", "", {0.0f, 1.0f}, {90, -40}, {110, 44});
    badge->color = BADGE;
    UiKit::AddLabel(badge->gameObject(), "Text", "AD", 28, UiKit::CENTER, {0, 0}, {100, 40});

    Image* barBack = UiKit::AddImage(card, "Bar", "", {0.5f, 0.0f}, {0, 52}, {720, 18});
    barBack->color = BAR_BACK;
    bar = UiKit::AddImage(barBack->gameObject(), "Fill", "", {0.0f, 0.5f}, {0, 0}, {720, 18});
    // The fill grows from its left end when Refresh sets the width.
    RectTransform::Of(bar->gameObject())->pivot = {0.0f, 0.5f};
    bar->color = BAR_FILL;
    // Right-aligned against the close button, clear of it.
    countdown = UiKit::AddLabel(card, "Countdown", "", 30, {1.0f, 1.0f}, {-235, -40}, {260, 44});
    // The label's right edge is at -235 + 130 = -105 and the button's left edge at -40 - 42 = -82,
    // a gap of 23 units.
    countdown->alignment = TextAnchor::MIDDLE_RIGHT;

    close = UiKit::AddRoundButton(card, "BtnClose", "Sprites/UI/IconClose", "Red", {1.0f, 1.0f}, {-40, -40}, {84, 84});
    // A weak pointer keeps the click handler from holding the provider alive; once the provider is
    // gone, a press does nothing. The provider must already be owned by a shared_ptr here, or the
    // pointer is empty from the start.
    std::weak_ptr<AdOverlayProvider> weak = provider.weak_from_this();
    close->onClick.AddListener([weak] {
      if (auto p = weak.lock()) p->RequestClose();
    });
  }

  ~Card() override {
    if (GameObject* r = root.Get()) GameObject::Destroy(r);
  }

  void Refresh(const AdOverlayState& state) override {
    if (!root) return;
    // shownSequence starts at -1, so the first state with a sequence of 0 or more fills the card.
    if (shownSequence != state.sequence) {
      shownSequence = state.sequence;
      Promo promo = PickPromo(state.sequence);
      if (Image* p = picture.Get()) p->sprite = promo.background;
      if (Image* a = art.Get()) {
        // A map is its landscape alone; an empty picture would draw as a white square.
        a->gameObject()->SetActive(!promo.picture.empty());
        a->sprite = promo.picture;
        RectTransform::Of(a->gameObject())->sizeDelta = {200, 200};
      }
      if (GameObject* c = carArt.Get()) {
        c->SetActive(promo.carId >= 0);
        if (promo.carId >= 0) CarArt::Build(c, promo.carId, CAR_ART_BOX);
      }
      if (Text* t = title.Get()) t->text = promo.title;
      if (Text* l = line.Get()) l->text = promo.line;
    }
    // The lower bound avoids dividing by a zero length. 5 of 20 seconds gives 0.25, a bar 180
    // units wide.
    const float length = std::max(state.lengthSeconds, 0.001f);
    const float fill = std::clamp(state.elapsedSeconds / length, 0.0f, 1.0f);
    if (Image* b = bar.Get()) RectTransform::Of(b->gameObject())->sizeDelta = {720 * fill, 18};
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, state.lengthSeconds - state.elapsedSeconds)));
    std::string text;
    // A rewarded advert goes by rewardEarned and keeps its text to the end; other formats clear
    // theirs once closing is allowed.
    if (state.format == AdFormat::REWARDED)
      text = state.rewardEarned ? "Reward earned!" : "Reward in " + std::to_string(left);
    else
      text = state.canClose ? "" : "Close in " + std::to_string(left);
    if (Text* c = countdown.Get()) c->text = text;
    if (BaseButton* b = close.Get()) b->gameObject()->SetActive(state.canClose);
  }

 private:
  // Refresh and the destructor test each handle they use, so a widget that is already destroyed is
  // skipped.
  Handle<GameObject> root;
  Handle<Image> picture;
  Handle<Image> art;
  Handle<GameObject> carArt;
  Handle<Image> bar;
  Handle<Text> title;
  Handle<Text> line;
  Handle<Text> countdown;
  Handle<BaseButton> close;
  int shownSequence = -1;
};

}  // namespace

// Each call of the returned function makes a new Card, and with it a new overlay.
AdOverlayProvider::ViewFactory AdOverlayCard::Factory() {
  return [](AdOverlayProvider& provider) -> std::unique_ptr<AdOverlayView> {
    return std::make_unique<Card>(provider, SORTING_ORDER);
  };
}

// Searches for the name Card gives its overlay, so both must keep using OBJECT_NAME.
GameObject* AdOverlayCard::Find() { return GameObject::Find(OBJECT_NAME); }
