/*
 * Follows a dialog from its record to its view: Show() on a record ends in ShowDialog, the view is
 * built or reused, Prepare fills it, the opening effect runs, Init follows, and a button press
 * reports a code and closes. DialogProbe is the view that counts these calls, so a test can tell a
 * rebuilt view from a reused one. The tests step time with Seconds and Frames, which places each
 * check before, inside or after an effect. Every test starts in a freshly loaded scene with more
 * than 100 sibling views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogNotify.h"
#include "screens/dialogs/DialogRecord.h"
#include "screens/dialogs/IDialogNotify.h"
#include "screens/widgets/BaseButton.h"

namespace {
using screens_test::BuildDialogScene;
using screens_test::FramesFor;
using screens_test::OpenView;
using screens_test::ScreenFixture;

// A dialog of the test that counts what its base calls.
class IDialogProbe : public DialogRecord<IDialogProbe> {
 public:
  static constexpr int ACTION_YES = 0;
  static constexpr int ACTION_NO = 1;
  std::string label;
  explicit IDialogProbe(std::string probeLabel, Callback callback = nullptr)
      : DialogRecord(std::move(callback)), label(std::move(probeLabel)) {}
  // Only declared here, because the body needs DialogProbe, which in turn takes this record as a
  // template argument.
  void ShowDialog() override;
};

// The view half of the pair; its static counters outlive a view, while the member counters start
// at zero with each new one.
class DialogProbe : public BaseDialog<IDialogProbe, DialogProbe> {
 public:
  static constexpr const char* TYPE_NAME = "DialogProbe";
  // The path has to match the one registered for BuildProbe below. The number is the sibling index
  // asked for; with fewer siblings the view lands after the last one.
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogProbe", 100};
  static inline int builds = 0;
  static inline int wirings = 0;
  BaseButton* btnYes = nullptr;
  BaseButton* btnNo = nullptr;
  Text* text = nullptr;
  int prepares = 0;
  int inits = 0;
  // Runs on every show, also when an open view is reused, so whatever depends on the record
  // belongs here and not in OnAwake.
  void Prepare() override {
    ++prepares;
    text->text = data->label;
  }
  void Init() override { ++inits; }

 protected:
  // Dereferences both buttons, so it has to run after BuildProbe has assigned them, which happens
  // only once AddComponent has returned. Running it once per view keeps a press from reporting
  // twice after a reuse.
  void OnAwake() override {
    ++wirings;
    btnYes->onClick.AddListener([this] { ReportAndClose(IDialogProbe::ACTION_YES); });
    btnNo->onClick.AddListener([this] { ReportAndClose(IDialogProbe::ACTION_NO); });
  }
};

void IDialogProbe::ShowDialog() { DialogProbe::Instance()->ShowDialog(*this); }

// Builds the whole view under parent and returns its root, the object that carries the DialogProbe
// component.
GameObject* BuildProbe(GameObject* parent) {
  ++DialogProbe::builds;
  DialogFrame frame = DialogFrame::Create(parent, DialogProbe::TYPE_NAME, "PROBE");
  // Left empty because Prepare writes the record's label on each show.
  Text* text = frame.AddMessage("");
  BaseButton* no = frame.AddButton("BtnNo", "NO", "Grey");
  BaseButton* yes = frame.AddButton("BtnYes", "YES", "Green");
  auto* view = frame.root->AddComponent<DialogProbe>();
  // The panel is what the effects scale, so the tests read the scale from here and not from the
  // root.
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->text = text;
  view->btnYes = yes;
  view->btnNo = no;
  return frame.root;
}
REGISTER_TEMPLATE("Dialogs/DialogProbe", BuildProbe);

void BuildScreenA(Scene&) { BuildDialogScene(3); }
// 150 views leave room for index 100 in the middle of the list, while the 3 views of the other
// scene force the dialog to the end.
void BuildScreenB(Scene&) { BuildDialogScene(150); }
REGISTER_SCENE("DialogTestA", BuildScreenA);
REGISTER_SCENE("DialogTestB", BuildScreenB);

class BaseDialogTest : public ScreenFixture {
 protected:
  // The counters are static and would carry over from the test before, so they are cleared before
  // the scene loads.
  void SetUp() override {
    ScreenFixture::SetUp();
    DialogProbe::builds = 0;
    DialogProbe::wirings = 0;
    ASSERT_TRUE(SceneManager::LoadSceneNow("DialogTestB"));
  }
  // Looks the view up anew on each call, and gives null once it is closed, inactive or destroyed.
  static DialogProbe* View() {
    GameObject* o = OpenView("DialogProbe");
    return o ? o->GetComponent<DialogProbe>() : nullptr;
  }
  // Collects the codes in the order of the presses; the callback writes into the fixture through
  // this.
  IDialogProbe::Callback Record() {
    return [this](int action) { actions.push_back(action); };
  }
  std::vector<int> actions;
};

// Brackets the end of the opening effect: at 0.1 s the panel is still growing and Init has not
// run, at 0.22 s the scale is 1 and Init has run once.
TEST_F(BaseDialogTest, ShowBuildsTheViewAtIndex100AndScalesThePanelOpen) {
  IDialogProbe("Hello", Record()).Show();
  DialogProbe* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject()->GetSiblingIndex(), 100);
  EXPECT_EQ(view->text->text, "Hello");
  EXPECT_EQ(view->prepares, 1);
  Transform& panel = view->dialog->transform();
  EXPECT_LT(panel.localScale.x, 0.01f) << "starts small";
  EXPECT_EQ(view->inits, 0);
  EXPECT_EQ(sounds, std::vector<int>{UiSound::SHOW_DIALOG});

  Seconds(0.1f);
  EXPECT_GT(panel.localScale.x, 0.2f);
  EXPECT_EQ(view->inits, 0) << "Init waits for the end of the effect";
  Seconds(0.12f);
  EXPECT_FLOAT_EQ(panel.localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(panel.localScale.y, 1.0f);
  EXPECT_EQ(view->inits, 1);
}

// No time is stepped between Show and the checks, so Init and the full scale must come from the
// call itself.
TEST_F(BaseDialogTest, WithoutTheOpenEffectInitRunsBeforeShowReturns) {
  IDialogProbe("Now").IgnoreEffectOpen().Show();
  DialogProbe* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->inits, 1);
  EXPECT_FLOAT_EQ(view->dialog->transform().localScale.x, 1.0f);
}

TEST_F(BaseDialogTest, TheEffectsRunWhileTheGameIsPaused) {
  // With scaled time standing still, the effects can finish only if they run on unscaled time.
  Time::timeScale = 0.0f;
  IDialogProbe("Paused", Record()).Show();
  Seconds(0.3f);
  DialogProbe* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->inits, 1);
  view->btnYes->Click();
  Seconds(0.2f);
  EXPECT_EQ(View(), nullptr);
}

TEST_F(BaseDialogTest, AButtonReportsItsCodeAndClosesAndTheNextShowBuildsAFreshView) {
  IDialogProbe("First", Record()).Show();
  Seconds(0.3f);
  DialogProbe* first = View();
  ASSERT_NE(first, nullptr);
  Tap(first->btnNo->gameObject());
  EXPECT_EQ(actions, std::vector<int>{IDialogProbe::ACTION_NO});
  Seconds(0.2f);
  EXPECT_EQ(View(), nullptr) << "destroyed after its closing effect";

  IDialogProbe("Second", Record()).Show();
  DialogProbe* second = View();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(DialogProbe::builds, 2);
  EXPECT_EQ(DialogProbe::wirings, 2) << "buttons are wired once per built view";
  // Counted per view, so 1 here also shows that the second show did not reuse the first view.
  EXPECT_EQ(second->prepares, 1);
  EXPECT_EQ(second->text->text, "Second");
  Seconds(0.3f);
  second->btnYes->Click();
  // Checked without stepping time: the report comes within the click, ahead of the closing effect.
  EXPECT_EQ(actions, (std::vector<int>{IDialogProbe::ACTION_NO, IDialogProbe::ACTION_YES}));
}

TEST_F(BaseDialogTest, WithoutTheCloseEffectTheViewGoesAtOnce) {
  IDialogProbe("Quick", Record()).IgnoreEffectClose().Show();
  Seconds(0.3f);
  View()->btnYes->Click();
  EXPECT_EQ(View(), nullptr) << "hidden and out of reach the moment it closes";
  IDialogProbe("Again").Show();
  EXPECT_EQ(DialogProbe::builds, 2) << "a show in the same frame builds a new view";
  // Passing a frame shows that clearing away the closed view does not take the new one with it.
  Frames(1);
  EXPECT_NE(View(), nullptr);
}

// Both presses report on the same view, so a press must not leave the buttons dead when closing is
// ignored.
TEST_F(BaseDialogTest, IgnoreCloseReportsButStaysOpen) {
  IDialogProbe("Sticky", Record()).IgnoreClose().Show();
  Seconds(0.3f);
  DialogProbe* view = View();
  view->btnYes->Click();
  view->btnNo->Click();
  Seconds(0.3f);
  EXPECT_EQ(actions, (std::vector<int>{IDialogProbe::ACTION_YES, IDialogProbe::ACTION_NO}));
  EXPECT_EQ(View(), view);
  EXPECT_FLOAT_EQ(view->dialog->transform().localScale.x, 1.0f);
}

TEST_F(BaseDialogTest, ANullCallbackClosesSilently) {
  IDialogProbe("Quiet").Show();
  Seconds(0.3f);
  View()->btnYes->Click();
  Seconds(0.2f);
  EXPECT_EQ(View(), nullptr);
}

TEST_F(BaseDialogTest, ShowingAgainWhileOpenReusesTheViewWithTheNewRecordOnly) {
  std::vector<std::string> reports;
  IDialogProbe("Old", [&](int) { reports.push_back("old"); }).Show();
  // Three frames end well inside the opening effect, so Init of the first showing is still
  // outstanding when the second record arrives.
  Frames(3);
  DialogProbe* view = View();
  IDialogProbe("New", [&](int) { reports.push_back("new"); }).Show();
  EXPECT_EQ(View(), view);
  EXPECT_EQ(DialogProbe::builds, 1);
  EXPECT_EQ(view->prepares, 2);
  EXPECT_EQ(view->text->text, "New");
  EXPECT_LT(view->dialog->transform().localScale.x, 0.01f) << "the opening effect runs again";
  Seconds(0.3f);
  // Had the first opening gone on beside the second, Init would have run twice.
  EXPECT_EQ(view->inits, 1) << "the first opening was cut short";
  view->btnYes->Click();
  EXPECT_EQ(reports, std::vector<std::string>{"new"});
}

TEST_F(BaseDialogTest, ShowingAgainDuringTheClosingEffectKeepsTheView) {
  IDialogProbe("Going", Record()).Show();
  Seconds(0.3f);
  DialogProbe* view = View();
  view->btnYes->Click();
  Frames(2);  // into the 0.1 s effect
  IDialogProbe("Back").Show();
  // Far longer than what is left of the closing effect, so a destroy still waiting would have
  // struck by now.
  Seconds(0.5f);
  EXPECT_EQ(View(), view) << "the destroy was cancelled";
  EXPECT_FLOAT_EQ(view->dialog->transform().localScale.x, 1.0f);
  EXPECT_EQ(view->text->text, "Back");
}

// The callback shows the dialog again while the press is still being handled, so the closing that
// belongs to the old showing must not hit the new one.
TEST_F(BaseDialogTest, ACallbackMayOpenTheSameDialogAgain) {
  IDialogProbe("Ask", [](int) { IDialogProbe("Answer").Show(); }).Show();
  Seconds(0.3f);
  View()->btnYes->Click();
  Seconds(0.5f);
  ASSERT_NE(View(), nullptr) << "the new showing is not closed by the old one's button";
  EXPECT_EQ(View()->text->text, "Answer");
}

TEST_F(BaseDialogTest, TwoDifferentDialogsOpenTogetherTheLaterOnTop) {
  IDialogProbe("Below").Show();
  IDialogNotify("Above").Show();
  GameObject* probe = OpenView("DialogProbe");
  GameObject* notify = OpenView("DialogNotify");
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(notify, nullptr);
  EXPECT_GT(notify->GetSiblingIndex(), probe->GetSiblingIndex());
  EXPECT_EQ(probe->GetSiblingIndex(), 100);
  EXPECT_EQ(notify->GetSiblingIndex(), 101) << "above the open one, although placed at 100";

  // One opened from the other's callback lands above it as well.
  Seconds(0.3f);
  View()->btnYes->Click();
  Seconds(0.3f);
  ASSERT_EQ(View(), nullptr);
  // The probe is gone by now, so the notice opens alone and the probe shown from its callback has
  // to be placed above a notice that is still closing.
  IDialogNotify("Next?", [](int) { IDialogProbe("Next").Show(); }).Show();
  Seconds(0.3f);
  OpenView("DialogNotify")->GetComponent<DialogNotify>()->btnOK->Click();
  ASSERT_NE(View(), nullptr);
  EXPECT_GT(View()->gameObject()->GetSiblingIndex(), OpenView("DialogNotify")->GetSiblingIndex());
  Seconds(0.3f);
  EXPECT_EQ(OpenView("DialogNotify"), nullptr);
  EXPECT_EQ(View()->text->text, "Next");
}

TEST_F(BaseDialogTest, ADialogOfOneSceneIsBuiltAgainInTheNext) {
  IDialogProbe("Here").Show();
  GameObject* inB = OpenView("DialogProbe");
  ASSERT_NE(inB, nullptr);
  // The change is only requested here and takes place during the next frame. After it inB points
  // to an object that is gone and must not be used.
  SceneManager::LoadScene("DialogTestA");
  Frames(1);
  EXPECT_EQ(OpenView("DialogProbe"), nullptr) << "gone with its scene";

  IDialogProbe("There").Show();
  GameObject* inA = OpenView("DialogProbe");
  ASSERT_NE(inA, nullptr);
  EXPECT_EQ(DialogProbe::builds, 2);
  EXPECT_EQ(inA->parent(), SceneCanvas::FindAllView());
  // Index 100 was asked for, but the views hold 0 to 2, so the dialog gets 3.
  EXPECT_EQ(inA->GetSiblingIndex(), 3) << "past the last of three views";
}

TEST_F(BaseDialogTest, TheNoticeShowsCancelOnlyInConfirmMode) {
  std::vector<int> got;
  IDialogNotify("Buy complete", [&](int a) { got.push_back(a); }).IgnoreEffectOpen().Show();
  auto* notice = OpenView("DialogNotify")->GetComponent<DialogNotify>();
  EXPECT_EQ(notice->text->text, "Buy complete");
  EXPECT_FALSE(notice->btnCancel->gameObject()->activeSelf());
  Frames(1);
  Tap(notice->btnOK->gameObject());
  EXPECT_EQ(got, std::vector<int>{IDialogNotify::ACTION_OK});
  // Lets the first notice finish closing, so the confirm mode is tried on a new view and the
  // pointer has to be fetched again.
  Seconds(0.2f);

  IDialogNotify("Sure?", [&](int a) { got.push_back(a); }).SetConfirmMode().IgnoreEffectOpen().Show();
  notice = OpenView("DialogNotify")->GetComponent<DialogNotify>();
  EXPECT_TRUE(notice->btnCancel->gameObject()->activeSelf());
  Frames(1);
  Rect ok = RectTransform::Of(notice->btnOK->gameObject())->GetScreenRect();
  Rect cancel = RectTransform::Of(notice->btnCancel->gameObject())->GetScreenRect();
  // OK lies to the right of Cancel without overlapping it, so a tap on one cannot land on the
  // other.
  EXPECT_GT(ok.x, cancel.x + cancel.width) << "side by side";
  Tap(notice->btnCancel->gameObject());
  EXPECT_EQ(got, (std::vector<int>{IDialogNotify::ACTION_OK, IDialogNotify::ACTION_CANCEL}));
}
}  // namespace
