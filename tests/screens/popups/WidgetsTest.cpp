// The small widgets of the screens: the press-triggered button, the sweep's skip button, the moves
// label punch, the skeletal players' name tables and the booster and coin labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Tween.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"
#include "screens/AnimatedButton.h"
#include "screens/ComboActionController.h"
#include "screens/LevelActiveActionController.h"
#include "screens/Popup.h"
#include "screens/SceneTransition.h"
#include "screens/Package.h"
#include "screens/ParticleTriggerHandler.h"
#include "screens/StarActionController.h"
#include "screens/TapToSkip.h"
#include "screens/descreamove.h"
#include "support/RecordLink.h"

namespace {

// ---- AnimatedButton ---------------------------------------------------------------------------

class AnimatedButtonTest : public UIFixture {
protected:
    AnimatedButton* button = nullptr;
    // Raised by the listener added in SetUp. It is a member, so it keeps its value when a test
    // calls SetUp again and must then be reset by hand.
    int clicks = 0;

    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = OverlayCanvas("Canvas");
        Image* image = ImageAt(canvas->gameObject(), "Button", {200, 100});
        button = image->gameObject()->AddComponent<AnimatedButton>();
        button->onClick().AddListener([this] { ++clicks; });
    }
};

// The click falls due 0.1 s after the press. The checks stand at one frame, at about 0.07 s and at
// about 0.14 s, so the first two come before it and the last one after.
TEST_F(AnimatedButtonTest, FiresATenthOfASecondAfterThePress) {
    Down(kCentre);
    Engine::StepFrames(1);
    EXPECT_EQ(clicks, 0);
    Engine::StepSeconds(0.05f);
    EXPECT_EQ(clicks, 0);
    Engine::StepSeconds(0.07f);
    EXPECT_EQ(clicks, 1);
    Up(kCentre);
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(clicks, 1) << "the release fires nothing";
}

// The pointer is moved off the button and released before the click is due. The press alone
// decides, so the click still comes.
TEST_F(AnimatedButtonTest, FiresEvenWhenReleasedElsewhere) {
    Down(kCentre);
    Engine::StepFrames(1);
    Move({20, 20});
    Up({20, 20});
    Engine::StepSeconds(0.2f);
    EXPECT_EQ(clicks, 1);
}

// A tap a player repeats must not act again once its screen is going: not when its popup has begun
// to close, not while a scene change runs, also when that began between the press and its click.
TEST_F(AnimatedButtonTest, ActsNotWhileItsPopupClosesOrASceneChangeRuns) {
    struct Case {
        const char* name;
        bool change;          // a scene change, else the button's popup closing
        bool afterThePress;   // it begins between the press and the click
    };
    // Both reasons for refusing a click are tried at both moments, since a check made only at the
    // press would miss what begins before the click fires.
    const Case cases[] = {
        {"PopupClosing", false, false},
        {"PopupClosesBeforeTheClick", false, true},
        {"SceneChange", true, false},
        {"SceneChangeStartsBeforeTheClick", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new canvas and button. The pairs stay balanced because the framework's
        // own SetUp came before this TearDown and its TearDown follows the last SetUp here.
        TearDown();
        SetUp();
        clicks = 0;
        // Added to the button's own object, so closing it closes the popup the button belongs to.
        auto* popup = button->gameObject()->AddComponent<Popup>();
        auto going = [&] {
            if (c.change) Transition::LoadLevel("NextScene", 4.0f, Color{0, 0, 0, 1});
            else popup->CloseNoSound();
        };
        if (!c.afterThePress) going();
        Down(kCentre);
        Engine::StepFrames(1);
        Up(kCentre);
        if (c.afterThePress) going();
        // Long enough for the click to fall due, but shorter than the 0.5 s CloseNoSound waits
        // before destroying the popup and the 4 s given to the scene change. The button is
        // therefore still there, and zero clicks means that it refused.
        Engine::StepSeconds(0.3f);
        EXPECT_EQ(clicks, 0);
    }
}

// Each case changes one condition from the normal press (button 0, interactable, enabled), so a
// failure points at that condition.
struct LockedCase {
    const char* name;
    int pointerButton;
    bool interactable;
    bool enabled;
};

class AnimatedButtonLockedTest : public AnimatedButtonTest, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(AnimatedButtonLockedTest, FiresNothing) {
    const LockedCase& c = GetParam();
    button->interactable = c.interactable;
    button->SetEnabled(c.enabled);
    // Injected directly to choose the pointer button. The y is turned over because InjectPointer
    // counts it from the opposite edge to kCentre.
    Input::InjectPointer(kCentre.x, Screen::height() - kCentre.y, true, c.pointerButton);
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, AnimatedButtonLockedTest,
                         ::testing::Values(LockedCase{"SecondaryButton", 1, true, true},
                                           LockedCase{"NotInteractable", 0, false, true},
                                           LockedCase{"ComponentDisabled", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- TapToSkip --------------------------------------------------------------------------------

TEST_F(UIFixture, TapToSkipTellsTheBoardThenShrinksAndHides) {
    // The widget is not handed the board, so TapProgress has to find it by itself.
    auto* board = GameObject::Create("Board")->AddComponent<Board>();
    GameObject* overlay = GameObject::Create("TapToSkip");
    // A child of the overlay, because the two are treated apart: the button shrinks, while the
    // overlay is what gets switched off.
    GameObject* button = GameObject::Create("Btn", overlay);
    auto* skip = overlay->AddComponent<TapToSkip>();
    skip->objBtnTapToSkip = button;

    skip->TapProgress();
    EXPECT_TRUE(board->m_bSkipedLevelCompleteProgress);
    EXPECT_EQ(Tween::Count(button), 0) << "the shrink starts at the end of the frame";
    Engine::StepFrames(1);
    EXPECT_EQ(Tween::Count(button), 1);
    // The shrink must be complete by now with the overlay still active; 0.12 s later, about 0.44 s
    // after the start, the overlay must be hidden.
    Engine::StepSeconds(0.32f);
    EXPECT_EQ(button->transform()->localScale, Vec3::zero());
    EXPECT_TRUE(overlay->activeSelf());
    Engine::StepSeconds(0.12f);
    EXPECT_FALSE(overlay->activeSelf());
}

// ---- descreamove ------------------------------------------------------------------------------

TEST_F(UIFixture, MovesLabelPunchedAgainMidPunchSettlesAtItsOwnScale) {
    GameObject* label = GameObject::Create("Moves");
    auto* punch = label->AddComponent<descreamove>();
    punch->punch();
    Engine::StepSeconds(0.04f);
    // Makes sure the next punch lands while the label is swollen. If that punch took the present
    // scale for the resting one, the label would settle too large.
    EXPECT_GT(label->transform()->localScale.x, 1.2f) << "swollen mid-punch";
    punch->punch();
    Engine::StepSeconds(0.5f);
    // A third punch, half a second after the second, shows a wrong resting scale if the earlier
    // ones left one behind.
    punch->punch();
    Engine::StepSeconds(1.1f);
    EXPECT_EQ(label->transform()->localScale, Vec3::one());
}

// ---- skeletal players -------------------------------------------------------------------------

class SkeletonPlayerTest : public EngineFixture {
protected:
    // Set by Player and read by Track0, so it follows the player made last. Player must have run
    // before Track0 is called.
    SkeletonGraphic* graphic = nullptr;

    // Makes a skeleton with the given animations, each one second long, and puts a T on it. The
    // graphic and its data are in place before T is added, and a frame is stepped so T has started
    // when it is returned.
    template <class T>
    T* Player(const std::vector<std::string>& animations) {
        GameObject* go = GameObject::Create("Skeleton");
        auto data = std::make_shared<SkeletonData>();
        for (const std::string& name : animations) data->AddAnimation(name, 1.0f);
        graphic = go->AddComponent<SkeletonGraphic>();
        graphic->skeletonData = data;
        T* player = go->AddComponent<T>();
        Engine::StepFrames(1);
        return player;
    }
    // Holds nothing while no animation has been set, so tests assert it before they read its
    // fields.
    std::shared_ptr<TrackEntry> Track0() const { return graphic->state().GetCurrent(0); }
};

// A kind outside the enum, here 9, falls back to the first animation, "cool".
TEST_F(SkeletonPlayerTest, ComboKindsPlayTheirNamedAnimationOnce) {
    const std::vector<std::string> names{"cool", "good", "great", "excellent", "perfect", "no moves"};
    const std::vector<std::pair<ComboType, const char*>> cases{
        {ComboType::COMBO_1, "cool"},      {ComboType::COMBO_2, "good"},    {ComboType::COMBO_3, "great"},
        {ComboType::COMBO_4, "excellent"}, {ComboType::COMBO_5, "perfect"}, {ComboType::NO_MOVES, "no moves"},
        {static_cast<ComboType>(9), "cool"}};
    auto* combo = Player<ComboActionController>(names);
    // The names are assigned after the player's first frame, so runComboAction has to read them
    // when it is called and not at its start.
    combo->combo1_ActionName = names[0];
    combo->combo2_ActionName = names[1];
    combo->combo3_ActionName = names[2];
    combo->combo4_ActionName = names[3];
    combo->combo5_ActionName = names[4];
    combo->NoMoves_ActionName = names[5];

    std::vector<ComboType> asked;
    for (auto [kind, expected] : cases) {
        combo->runComboAction(kind);
        asked.push_back(kind);
        ASSERT_TRUE(Track0()) << expected;
        EXPECT_EQ(Track0()->animationName, expected);
        EXPECT_FALSE(Track0()->loop);
    }
    // The log keeps the kinds as they were asked for: its last entry is 9, not the COMBO_1 whose
    // animation was played.
    EXPECT_EQ(combo->played, asked);
}

// Counts outside 1 to 3 play the three-star animation: both 0 and 5 give "star_3" and then its
// glass loop. m_iCurStar still keeps the number passed in.
TEST_F(SkeletonPlayerTest, StarsPlayTheirAnimationThenTheMatchingGlassLoop) {
    struct Case {
        int stars;
        const char* animation;
        const char* glass;
    };
    for (Case c : {Case{1, "star_1", "star_1_glass"}, Case{2, "star_2", "star_2_glass"}, Case{3, "star_3", "star_3_glass"},
                   Case{0, "star_3", "star_3_glass"}, Case{5, "star_3", "star_3_glass"}}) {
        // Clears the previous case's objects, so each count starts with a new skeleton.
        Engine::ResetForTests();
        // Exists only to read the default animation names, so the skeleton holds just the names
        // the player will ask for.
        StarActionController defaults;
        auto* stars = Player<StarActionController>(
            {defaults.star1ActionName, defaults.star2ActionName, defaults.star3ActionName, defaults.star1GlassActionName,
             defaults.star2GlassActionName, defaults.star3GlassActionName});
        stars->runStarAction(c.stars);
        EXPECT_EQ(stars->m_iCurStar, c.stars);
        ASSERT_TRUE(Track0());
        EXPECT_EQ(Track0()->animationName, c.animation) << c.stars;
        EXPECT_FALSE(Track0()->loop);
        // The animation lasts 1 s, so 1.05 s is just past its end and the queued loop must have
        // taken over.
        Engine::StepSeconds(1.05f);
        ASSERT_TRUE(Track0());
        EXPECT_EQ(Track0()->animationName, c.glass) << c.stars;
        EXPECT_TRUE(Track0()->loop);
    }
}

// Works like the stars: "show" runs once for its 1 s, then "stand" follows and repeats.
TEST_F(SkeletonPlayerTest, NewLevelShowsThenStandsLooping) {
    auto* level = Player<LevelActiveActionController>({"show", "stand"});
    level->runLevelActiveAction();
    EXPECT_EQ(Track0()->animationName, "show");
    Engine::StepSeconds(1.05f);
    EXPECT_EQ(Track0()->animationName, "stand");
    EXPECT_TRUE(Track0()->loop);
}

// ---- Package and NumberCoin -------------------------------------------------------------------

TEST_F(UIFixture, PackageAndCoinLabelsShowTheCountsHeldWhenTheyStart) {
    // Every count is different, so a label wired to the wrong booster shows the wrong number.
    PlayerUserInfor me;
    me.singleBreaker = 1, me.rowBreaker = 2, me.columnBreaker = 3, me.rainbowBreaker = 4, me.ovenBreaker = 5;
    me.beginFiveMoves = 6, me.beginRainbow = 7, me.beginBombBreaker = 8, me.iCoin = 1250;
    RecordLink link;
    link.record = &me;
    link.loadedLevel = 1;
    // GameData::link is global and is about to point at locals of this test, so it must be
    // restored at the end. The checks in between are EXPECTs for that reason: a failing ASSERT
    // would return early and leave it pointing at dead objects.
    GameDataLink* before = GameData::link;
    GameData::link = &link;

    GameObject* go = GameObject::Create("Package");
    auto* package = go->AddComponent<Package>();
    // Listed in the order of the counts 1 to 8 above, so label i must read "x" followed by i + 1;
    // the third, for instance, reads "x3".
    Ref<Text>* labels[] = {&package->singleBreaker, &package->rowBreaker,  &package->colBreaker,
                           &package->rainbowBreaker, &package->ovenBreaker, &package->beginFiveMoves,
                           &package->beginRainbow,  &package->beginBombBreaker};
    for (Ref<Text>* label : labels) *label = GameObject::Create("Label", go)->AddComponent<Text>();
    auto* coins = go->AddComponent<NumberCoin>();
    coins->txtNumber = GameObject::Create("Coins", go)->AddComponent<Text>();
    // The labels are filled when their components start, so they have to be assigned before this
    // frame.
    Engine::StepFrames(1);

    for (int i = 0; i < 8; ++i) EXPECT_EQ((*labels[i])->text, "x" + std::to_string(i + 1)) << i;
    EXPECT_EQ(coins->txtNumber->text, "1250");
    me.iCoin = 40;
    EXPECT_EQ(coins->txtNumber->text, "1250") << "labels do not follow by themselves";
    coins->UpdateCoinText();
    EXPECT_EQ(coins->txtNumber->text, "40");
    GameData::link = before;
}

}  // namespace

// ---- ParticleTriggerHandler -------------------------------------------------------------------

class ParticleTriggerTest : public EngineFixture {
protected:
    // Coins shot upwards in three quick bursts: each batch enters the bar's trigger in its own step.
    static ParticleSystem* Coins(GameObject* go, BoxCollider2D* bar) {
        // The system is set up but not started: a test attaches the handler, steps a frame and
        // then calls Play. Without a bar the trigger module is not switched on, so such coins can
        // only end by dying out.
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.2f;
        ps->main.startLifetime = 1.2f;
        ps->main.startSpeed = 2;
        ps->main.startSize = 0.2f;
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 0;
        // Nine coins in all. The batches are 0.04 s apart, which is two of the 0.02 s steps the
        // tests use, so no two batches arrive in the same step.
        ps->emission.bursts = {{0, 3}, {0.04f, 3}, {0.08f, 3}};
        ps->shape.enabled = false;
        if (bar) {
            ps->trigger.enabled = true;
            ps->trigger.AddCollider(bar);
        }
        return ps;
    }
    static BoxCollider2D* Bar() {
        auto* go = GameObject::Create("CoinBar");
        go->transform()->localPosition = Vec3{0, 2, 0};
        auto* box = go->AddComponent<BoxCollider2D>();
        // One unit high around y = 2, so its lower edge is at 1.5. A coin at speed 2 gets there
        // after about 0.75 s, a little sooner if its size counts, and well within its 1.2 s of
        // life.
        box->size = Vec2{4, 1};
        box->isTrigger = true;
        return box;
    }
};

TEST_F(ParticleTriggerTest, CallsBackOnceForSeveralEntriesThenGoes) {
    Ref<GameObject> coins = GameObject::Create("Coins");
    ParticleSystem* ps = Coins(coins.get(), Bar());
    auto* handler = coins->AddComponent<ParticleTriggerHandler>();
    int calls = 0;
    handler->onTriggerEvent = [&calls] { ++calls; };
    Engine::StepFrames(1);
    // The handler sets this itself when it starts. It is what lets it hear that the system has
    // stopped, which the next test depends on.
    EXPECT_EQ(ps->main.stopAction, ParticleSystemStopAction::Callback);
    ps->Play();
    // Still short of the bar. The first batch must then arrive within the 0.3 s that follows.
    Engine::StepSeconds(0.6f, 0.02f);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Engine::StepUntil([&calls] { return calls > 0; }, 0.3f));
    EXPECT_TRUE(handler->m_bIsCalledEvent);
    // The two waits of 0.06 s lie on either side of the 0.1 s after which the object goes: it is
    // there at 0.06 s and gone at 0.12 s.
    Engine::StepSeconds(0.06f, 0.02f);
    EXPECT_TRUE(coins) << "it goes 0.1 s after the call";
    // All nine coins are still alive, so entering the bar does not remove them.
    EXPECT_GE(ps->particleCount(), 9);
    Engine::StepSeconds(0.06f, 0.02f);
    EXPECT_EQ(calls, 1) << "later batches entered without calling again";
    EXPECT_FALSE(coins);
}

// With no bar there is no trigger call, so only the stop of the system can act. It takes the
// parent along when the parent is named "IconCoinBonus(Clone)" and leaves any other, here
// "Effects", in place.
TEST_F(ParticleTriggerTest, StoppedBurstRemovesOnlyACoinBonusParent) {
    for (const char* parentName : {"IconCoinBonus(Clone)", "Effects"}) {
        Engine::ResetForTests();
        Ref<GameObject> parent = GameObject::Create(parentName);
        GameObject* coins = GameObject::Create("Coins", parent.get());
        ParticleSystem* ps = Coins(coins, nullptr);
        coins->AddComponent<ParticleTriggerHandler>();
        Engine::StepFrames(1);
        ps->Play();
        Engine::StepSeconds(1.5f, 0.02f);  // the last coin dies at about 1.28 s and the system stops
        EXPECT_EQ(static_cast<bool>(parent), std::string(parentName) != "IconCoinBonus(Clone)") << parentName;
    }
}
