/*
 * Keeps the tuned numbers in step between the members, the preference store and the panel's input
 * fields, all walked through one table of member pointers. Awake brings them from the store into
 * the members and on to the fields. Hiding the panel goes the other way, from fields to members to
 * store, and then has the car load its upgrades again. ApplyIfEnabled carries the members onto a
 * car when that load ends. The switch and the remembered world gravity are static, so they outlive
 * a destroyed panel.
 */
#include "vehicle/ViewDebug.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "platform/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "vehicle/Car.h"
#include "vehicle/CarUpgradeLoader.h"
#include "vehicle/CarUpgradeTarget.h"

const std::array<ViewDebug::Value, ViewDebug::COUNT>& ViewDebug::Values() {
  // The row number is also the index into inputs and notes, so a row's position decides its place
  // on the panel. The defaults repeat the member initialisers in the header, such as 5 for
  // bodyMass, and the two must change together.
  static const std::array<Value, COUNT> values = {{
      {"bodyMass", &ViewDebug::bodyMass, "debug_bodyMass", 5.0f, 0.1f, 1000.0f},
      {"bodyGravityScale", &ViewDebug::bodyGravityScale, "debug_bodyGravityScale", 1.0f, -10.0f, 10.0f},
      {"centerMassY", &ViewDebug::centerMassY, "debug_centerMassY", -1.0f, -5.0f, 5.0f},
      {"tireMass", &ViewDebug::tireMass, "debug_tireMass", 1.0f, 0.01f, 1000.0f},
      {"tireGravityScale", &ViewDebug::tireGravityScale, "debug_tireGravityScale", 0.2f, -10.0f, 10.0f},
      {"tireAnchorY", &ViewDebug::tireAnchorY, "debug_tireAnchorY", -0.84f, -5.0f, 5.0f},
      {"tireDamping", &ViewDebug::tireDamping, "debug_tireDamping", 0.1f, 0.0f, 1.0f},
      {"tireFrequency", &ViewDebug::tireFrequency, "debug_tireFrequency", 4.0f, 0.1f, 60.0f},
      {"tireFrition", &ViewDebug::tireFrition, "debug_tireFrition", 1.0f, 0.0f, 100.0f},
      {"tireBounciness", &ViewDebug::tireBounciness, "debug_tireBounciness", 0.3f, 0.0f, 1.0f},
      {"gravityY", &ViewDebug::gravityY, "debug_gravityY", -9.8f, -100.0f, 100.0f},
      {"carMotorSpeed", &ViewDebug::carMotorSpeed, "debug_carMotorSpeed", 2000.0f, 0.0f, 100000.0f},
      {"carMaxSpeed", &ViewDebug::carMaxSpeed, "debug_carMaxSpeed", 8.0f, 0.0f, 1000.0f},
      {"carRotateForce", &ViewDebug::carRotateForce, "debug_carRotateForce", 10.0f, -1000.0f, 1000.0f},
  }};
  return values;
}

namespace {

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// -0.84f becomes "-0.84" and ParseNumber returns exactly what WriteFields showed.
std::string NumberText(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

// Trims blanks and then wants the whole rest to be one number: " +2.5 " gives 2.5, while "2,5" and
// "3x" fail because parsing stops before the last character. On failure *out is left as it was.
bool ViewDebug::ParseNumber(const std::string& text, float* out) {
  size_t from = text.find_first_not_of(" \t");
  size_t to = text.find_last_not_of(" \t");
  // Empty or all-blank text has no first character; the pointers below may not be formed from
  // npos.
  if (from == std::string::npos) return false;
  const char* first = text.data() + from;
  const char* last = text.data() + to + 1;
  if (*first == '+') ++first;  // from_chars takes no plus sign
  float value = 0.0f;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which the finite check turns away; a number too large
  // for a float, such as 1e50, comes back as an error code.
  if (ec != std::errc() || end != last || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// Load and ReadFields both pass their values through here on the way to a member. A tireDamping of
// 1.5, with a range of 0 to 1, comes back as 1 and logs one line.
float ViewDebug::Clamped(const Value& v, float value) const {
  const float clamped = Mathf::Clamp(value, v.min, v.max);
  if (clamped != value)
    AppUtils::LogError(std::string("ViewDebug: ") + v.name + " " + NumberText(value) + " is outside " + NumberText(v.min) +
                       ".." + NumberText(v.max) + "; using " + NumberText(clamped));
  return clamped;
}

// A missing switch reads as 0, so tuning starts off. A stored value outside its range is corrected
// in the member alone; the store keeps the old number until the next Save, and each Load before
// that logs it again.
void ViewDebug::Load() {
  DEBUG_ENABLE = PlayerPrefs::GetInt(KEY_ENABLE, 0) == 1;
  for (const Value& v : Values()) this->*v.field = Clamped(v, PlayerPrefs::GetFloat(v.key, v.defaultValue));
}

// Writes every row, untouched defaults too, so after the first save a changed default in the table
// no longer reaches this store.
void ViewDebug::Save() const {
  PlayerPrefs::SetInt(KEY_ENABLE, DEBUG_ENABLE ? 1 : 0);
  for (const Value& v : Values()) PlayerPrefs::SetFloat(v.key, this->*v.field);
}

void ViewDebug::WriteFields() {
  for (size_t i = 0; i < COUNT; ++i) {
    // Sets the text without the field's change notice, since this is the program writing and not
    // the tester typing.
    if (inputs[i] != nullptr) inputs[i]->SetTextWithoutNotify(NumberText(this->*Values()[i].field));
    if (notes[i] != nullptr) notes[i]->text.clear();
  }
  ShowEnable();
}

// Treats each field on its own: a bad one is counted and skipped, and the ones after it are still
// read.
int ViewDebug::ReadFields() {
  int bad = 0;
  for (size_t i = 0; i < COUNT; ++i) {
    if (inputs[i] == nullptr) continue;
    const Value& v = Values()[i];
    float parsed = 0.0f;
    // Copied before the field is rewritten, because the note quotes what was typed.
    const std::string typed = inputs[i]->GetText();
    if (!ParseNumber(typed, &parsed)) {
      ++bad;
      // The field goes back to the kept value, so the rejected text stays visible in the note
      // alone.
      inputs[i]->SetTextWithoutNotify(NumberText(this->*v.field));
      if (notes[i] != nullptr) notes[i]->text = "\"" + typed + "\" is not a number: kept";
      continue;
    }
    const float value = Clamped(v, parsed);
    this->*v.field = value;
    inputs[i]->SetTextWithoutNotify(NumberText(value));
    // Compares numbers and not texts: "1.50" is rewritten as 1.5 without a note, while 1.5 for
    // tireDamping notes "clamped to 1". A good value also wipes the note of an earlier mistake.
    if (notes[i] != nullptr) notes[i]->text = value != parsed ? "clamped to " + NumberText(value) : "";
  }
  return bad;
}

void ViewDebug::ShowEnable() {
  if (textEnableDebug != nullptr) textEnableDebug->text = DEBUG_ENABLE ? "ON" : "OFF";
}

// Changes the switch in memory only; it is stored when the panel is hidden.
void ViewDebug::ToggleEnable() {
  DEBUG_ENABLE = !DEBUG_ENABLE;
  ShowEnable();
}

void ViewDebug::TogglePanel() {
  if (viewDebug == nullptr) return;
  const bool show = !viewDebug->activeSelf();
  viewDebug->SetActive(show);
  if (show) return;
  // The order matters: the fields must be in the members before Save stores them and before the
  // upgrade load applies them. The count of bad fields can be ignored, since those members still
  // hold their previous values.
  ReadFields();
  Save();
  if (Car::INSTANCE != nullptr) Car::INSTANCE->LoadUpgrades();
}

// A car without a body, centre marker, wheel body, collider or friction hook gets the values that
// remain; what is missing is skipped.
void ViewDebug::ApplyTo(CarUpgradeTarget& car) const {
  AppUtils::Log("Load Debug Data");
  AppUtils::Log("ViewDebug.INSTANCE.bodyGravityScale: " + NumberText(bodyGravityScale));
  if (car.body != nullptr) {
    car.body->SetMass(bodyMass);
    car.body->SetGravityScale(bodyGravityScale);
  }
  // The marker and the body get the same point, so the two agree on where the centre of mass is.
  if (car.centerOfMass != nullptr) car.centerOfMass->localPosition = {0.0f, centerMassY, 0.0f};
  if (car.body != nullptr) car.body->SetCenterOfMass({0.0f, centerMassY});
  for (const auto& wheel : car.wheels) {
    if (wheel.body == nullptr) continue;
    wheel.body->SetMass(tireMass);
    wheel.body->SetGravityScale(tireGravityScale);
  }
  if (car.body != nullptr) {
    for (WheelJoint2D* joint : car.body->gameObject()->GetComponents<WheelJoint2D>()) {
      // Each joint keeps its own x, which places its wheel along the car; only the height is
      // tuned.
      joint->SetAnchor({joint->anchor().x, tireAnchorY});
      // The axis stays the car's own: a suspension turned flat would let the wheels slide off.
      JointSuspension2D spring = joint->suspension();
      spring.dampingRatio = tireDamping;
      spring.frequency = tireFrequency;
      joint->SetSuspension(spring);
    }
  }
  for (const auto& wheel : car.wheels) {
    if (wheel.initFriction) wheel.initFriction(tireFrition);
    if (wheel.collider == nullptr) continue;
    // A collider without a material gets a new one first, so the two lines below have something to
    // change. An existing material is changed in place, and any other collider holding it changes
    // too.
    if (!wheel.collider->sharedMaterial()) wheel.collider->SetSharedMaterial(PhysicsMaterial2D::Create(tireFrition));
    wheel.collider->sharedMaterial()->SetFriction(tireFrition);
    wheel.collider->sharedMaterial()->SetBounciness(tireBounciness);
  }
  // Taken at the first application only. On a later one the world already has the tuned gravity,
  // and storing that would lose the value to go back to.
  if (!gravityBeforeTuning) gravityBeforeTuning = Physics2D::gravity();
  Physics2D::SetGravity({Physics2D::gravity().x, gravityY});
  car.dFuel = 0.0f;
  car.motorPower = carMotorSpeed;
  car.maxSpeed = carMaxSpeed;
  car.rotateForceUp = carRotateForce;
}

// Tuning that is on but has no panel counts as off. When it is off and no gravity is remembered,
// neither the car nor the world is touched.
void ViewDebug::ApplyIfEnabled(CarUpgradeTarget& car) {
  if (DEBUG_ENABLE && INSTANCE != nullptr) {
    INSTANCE->ApplyTo(car);
  } else if (gravityBeforeTuning) {
    // The world's gravity outlives the car: tuning off gives it back.
    Physics2D::SetGravity(*gravityBeforeTuning);
    // Forgetting the value keeps later loads from setting gravity again and lets the next
    // switch-on record it afresh.
    gravityBeforeTuning.reset();
  }
}

void ViewDebug::Awake() {
  INSTANCE = this;
  if (btnDebug != nullptr) btnDebug->onClick.AddListener([this] { TogglePanel(); });
  if (btnEnableDebug != nullptr) btnEnableDebug->onClick.AddListener([this] { ToggleEnable(); });
  // Load comes first, as WriteFields shows whatever the members hold.
  Load();
  WriteFields();
}

void ViewDebug::OnDestroy() {
  // A newer panel may already have taken the slot, and the old one must not clear it.
  if (INSTANCE == this) INSTANCE = nullptr;
}

ViewDebug* ViewDebug::Build(GameObject* canvas) {
  using K = UiKit;
  GameObject* root = K::AddStretched(canvas, "ViewDebugRoot");
  // The root stays inactive until every pointer is set. Awake hooks up the buttons and fills the
  // fields, and skips any pointer that is still null.
  root->SetActive(false);
  auto* view = root->AddComponent<ViewDebug>();
  // Top right, under the pause button.
  view->btnDebug = K::AddRoundButton(root, "BtnDebug", "Sprites/UI/IconSettings", "Purple", {1.0f, 1.0f}, {-60, -150}, {72, 72});

  GameObject* panel = K::AddSliced(root, "ViewDebug", "Sprites/UI/ButtonPill_Grey", 40, 0.5f, K::CENTER, {0, 10}, {1100, 560})->gameObject();
  panel->GetComponent<Image>()->color = Color{0.18f, 0.2f, 0.28f, 0.94f};
  view->viewDebug = panel;
  K::AddLabel(panel, "Title", "Physics tuning", 34, {0.5f, 1.0f}, {-120, -40}, {500, 48});
  view->btnEnableDebug = K::AddPillButton(panel, "BtnEnableDebug", "", "Green", {1.0f, 1.0f}, {-150, -42}, {200, 64});
  view->textEnableDebug = K::AddLabel(view->btnEnableDebug->gameObject(), "Text", "OFF", 28, K::CENTER, {0, 2}, {180, 50});
  K::AddLabel(panel, "EnableLabel", "Tuning", 26, {1.0f, 1.0f}, {-320, -42}, {140, 44});
  for (size_t i = 0; i < COUNT; ++i) {
    // Seven rows to a column: rows 0 to 6 stand left at x -520, rows 7 to 13 right at x 20, each
    // 62 below the one before. Row 9 has i % 7 = 2 and lands at x 20, y 170 - 124 = 46.
    const float x = i < 7 ? -520.0f : 20.0f;
    const float y = 170.0f - 62.0f * static_cast<float>(i % 7);
    Text* name = K::AddLabel(panel, std::string("Label_") + Values()[i].name, Values()[i].name, 22, K::CENTER, {x + 100, y}, {200, 40});
    name->alignment = TextAnchor::MIDDLE_RIGHT;
    Image* box = K::AddImage(panel, std::string("Input_") + Values()[i].name, "", K::CENTER, {x + 275, y}, {130, 46});
    box->color = Color{1, 1, 1, 0.95f};
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->characterLimit = 12;
    Text* text = K::AddBodyText(box->gameObject(), "Text", "", 22, K::CENTER, {0, 0}, {120, 40});
    field->textComponent = text;
    view->inputs[i] = field;
    Text* note = K::AddBodyText(panel, std::string("Note_") + Values()[i].name, "", 16, K::CENTER, {x + 430, y}, {170, 48});
    note->color = Color::FromRgb(0xffb0a8);
    view->notes[i] = note;
  }
  panel->SetActive(false);
  // Hides the button alone; the component still wakes and loads the stored values.
  view->btnDebug->gameObject()->SetActive(Constant::ENABLE_VIEW_TEST);
  root->SetActive(true);
  return view;
}
