/*
 * Sends a HomeChangeTabEvent on a click, or plays a short badge clip while the tab is marked as
 * coming soon. The click itself leaves the background alone; only the event handler picks its
 * sprite, comparing the event's id with this tab's.
 */
#include "screens/home/Tab.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "screens/widgets/BaseButton.h"

namespace {
constexpr const char* SHOW_BADGE = "ShowBadge";
}

void Tab::OnAwake() {
  if (commingSoon) {
    commingSoon->SetActive(false);
    auto* animator = gameObject()->AddComponent<Animator>();
    const std::string path = Animator::PathOf(gameObject(), commingSoon);
    AnimationClip show(SHOW_BADGE);
    show.Track(path, AnimProperty::LOCAL_SCALE)
        .Key(0.0f, Vector3{0, 0, 1})
        .Key(0.2f, Vector3{1, 1, 1}, Ease::OUT_BACK)
        .Key(1.2f, Vector3{1, 1, 1});
    // The clip itself hides the badge again: it is on from 0 s, pops to full size by 0.2 s, holds,
    // and goes off at 1.2 s.
    show.Track(path, AnimProperty::ACTIVE).Key(0.0f, 1.0f).Key(1.2f, 0.0f);
    animator->AddState(std::move(show));
  }
  if (btnClick) btnClick->onClick.AddListener([this] { OnClick(); });
}

void Tab::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&Tab::OnHomeChangeTabEvent);
}

void Tab::OnClick() {
  if (commingSoon && isCommingSoon) {
    if (auto* animator = GetComponent<Animator>()) animator->Play(SHOW_BADGE);
    return;
  }
  PushEvent(HomeChangeTabEvent(tabId));
}

void Tab::OnHomeChangeTabEvent(const HomeChangeTabEvent& e) {
  if (!imgBackground || spriteBackgrounds.size() < 2) return;
  imgBackground->sprite = spriteBackgrounds[e.tapId == tabId ? 1 : 0];
}
