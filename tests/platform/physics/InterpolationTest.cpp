/*
 * Checks that drawn poses and zooms move smoothly between physics steps while game code goes on
 * reading the simulated values. Probe renderers record what they see inside Draw, and the tests
 * compare that with values read after the frame. Steps run at 50 Hz and frames at 60 Hz or more,
 * so some frames contain no step and the raw values advance unevenly. The probes record in
 * DrawnFrame; Frames is used to let steps pass first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "PhysicsTestSupport.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"

namespace {

// Writes down where its object stands each time it is drawn.
class PoseProbe : public Renderer {
 public:
  std::vector<Vector3> drawn;
  std::vector<float> drawnRotation;
  // The blended pose is in place while renderers run, so the transform read here can differ from
  // what the test reads after the frame.
  void Draw(const RenderContext&) override {
    drawn.push_back(transform()->GetPosition());
    drawnRotation.push_back(transform()->GetRotation());
  }
};

class InterpolationTest : public PhysicsTest {
 protected:
  // Builds the engine itself and does not call the base set-up. Without gravity a body keeps the
  // velocity that a test gives it.
  void SetUp() override {
    EngineOptions options;
    options.width = 64;  // the probe only needs frames drawn, not pixels
    options.height = 36;
    engine = std::make_unique<Engine>(options);
    Physics2D::SetGravity({0, 0});
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();
  }
  // One frame, drawn offscreen so that renderers run as they do in a window.
  void DrawnFrame() {
    RenderSystem::RequestScreenshot(dir.File("frame.png"));
    engine->Frame();
  }
  render_test::TempDir dir;
};

TEST_F(InterpolationTest, ConstantSpeedIsDrawnInEqualStepsAt60HzOverA50HzStep) {
  ASSERT_NEAR(Time::fixedDeltaTime, 0.02f, 1e-6f);
  ASSERT_EQ(engine->Options().targetFrameRate, 60);
  Rigidbody2D* rb = Ball({0, 0});
  // Any drag would slow the body and make the expected distance per frame shrink over time.
  rb->SetDrag(0.0f);
  rb->SetAngularDrag(0.0f);
  rb->SetVelocity({3, 0});
  rb->SetAngularVelocity(30.0f);
  auto* probe = rb->gameObject()->AddComponent<PoseProbe>();
  Frames(3);  // settled: at least two steps recorded

  std::vector<float> simulated;
  // At 50 steps to 60 frames the pattern repeats every 6 frames, so the 12 intervals between 13
  // frames cover it twice.
  for (int i = 0; i < 13; ++i) {
    DrawnFrame();
    simulated.push_back(rb->transform()->GetPosition().x);
    EXPECT_FLOAT_EQ(rb->transform()->GetPosition().x, rb->position().x) << "game code reads the simulated pose";
  }
  ASSERT_EQ(probe->drawn.size(), 13u);
  const float perFrame = 3.0f / 60.0f;
  bool simulatedUneven = false;
  for (size_t i = 1; i < probe->drawn.size(); ++i) {
    EXPECT_NEAR(probe->drawn[i].x - probe->drawn[i - 1].x, perFrame, 1e-4f) << "frame " << i;
    EXPECT_NEAR(probe->drawnRotation[i] - probe->drawnRotation[i - 1], 30.0f / 60.0f, 1e-3f) << "frame " << i;
    const float step = simulated[i] - simulated[i - 1];
    // The raw movement is 0.06 in a frame with a step and 0 in one without, against an even 0.05.
    // It is the frame without a step, off by 0.05, that clearly passes this limit.
    simulatedUneven |= std::fabs(step - perFrame) > 0.01f;
  }
  EXPECT_TRUE(simulatedUneven) << "without interpolation the steps are 0 or 6 cm: the judder this removes";
  EXPECT_LE(simulated.back() - probe->drawn.back().x, 3.0f * Time::fixedDeltaTime + 1e-4f)
      << "drawn at most one step behind the simulation";
}

TEST_F(InterpolationTest, TeleportsAndMovesOutsideStepsAreDrawnWhereTheyAreNotSmeared) {
  Rigidbody2D* rb = Ball({0, 0});
  rb->SetDrag(0.0f);
  rb->SetVelocity({3, 0});
  auto* probe = rb->gameObject()->AddComponent<PoseProbe>();
  Frames(4);

  // Game code moves the transform between steps: drawn there at once.
  rb->transform()->localPosition = {50, 5, 0};
  DrawnFrame();
  ASSERT_FALSE(probe->drawn.empty());
  const Vector3 first = probe->drawn.back();
  EXPECT_GE(first.x, 50.0f);
  // Each step adds 3 * 0.02 = 0.06, so the drawn x may lie slightly past 50. A blend with the old
  // place would fall below it.
  EXPECT_LT(first.x, 50.2f) << "no blend from 0 m to 50 m";
  EXPECT_FLOAT_EQ(first.y, 5.0f);
  for (int i = 0; i < 4; ++i) {
    DrawnFrame();
    EXPECT_GE(probe->drawn.back().x, 50.0f) << "the next steps blend only from the new place";
  }

  // An untracked body (disabled) is drawn as it stands.
  rb->SetEnabled(false);
  rb->transform()->localPosition = {-7, 0, 0};
  DrawnFrame();
  EXPECT_FLOAT_EQ(probe->drawn.back().x, -7.0f);
}

TEST_F(InterpolationTest, PausedTimeHoldsTheDrawnPose) {
  Rigidbody2D* rb = Ball({0, 0});
  rb->SetDrag(0.0f);
  rb->SetVelocity({3, 0});
  auto* probe = rb->gameObject()->AddComponent<PoseProbe>();
  Frames(5);
  Time::timeScale = 0.0f;
  DrawnFrame();
  DrawnFrame();
  ASSERT_GE(probe->drawn.size(), 2u);
  // No time passes between these two frames, so any difference would mean that the blend moves on
  // by itself.
  EXPECT_FLOAT_EQ(probe->drawn[probe->drawn.size() - 1].x, probe->drawn[probe->drawn.size() - 2].x);
  EXPECT_GE(engine->Interpolation().Fraction(), 0.0f);
  EXPECT_LE(engine->Interpolation().Fraction(), 1.0f);
  // The time scale is shared state outside the fixture, so it is put back for whatever runs next.
  Time::timeScale = 1.0f;
}

// Zooms its camera at a constant rate, in fixed steps only, as the race camera does.
class StepZoom : public Behaviour {
 public:
  Camera* camera = nullptr;
  float rate = 0.6f;  // metres of half-height per second
  void FixedUpdate() override { camera->orthographicSize += rate * Time::fixedDeltaTime; }
};

// Writes down the zoom of its camera each time it is drawn.
class ZoomProbe : public Renderer {
 public:
  Camera* camera = nullptr;
  std::vector<float> drawn;
  void Draw(const RenderContext&) override { drawn.push_back(camera->orthographicSize); }
};

TEST_F(InterpolationTest, AZoomChangedInStepsIsDrawnInEqualStepsAtEveryFrameRate) {
  for (const int rate : {60, 120, 144}) {
    SCOPED_TRACE(rate);
    // Assigning the new engine directly would construct it while the old one is still alive; the
    // reset keeps their lifetimes apart.
    engine.reset();
    EngineOptions options;
    options.width = 64;
    options.height = 36;
    options.targetFrameRate = rate;
    engine = std::make_unique<Engine>(options);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.0f;
    auto* zoom = camera->gameObject()->AddComponent<StepZoom>();
    zoom->camera = camera;
    auto* probe = GameObject::Create("Probe")->AddComponent<ZoomProbe>();
    probe->camera = camera;
    // Bodies in the tests above are blended without being registered. A plain float has to be
    // named by its address, together with the component that owns it.
    engine->Interpolation().TrackValue(camera, &camera->orthographicSize);
    // A tenth of a second at any of the rates, which is about 5 steps.
    Frames(rate / 10);  // settled: steps recorded

    std::vector<float> simulated;
    const int frames = rate / 4;
    for (int i = 0; i < frames; ++i) {
      DrawnFrame();
      simulated.push_back(camera->orthographicSize);
    }
    ASSERT_EQ(probe->drawn.size(), static_cast<size_t>(frames));
    // At 60 Hz this is 0.6 / 60 = 0.01 per frame, while the raw zoom moves by 0.6 * 0.02 = 0.012
    // or not at all.
    const float perFrame = zoom->rate / static_cast<float>(rate);
    bool simulatedUneven = false;
    for (size_t i = 1; i < probe->drawn.size(); ++i) {
      EXPECT_NEAR(probe->drawn[i] - probe->drawn[i - 1], perFrame, 1e-4f) << "frame " << i;
      simulatedUneven |= std::fabs(simulated[i] - simulated[i - 1] - perFrame) > 1e-3f;
    }
    EXPECT_TRUE(simulatedUneven) << "the stepped zoom itself moves unevenly";
    EXPECT_LE(simulated.back() - probe->drawn.back(), zoom->rate * Time::fixedDeltaTime + 1e-4f)
        << "drawn at most one step behind";

    // Set outside the steps (a new race), and snapped: drawn as it is at once, not blended.
    zoom->rate = 0.0f;
    camera->orthographicSize = 9.0f;
    DrawnFrame();
    EXPECT_FLOAT_EQ(probe->drawn.back(), 9.0f);
    zoom->rate = 0.6f;
    // Lets at least one step run with the zoom near 9, even at 144 Hz. There is then an old value
    // that a missing snap would blend into the result.
    Frames(3);
    engine->Interpolation().Snap(camera->gameObject());
    camera->orthographicSize = 2.0f;
    DrawnFrame();
    EXPECT_GE(probe->drawn.back(), 2.0f);
    // At most one step of 0.012 may have been added to the 2 that was set.
    EXPECT_LT(probe->drawn.back(), 2.0f + zoom->rate * Time::fixedDeltaTime + 1e-4f) << "no blend from 9 to 2";
    EXPECT_GE(camera->orthographicSize, 2.0f) << "game code reads the simulated zoom";
  }
}

}  // namespace
