#include "screens/dialogs/DialogGetReward.h"

#include <string>

#include "core/AppUtils.h"
#include "platform/Resources.h"

namespace {
GameObject* BuildDialogGetReward(GameObject* parent) {
  return DialogGetReward::BuildShell(parent, "REWARD",
                                     {
                                         {"BtnClaim", "CLAIM", "Green", IDialogGetReward::ACTION_CLOSE},
                                     });
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogGetReward", BuildDialogGetReward);

std::string DialogGetReward::Describe() const {
  static const char* const NAMES[] = {"coins", "gems", "speed boosters", "jump boosters", "fuel boosters"};
  std::string text;
  for (size_t i = 0; i < data->types.size() && i < data->values.size(); ++i) {
    int type = data->types[i];
    const char* what = type >= 0 && type < 5 ? NAMES[type] : "items";
    text += (text.empty() ? "" : "\n") + AppUtils::FormatNumberSign(data->values[i]) + " " + what;
  }
  for (int carId : data->carIds) text += (text.empty() ? "" : "\n") + std::string("New car ") + std::to_string(carId);
  return text.empty() ? "Nothing this time." : text;
}
