#pragma once
#include <functional>

// The parameter record of one showing of a dialog. A caller builds the record of the dialog it
// wants, chains its setters and calls Show(); the dialog's view copies the record, fills its
// controls from it and reports one of the record's ACTION_ codes through callbackAction.
//
//   IDialogNotify("Buy complete").Show();
//   IDialogShop([](int action) { ... }).SetTab(IDialogShop::TAB_GEM).IgnoreEffectOpen().Show();
class AbstractDialogData {
 public:
  using Callback = std::function<void(int action)>;

  virtual ~AbstractDialogData() = default;

  bool ignoreEffectOpen = false;   // no opening scale effect: the view is initialised at once
  bool ignoreEffectClose = false;  // no closing scale effect: the view is destroyed at once
  bool ignoreClose = false;        // the view's Close() does nothing while set
  Callback callbackAction;         // may be empty: the dialog then closes without a report

  // Hands this record to the view of its dialog (finding or building the view).
  virtual void ShowDialog() = 0;
  // Presents the record: opens the dialog at once, above the dialogs already open.
  virtual void Show();

  AbstractDialogData& IgnoreEffectClose();
  AbstractDialogData& IgnoreEffectOpen();
  AbstractDialogData& IgnoreClose();

  // Calls callbackAction with the code when there is one.
  void Report(int action) const;

 protected:
  AbstractDialogData() = default;
  explicit AbstractDialogData(Callback callback);
  AbstractDialogData(const AbstractDialogData&) = default;
  AbstractDialogData& operator=(const AbstractDialogData&) = default;
};
