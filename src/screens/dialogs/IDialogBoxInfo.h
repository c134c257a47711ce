#pragma once
#include "modes/BoxType.h"
#include "screens/dialogs/DialogRecord.h"

// What a home-screen box holds and how to open it.
class IDialogBoxInfo : public DialogRecord<IDialogBoxInfo> {
 public:
  static constexpr int ACTION_CLOSE = 0;
  static constexpr int ACTION_OPEN_COMPLETE = 1;
  static constexpr int ACTION_SKIP = 2;

  BoxType boxType = BoxType::NON;

  explicit IDialogBoxInfo(BoxType boxType, Callback callback = nullptr);

  void ShowDialog() override;
};
