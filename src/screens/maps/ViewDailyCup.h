#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Routine.h"
#include "modes/DailyCupInfo.h"

class GameObject;

// The daily-cup list of the online tab: a loading view while the list is asked for, then one
// card per cup in the order received, or the no-cup view when the answer has no list.
class ViewDailyCup : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewDailyCup";
  static constexpr float ANSWER_DELAY = 0.5f;

  // Sends the list request; set by the server connection (nothing is sent without one).
  static inline std::function<void()> requestList;

  GameObject* viewLoading = nullptr;
  GameObject* viewNoCupFound = nullptr;
  GameObject* list = nullptr;  // the cards' container
  std::function<GameObject*(GameObject* parent, std::shared_ptr<DailyCupInfo> info)> itemDailyCupTemplate;

  void Show();
  void Hide();
  void Fetch();
  // The server's answer: no value when it carried no list.
  void OnListDailyCup(std::optional<std::vector<DailyCupInfo>> cups);
  int NumCard() const;

 private:
  Routine ShowAnswer(std::optional<std::vector<DailyCupInfo>> cups);
};
