#pragma once

// What every dialog view is, whatever its record: lets a new dialog find the open ones.
class DialogView {
 public:
  virtual ~DialogView() = default;
};

// What a record needs of its dialog's view.
template <typename T>
class IDialogView : public DialogView {
 public:
  // Shows the dialog for a copy of the record.
  virtual void ShowDialog(const T& data) = 0;
};
