#pragma once
#include <memory>

#include "core/SingletonTemplate.h"
#include "core/UiSound.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "screens/dialogs/IDialogView.h"

// Base of every dialog view, over its record type T and its own class R. The view is the single
// instance of R (SingletonTemplate): built from its template "Dialogs/<R>" under the scene's
// "MainCanvas/AllView" at child index 100 on first use, destroyed when it closes, built again
// by the next Show(). A concrete dialog declares
//
//   static constexpr const char* TYPE_NAME = "DialogRevive";
//   static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogRevive", 100};
//
// wires its buttons in OnAwake (once per built view), fills its controls from data in Prepare
// (every showing) and starts what runs while it is open in Init (after the opening effect).
// A button reports through ReportAndClose(code).
//
// A new view lands at index 100 or above the dialogs already open, so the later of two open
// dialogs is drawn on top. Showing a dialog that is open (or still in its closing effect)
// reuses the view: the new record replaces the old one, whose callback is never called, and
// Prepare and the opening effect run again. Effects run on unscaled time, so dialogs open and
// close while the game is paused.
template <typename T, typename R>
class BaseDialog : public SingletonTemplate<R>, public IDialogView<T> {
 public:
  static constexpr float OPEN_SECONDS = 0.2f;   // scale 0 -> 1
  static constexpr float CLOSE_SECONDS = 0.1f;  // scale 1 -> 0, then destroyed

  std::shared_ptr<T> data;    // the record of the current showing
  Handle<GameObject> dialog;  // the panel the effects scale; set in the layout, may be absent
  int sound = UiSound::NON;   // ESound played when the dialog opens; set in the layout
  bool closing = false;       // true while Close() runs
  TweenPtr tweenerClose;      // the running closing effect, if any

  // Fills the controls from data; runs on every showing before the opening effect.
  virtual void Prepare() {}
  // Runs when the opening effect has ended (at once without one).
  virtual void Init() = 0;

  void ShowDialog(const T& record) override {
    GameObject* panel = dialog.Get();
    if (panel) panel->SetActive(true);
    closing = false;
    this->gameObject()->SetActive(true);
    if (tweenerClose) {
      tweenerClose->Kill(false);  // the view stays: no destroy
      tweenerClose.reset();
    }
    StopOpenEffect();
    if (showings == 0) RaiseAboveOpenDialogs();
    ++showings;
    data = std::make_shared<T>(record);
    Handle<R> self(static_cast<R*>(this));
    Prepare();
    if (!self || closing) return;
    if (auto* rect = this->gameObject()->template GetComponent<RectTransform>()) {
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
    panel = dialog.Get();
    if (!panel || data->ignoreEffectOpen) {
      if (panel) panel->transform().localScale = {1, 1, 1};
      Init();
    } else {
      panel->transform().localScale = {0, 0, 0};
      tweenerOpen = Tweens::Scale(&panel->transform(), {1, 1, 1}, OPEN_SECONDS);
      tweenerOpen->SetEase(Ease::OUT_BACK).SetUnscaled().SetLink(this->gameObject()).OnComplete([this] {
        tweenerOpen.reset();
        Init();
      });
    }
    if (self) UiSound::Play(sound);
  }

  virtual void Close() {
    closing = true;
    if (data && data->ignoreClose) return;  // closing stays set
    if (tweenerClose && tweenerClose->IsActive()) {
      closing = false;  // already on its way out
      return;
    }
    StopOpenEffect();
    GameObject* panel = dialog.Get();
    if (!panel || (data && data->ignoreEffectClose)) {
      DestroyView();
    } else {
      panel->transform().localScale = {1, 1, 1};
      tweenerClose = Tweens::Scale(&panel->transform(), {0, 0, 0}, CLOSE_SECONDS);
      tweenerClose->SetEase(Ease::IN_QUAD).SetUnscaled().SetLink(this->gameObject()).OnComplete([this] {
        tweenerClose.reset();
        DestroyView();
      });
    }
    closing = false;
  }

 protected:
  // A button's result: the code goes to the callback of the record showing now, then the dialog
  // closes, unless that callback showed this dialog again or destroyed it.
  void ReportAndClose(int action) {
    std::shared_ptr<T> record = data;  // the callback may replace data
    int showing = showings;
    Handle<R> self(static_cast<R*>(this));
    if (record) record->Report(action);
    if (self && showing == showings) Close();
  }

 private:
  // A new view sits at child index 100 of the container, or above every dialog already open
  // there when they have been pushed further up by the screen's own views.
  void RaiseAboveOpenDialogs() {
    GameObject* view = this->gameObject();
    GameObject* container = view->parent();
    if (!container) return;
    int top = -1;
    for (int i = 0; i < container->childCount(); ++i) {
      GameObject* sibling = container->GetChild(i);
      if (sibling != view && sibling->activeSelf() && sibling->template GetComponent<DialogView>()) top = i;
    }
    if (top > view->GetSiblingIndex()) view->SetSiblingIndex(top);
  }

  void StopOpenEffect() {
    if (!tweenerOpen) return;
    tweenerOpen->Kill(false);
    tweenerOpen.reset();
  }

  // Gone for good at the end of the frame; the next Show() builds a fresh view.
  void DestroyView() {
    SingletonTemplate<R>::ResetInstance();
    GameObject* view = this->gameObject();
    view->SetActive(false);
    GameObject::Destroy(view);
  }

  TweenPtr tweenerOpen;
  int showings = 0;
};
