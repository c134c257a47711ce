#pragma once
#include <utility>

#include "screens/dialogs/AbstractDialogData.h"

// Base of the concrete records: the shared setters return the concrete record, so that they
// chain with the record's own setters in any order.
template <typename Self>
class DialogRecord : public AbstractDialogData {
 public:
  Self& IgnoreEffectClose() {
    AbstractDialogData::IgnoreEffectClose();
    return static_cast<Self&>(*this);
  }
  Self& IgnoreEffectOpen() {
    AbstractDialogData::IgnoreEffectOpen();
    return static_cast<Self&>(*this);
  }
  Self& IgnoreClose() {
    AbstractDialogData::IgnoreClose();
    return static_cast<Self&>(*this);
  }

 protected:
  DialogRecord() = default;
  explicit DialogRecord(Callback callback) : AbstractDialogData(std::move(callback)) {}
  // Records whose constructor switches both effects off.
  void EffectsOff() {
    ignoreEffectOpen = true;
    ignoreEffectClose = true;
  }
};
