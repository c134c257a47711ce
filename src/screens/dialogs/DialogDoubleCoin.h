#pragma once
#include <utility>
#include <vector>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogDoubleCoin.h"
#include "screens/widgets/BaseButton.h"

class Image;
class Text;

// Offers doubled coins for the next race in return for a rewarded advert, over a picture of the
// map style the race is on.
class DialogDoubleCoin : public BaseDialog<IDialogDoubleCoin, DialogDoubleCoin> {
 public:
  static constexpr const char* TYPE_NAME = "DialogDoubleCoin";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogDoubleCoin", 100};
  static constexpr const char* WHERE_REWARDED = "DialogDoubleCoin_x2Coin";

  BaseButton* btnClose = nullptr;
  BaseButton* btnSkip = nullptr;
  BaseButton* btnDoubleCoin = nullptr;
  // The map style's sky, far hills, near hills, ground and its edge, back to front.
  std::vector<Image*> imgMapLayers;


  void Prepare() override;
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  void OnDoubleCoin();
  void SetButtonsEnabled(bool enable);
};
