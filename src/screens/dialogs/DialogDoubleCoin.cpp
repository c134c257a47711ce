/*
 * Offers double coins for a rewarded advert, above a small picture of the map. The builder creates
 * the picture's layers empty and Prepare gives them the sprites of the style in data->mapIconId.
 * Closing and skipping report their own actions straight away, while OnDoubleCoin locks the
 * buttons and leaves the outcome to the advert's callbacks. A completed advert reports
 * ACTION_DOUBLE and closes; a failed one closes only if the record's alwayClose is set, and
 * otherwise unlocks the buttons for another try.
 */
#include "screens/dialogs/DialogDoubleCoin.h"

#include <iterator>
#include <string>

#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"

namespace {
constexpr Vector2 PICTURE_SIZE{400, 170};
constexpr int MAP_STYLE_COUNT = 10;

GameObject* BuildDialogDoubleCoin(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogDoubleCoin::TYPE_NAME, "DOUBLE COINS", DialogFrame::PANEL_MEDIUM);
  GameObject* body = frame.AddBody();

  // A small view of the track's scenery, framed in ink.
  Image* border = UiKit::AddImage(body, "Picture", "", {0.5f, 1.0f}, {0, -PICTURE_SIZE.y / 2 - 4},
                                  PICTURE_SIZE + Vector2{8, 8});
  border->color = UiKit::INK;
  border->raycastTarget = false;
  GameObject* picture = border->gameObject();
  std::vector<Image*> layers;
  // The order here is the order of imgMapLayers, and Prepare assigns sprites by index, so a layer
  // added or moved here needs the same change there.
  const struct {
    const char* name;
    float height, y;
  } parts[] = {{"Sky", PICTURE_SIZE.y, 0},    {"Far", PICTURE_SIZE.x / 4, 40}, {"Near", PICTURE_SIZE.x / 4, 24},
               {"Ground", 30, 0}, {"Edge", 40, 12}};
  for (const auto& part : parts) {
    // The offset of 4 is the border's width and half the height turns a bottom edge into a centre:
    // Far, 100 high at y 40, is centred at 4 + 40 + 50 = 94.
    Image* layer = UiKit::AddImage(picture, part.name, "", {0.5f, 0.0f}, {0, 4 + part.y + part.height / 2},
                                   {PICTURE_SIZE.x, part.height});
    layer->raycastTarget = false;
    layers.push_back(layer);
  }
  Image* coin = UiKit::AddImage(picture, "Coin", "Sprites/Items/Coin_100_x2", {1.0f, 1.0f}, {-62, -58}, {104, 104});
  coin->preserveAspect = true;
  coin->raycastTarget = false;

  Text* message = UiKit::AddBodyText(body, "Message", "Every coin of your next race counts twice!", 30.0f,
                                     {0.5f, 0.0f}, {0, 30}, {600, 56});
  message->bold = true;

  BaseButton* skip = frame.AddButton("BtnSkip", "NO THANKS", "Grey");
  BaseButton* doubleCoin = DialogGameOver::AddIconButton(frame, "BtnDoubleCoin", "x2 COINS", "Green",
                                                         "Sprites/UI/IconVideo");
  BaseButton* close = frame.AddCloseButton("BtnClose");

  auto* view = frame.root->AddComponent<DialogDoubleCoin>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnClose = close;
  view->btnSkip = skip;
  view->btnDoubleCoin = doubleCoin;
  view->imgMapLayers = layers;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogDoubleCoin", BuildDialogDoubleCoin);

// The two refusals log different events and report ACTION_CANCEL and ACTION_SKIP, so the caller
// can tell them apart.
void DialogDoubleCoin::OnAwake() {
  if (btnClose)
    btnClose->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_DOUBLE_COIN, EUIId::DIALOG_DOUBLE_COIN_BTN_CANCLE);
      ReportAndClose(IDialogDoubleCoin::ACTION_CANCEL);
    });
  if (btnSkip)
    btnSkip->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_DOUBLE_COIN, EUIId::DIALOG_DOUBLE_COIN_BTN_SKIP);
      ReportAndClose(IDialogDoubleCoin::ACTION_SKIP);
    });
  if (btnDoubleCoin) btnDoubleCoin->onClick.AddListener([this] { OnDoubleCoin(); });
}

// Styles run from 0 to 9 and anything outside falls back to 0, so 12 shows style 0. Style 3 loads
// Bg_3_0, Bg_3_1, Bg_3_2, Ground_3 and Edge_3.
void DialogDoubleCoin::Prepare() {
  int style = static_cast<int>(data->mapIconId);
  if (style < 0 || style >= MAP_STYLE_COUNT) style = 0;
  const std::string id = std::to_string(style);
  const std::string sprites[] = {"Sprites/Map/Bg_" + id + "_0", "Sprites/Map/Bg_" + id + "_1",
                                 "Sprites/Map/Bg_" + id + "_2", "Sprites/Map/Ground_" + id,
                                 "Sprites/Map/Edge_" + id};
  for (size_t i = 0; i < imgMapLayers.size() && i < std::size(sprites); ++i)
    if (imgMapLayers[i]) imgMapLayers[i]->sprite = sprites[i];
  SetButtonsEnabled(true);
}

void DialogDoubleCoin::SetButtonsEnabled(bool enable) {
  for (BaseButton* button : {btnClose, btnSkip, btnDoubleCoin})
    if (button) button->SetEnable(enable);
}

void DialogDoubleCoin::OnDoubleCoin() {
  CSLogUIEvent::Send(EViewId::DIALOG_DOUBLE_COIN, EUIId::DIALOG_DOUBLE_COIN_BTN_DOUBLE);
  // One answer per advert: no second press while it plays.
  SetButtonsEnabled(false);
  // The advert's callbacks may come after the dialog is gone, so they capture a handle instead of
  // this.
  Handle<DialogDoubleCoin> self(this);
  AttributionManager::ShowRewarded();
  AdsManager::ShowRewarded(
      [self] {
        // Counted even when the dialog no longer exists, because the advert was still completed.
        AttributionManager::CompleteRewarded();
        if (self) self->ReportAndClose(IDialogDoubleCoin::ACTION_DOUBLE);
      },
      [self] {
        if (!self) return;
        if (self->data->alwayClose) {
          self->ReportAndClose(IDialogDoubleCoin::ACTION_REWADED_FAIL);
          return;
        }
        // Reports without closing. The listener may itself destroy the dialog, so the record is
        // kept alive by its own pointer and the handle is tested again before the buttons are
        // unlocked.
        std::shared_ptr<IDialogDoubleCoin> record = self->data;
        record->Report(IDialogDoubleCoin::ACTION_REWADED_FAIL);
        if (self) self->SetButtonsEnabled(true);
      },
      WHERE_REWARDED);
}
