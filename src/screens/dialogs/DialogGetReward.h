#pragma once
#include <array>
#include <vector>

#include "core/SingletonTemplate.h"
#include "platform/Math.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/dialogs/RewardDialog.h"

// The reward summary: the coins, gems, boosters and cars just received fly in as tiles; the
// coins can be doubled for a rewarded advert.
class DialogGetReward : public RewardDialog<IDialogGetReward, DialogGetReward> {
 public:
  static constexpr const char* TYPE_NAME = "DialogGetReward";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogGetReward", 100};
  static constexpr const char* WHERE_X2 = "DialogGetReward_x2Coin";
  static constexpr float FLY_SECONDS = 0.6f;
  // Curve angle (degrees) of the flight onto each of the nine positions.
  static constexpr std::array<float, 9> CURVE_ANGLES{230, 240, 250, 270, 280, 290, 300, 310, 320};

  std::array<Vector2, 9> listItemPos{};  // tile centres in itemParent, left to right
  Vector2 flyFrom{0, -230};              // where flying tiles start, in itemParent
  std::vector<ItemGetReward*> tiles;

  // The target positions of n tiles (1..5): 4 / 3,5 / 2,4,6 / 1,3,5,7 / 0,2,4,6,8.
  static std::vector<int> TargetPositions(int n);

  void Prepare() override;
  void Init() override;

 protected:
  void OnAwake() override;

 private:
  void OnClaim();
};
