#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Routine.h"
#include "modes/DailyCupInfo.h"
#include "online/SCGetListDailyCup.h"

class GameObject;

// The daily-cup list of the online tab: a loading view while the list is asked for, then one
// card per cup in the order received, or the no-cup view when the answer has no list.
class ViewDailyCup : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewDailyCup";
  static constexpr float ANSWER_DELAY = 0.5f;

  GameObject* viewLoading = nullptr;
  GameObject* viewNoCupFound = nullptr;
  GameObject* list = nullptr;  // the cards' container

  void Show();
  void Hide();
  void Fetch();
  // The server's answer: no value when it carried no list.
  void OnListDailyCup(std::optional<std::vector<DailyCupInfo>> cups);
  void OnGetListDailyCup(const SCGetListDailyCup& answer);
  int NumCard() const;

 protected:
  void DeclareMessages(EventTable& messages) override;

 private:
  Routine ShowAnswer(std::optional<std::vector<DailyCupInfo>> cups);
};
