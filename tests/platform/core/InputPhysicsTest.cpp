/*
 * Checks input sampling, point queries against 2D colliders, and trigger callbacks. The input
 * tests inject pointer, key or text events, run a frame so that the engine samples them, and then
 * read the result from outside or through a component's own callbacks. Point queries answer from
 * the current scene without a frame, so those tests move, disable or destroy objects and ask again
 * at once. The trigger test does need frames, each long enough to hold a fixed step of 0.02 s.
 */
#include <vector>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/CircleCollider2D.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Physics2D.h"

namespace {

class InputTest : public EngineFixture {};

TEST_F(InputTest, PointerEdgesHoldForOneFrame) {
    Input::InjectPointer(10, 20, true);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "sampled in the frame, not at injection";
    Engine::StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    // Copies the button state inside Update, so the test sees what a component sees during the
    // frame and not just what is left after it.
    struct Reader : Component {
        bool down = false, held = false;
        void Update() override {
            down = Input::GetMouseButtonDown(0);
            held = Input::GetMouseButton(0);
        }
    };
    auto* r = GameObject::Create("R")->AddComponent<Reader>();
    // No new event is injected, so the press edge is gone while the button still counts as held.
    Engine::StepFrames(1);
    EXPECT_FALSE(r->down);
    EXPECT_TRUE(r->held);
    Input::InjectPointer(12, 22, false);
    Engine::StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A tap inside one frame gives both edges.
    Input::InjectPointer(1, 1, true);
    Input::InjectPointer(1, 1, false);
    Engine::StepFrames(1);
    EXPECT_TRUE(r->down);
    // The held state follows the last event of the frame, which was the release, although the
    // press edge was still reported.
    EXPECT_FALSE(r->held);
    // The secondary button is its own button.
    Input::InjectPointer(1, 1, true, 1);
    Engine::StepFrames(1);
    // Reader asks about button 0, so a press of button 1 must not show there.
    EXPECT_FALSE(r->down);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

// Update sees the press in the frame that samples it, but that frame may hold no fixed step. The
// press is therefore kept for FixedUpdate until one step has run, and later steps must not see it
// again.
TEST_F(InputTest, BackKeyReachesExactlyOneFixedStep) {
    struct BackReader : Component {
        int fixedPresses = 0, framePresses = 0;
        void FixedUpdate() override { fixedPresses += Input::GetKeyDown(KeyCode::Escape); }
        void Update() override { framePresses += Input::GetKeyDown(KeyCode::Escape); }
    };
    auto* r = GameObject::Create("R")->AddComponent<BackReader>();
    Input::InjectKey(KeyCode::Escape, true);
    Engine::Frame(0.005f);  // no fixed step in this frame
    EXPECT_EQ(r->framePresses, 1);
    EXPECT_EQ(r->fixedPresses, 0);
    // The carried 0.005 s plus 0.05 s makes 0.055 s, which is two steps of 0.02 s with 0.015 s
    // left over.
    Engine::Frame(0.05f);  // two fixed steps: only the first sees the press
    EXPECT_EQ(r->fixedPresses, 1);
    EXPECT_EQ(r->framePresses, 1);
    Input::InjectKey(KeyCode::Escape, false);
    Engine::Frame(0.05f);
    EXPECT_EQ(r->fixedPresses, 1);
}

// Pieces of text injected before a frame are joined in order, and the next frame starts with none.
TEST_F(InputTest, TypedTextIsTheFramesText) {
    Input::InjectText("Pla");
    Input::InjectText("yer");
    Engine::StepFrames(1);
    EXPECT_EQ(Input::inputString(), "Player");
    Engine::StepFrames(1);
    EXPECT_EQ(Input::inputString(), "");
}

class PhysicsTest : public EngineFixture {};

TEST_F(PhysicsTest, PointQueryPicksTheTopMostCollider) {
    GameObject* back = GameObject::Create("Back");
    back->transform()->localPosition = {0, 0, 1};
    // The box is centred on its object, so it covers -2 to 2 on both axes.
    back->AddComponent<BoxCollider2D>()->size = {4, 4};
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->localPosition = {1, 1, 0};
    piece->AddComponent<CircleCollider2D>()->radius = 0.4f;
    GameObject* later = GameObject::Create("Later");
    later->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};

    struct Case {
        Vec2 point;
        GameObject* expected;
    };
    const Case cases[] = {
        {{1, 1}, piece},          // nearer z wins over the back
        {{1.3f, 1.f}, piece},     // inside the circle
        {{1.35f, 1.35f}, back},   // outside the circle (distance 0.49), inside the box
        {{0, 0}, later},          // same z as nothing else... later sits at z 0 over the back
        {{3, 3}, nullptr},        // outside everything
    };
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        // A miss returns a null collider, which is turned into a null object so that one
        // comparison serves hits and misses.
        EXPECT_EQ(hit ? hit->gameObject() : nullptr, c.expected) << c.point.x << "," << c.point.y;
    }
    // Only the piece and the back cover (1, 1), as the small box at the origin ends at 0.25.
    EXPECT_EQ(Physics2D::OverlapPointAll({1, 1}).size(), 2u);

    GameObject* twin = GameObject::Create("Twin");
    twin->transform()->localPosition = {1, 1, 0};
    twin->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1})->gameObject(), twin) << "same z: the later one";

    twin->SetActive(false);
    piece->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1})->gameObject(), back) << "inactive and disabled colliders are skipped";
    // No frame runs between this call and the query, so the query itself must skip colliders that
    // are waiting to be destroyed.
    Destroy(back);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr) << "destroyed at once for queries";
}

TEST_F(PhysicsTest, RotatedAndScaledBox) {
    GameObject* bar = GameObject::Create("Bar");
    bar->transform()->localEulerAngles = {0, 0, 90};
    bar->transform()->localScale = {2, 1, 1};
    bar->AddComponent<BoxCollider2D>()->size = {1, 0.2f};  // 2 long, 0.2 thick, turned upright
    // Scale applies before rotation: the box is 1 * 2 = 2 long and 0.2 thick, then turned by 90
    // degrees. It reaches 1 up and down but only 0.1 sideways, so 0.9 is inside on y and outside
    // on x.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr);
}

TEST_F(PhysicsTest, TriggerEnterAndExitInTheFixedStep) {
    struct Catcher : Component {
        int enters = 0, exits = 0;
        void OnTriggerEnter2D(Collider2D*) override { ++enters; }
        void OnTriggerExit2D(Collider2D*) override { ++exits; }
    };
    GameObject* zone = GameObject::Create("Zone");
    // Only the zone is a trigger; the coin has a plain collider, and both sides still get the
    // callback.
    zone->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* zoneCatcher = zone->AddComponent<Catcher>();
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->localPosition = {5, 0, 0};
    coin->AddComponent<CircleCollider2D>();
    auto* coinCatcher = coin->AddComponent<Catcher>();
    Engine::Frame(0.02f);
    EXPECT_EQ(zoneCatcher->enters, 0);
    coin->transform()->localPosition = {0.5f, 0, 0};
    Engine::Frame(0.02f);
    // The overlap lasts through a second step, which must not report another enter.
    Engine::Frame(0.02f);
    EXPECT_EQ(zoneCatcher->enters, 1);
    EXPECT_EQ(coinCatcher->enters, 1) << "both objects hear of it";
    coin->transform()->localPosition = {5, 0, 0};
    Engine::Frame(0.02f);
    EXPECT_EQ(zoneCatcher->exits, 1);
}

}  // namespace
