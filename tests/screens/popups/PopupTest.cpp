// The popup framework: opening copies under "CanvasUIPopup" with a backdrop directly beneath,
// the close conventions with their delays and sounds, and the level-start popup's own end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/render/Sprites.h"
#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITestSupport.h"
#include "screens/AudioManager.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"

namespace {

// Runs the openers and popups on an otherwise bare canvas with three registered templates. A test
// makes an opener, opens a copy, steps the engine and then compares the canvas's children, the
// popup's animator state or the sounds requested.
class PopupTest : public UIFixture {
protected:
    // CanvasChildren reads this pointer, so a test that replaces the canvas must assign the new
    // one here.
    GameObject* canvas = nullptr;
    // Parent of the opener objects. It is not under the canvas, so CanvasChildren lists popups and
    // backdrops alone.
    GameObject* openers = nullptr;

    void SetUp() override {
        UIFixture::SetUp();
        canvas = OverlayCanvas(PopupOpener::kCanvasName)->gameObject();
        GameObject::Create("Audio")->AddComponent<AudioManager>();
        openers = GameObject::Create("Openers");
        Register("Popups/Praise", "PraisePopup", PopupConvention::OpenedClosed);
        Register("Popups/Panel", "PanelPopup", PopupConvention::OpenClose);
        // Built exactly like Panel apart from its names, yet its copy leaves by itself after three
        // seconds, as a test below shows. Renaming it would take that end away.
        Register("Popups/Target", "TargetPopup", PopupConvention::OpenClose);
    }

    static void Register(const std::string& path, const std::string& name, PopupConvention convention) {
        // The builder captures its values by copy because it runs later, when the template is
        // loaded, and Register's parameters are gone by then.
        Templates::Register(path, [name, convention] {
            GameObject* root = GameObject::Create(name);
            root->AddComponent<RectTransform>()->sizeDelta = Vec2{400, 300};
            root->AddComponent<Image>();
            root->AddComponent<Popup>();
            root->AddComponent<Animator>(PopupAnimatorController(convention));
            return root;
        });
    }

    // Loads the template at once and hands it to the opener, so these tests do not go through the
    // lazy build that the next test covers.
    PopupOpener* Opener(const std::string& path) {
        auto* opener = GameObject::Create(path, openers)->AddComponent<PopupOpener>();
        opener->popupName = path;
        opener->popupPrefab = Templates::Load(path);
        return opener;
    }

    std::vector<std::string> CanvasChildren() const {
        std::vector<std::string> names;
        // The list can still hold children that are already destroyed, so they are skipped. The
        // names come in sibling order, lowest first, which is why a backdrop is expected before
        // its popup.
        for (GameObject* child : canvas->children())
            if (child->alive()) names.push_back(child->name);
        return names;
    }

    // Counts the click sounds since `requested` was last cleared; other sounds are ignored.
    static int Clicks() {
        const auto& r = AudioManager::instance->requested;
        return static_cast<int>(std::count(r.begin(), r.end(), "ButtonClickAudio"));
    }
};

// An opener given only the template's path builds it at the first open (a screen's popups cost
// nothing until shown); a path no template is registered under only counts the taps.
TEST_F(PopupTest, AnOpenerWithoutATemplateBuildsItAtTheFirstOpen) {
    int builds = 0;
    // The counter goes up when the template is built, not when a copy is made, which is how the
    // test tells the two apart.
    Templates::Register("Popups/Wheel", [&builds] {
        ++builds;
        GameObject* root = GameObject::Create("WheelPopup");
        root->AddComponent<RectTransform>()->sizeDelta = Vec2{400, 300};
        root->AddComponent<Popup>();
        return root;
    });
    auto* lazy = GameObject::Create("WheelOpener", openers)->AddComponent<PopupOpener>();
    lazy->popupName = "Popups/Wheel";
    auto* none = GameObject::Create("NoneOpener", openers)->AddComponent<PopupOpener>();
    none->popupName = "Popups/NotMadeYet";
    // Gives both openers a frame to start, so the zero below also covers their start-up.
    Engine::StepFrames(1);
    EXPECT_EQ(builds, 0);

    for (PopupOpener* o : {lazy, none}) o->OpenPopup(false);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(none->openRequests, 1);
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"PopupBackground", "WheelPopup(Clone)"}));
    // The first copy is still open. Opening again adds a second copy of the same template, so two
    // copies stand on the canvas while `builds` stays at 1.
    lazy->OpenPopup(false);
    EXPECT_EQ(builds, 1) << "built once";
    const std::vector<std::string> children = CanvasChildren();
    EXPECT_EQ(std::count(children.begin(), children.end(), "WheelPopup(Clone)"), 2);
}

TEST_F(PopupTest, OpenPutsTheCopyOverItsFadingBackdrop) {
    PopupOpener* opener = Opener("Popups/Panel");
    opener->OpenPopup(false);

    EXPECT_EQ(opener->openRequests, 1);
    ASSERT_EQ(CanvasChildren(), (std::vector<std::string>{"PopupBackground", "PanelPopup(Clone)"}));
    GameObject* popup = GameObject::Find("PanelPopup(Clone)");
    ASSERT_TRUE(popup->activeInHierarchy());
    auto* back = popup->GetComponent<Popup>()->background()->GetComponent<Image>();
    // The fade runs on the image's opacity, apart from the colour's alpha: right after opening the
    // opacity is 0 while the alpha is already the final 0.6.
    EXPECT_FLOAT_EQ(back->opacity(), 0);
    EXPECT_NEAR(back->color.a, 0.6f, 1e-6);
    EXPECT_NEAR(back->color.r, 10 / 255.0f, 1e-6);

    // Looks at the fade halfway with loose bounds, then at 0.45 s in all, when it must have ended
    // at exactly 1.
    Engine::StepSeconds(0.2f);
    EXPECT_GT(back->opacity(), 0.2f);
    EXPECT_LT(back->opacity(), 0.8f);
    Engine::StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(back->opacity(), 1);
    // Sized like the canvas, so it dims the whole screen.
    EXPECT_EQ(back->rectTransform()->size(), canvas->GetComponent<RectTransform>()->size());
    EXPECT_EQ(popup->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Open");
}

TEST_F(PopupTest, SecondPopupAndItsBackdropLieOverTheFirst) {
    Opener("Popups/Panel")->OpenPopup(false);
    Opener("Popups/Praise")->OpenPopup(false);

    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"PopupBackground", "PanelPopup(Clone)", "PopupBackground",
                                                         "PraisePopup(Clone)"}));
    for (const char* name : {"PanelPopup(Clone)", "PraisePopup(Clone)"}) {
        GameObject* popup = GameObject::Find(name);
        GameObject* back = popup->GetComponent<Popup>()->background();
        // The children are backdrop 0, panel 1, backdrop 2, praise 3, so each popup must own the
        // backdrop one place below it and not merely any backdrop.
        EXPECT_EQ(back->GetSiblingIndex(), popup->GetSiblingIndex() - 1) << name;
    }
}

TEST_F(PopupTest, BlurMaterialReplacesTheColour) {
    auto blur = Sprites::Get("UI/white");
    Templates::Register("Popups/Blurred", [] {
        GameObject* root = GameObject::Create("BlurredPopup");
        root->AddComponent<RectTransform>();
        auto* popup = root->AddComponent<Popup>();
        popup->m_pMatBlur = Sprites::Get("UI/white");
        // A colour that would show if it were used: with a blur sprite set, the backdrop must come
        // out plain white.
        popup->backgroundColor = Color{1, 0, 0, 0.3f};
        return root;
    });
    Opener("Popups/Blurred")->OpenPopup(false);
    auto* back = GameObject::Find("BlurredPopup(Clone)")->GetComponent<Popup>()->background()->GetComponent<Image>();
    EXPECT_EQ(back->sprite, blur);
    EXPECT_EQ(back->color, Color::white());
}

// One way of closing one template. `close` is a pointer to member, so a single test body serves
// all four close methods; `delay` is the time until popup and backdrop are destroyed.
struct CloseCase {
    const char* name;
    const char* path;
    void (Popup::*close)();
    float delay;
    int clicks;
    const char* stateAfter;  // the convention's close state, or the open state when it does not match
};

class PopupCloseTest : public PopupTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PopupCloseTest, DestroysPopupAndBackdropAfterItsDelay) {
    const CloseCase& c = GetParam();
    Opener(c.path)->OpenPopup(false);
    Engine::StepSeconds(0.5f);  // fully open
    // The popup just opened is the last child, since its backdrop is put beneath it.
    GameObject* go = canvas->children().back();
    // A Ref turns false once its object is destroyed, which the checks at the end rely on. The raw
    // `go` must not be used after that.
    Ref<GameObject> popup = go;
    Ref<GameObject> back = go->GetComponent<Popup>()->background();
    // Cleared after opening, so only sounds of the close are counted.
    AudioManager::instance->requested.clear();

    (go->GetComponent<Popup>()->*c.close)();
    EXPECT_EQ(Clicks(), 0) << "the click waits for the end of the frame";
    Engine::StepFrames(1);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(popup->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, c.stateAfter);
    EXPECT_TRUE(back->GetComponent<Image>()->fading());

    // For a delay of 0.5 s this reaches 0.45 s plus the one frame above, and both objects must
    // still be there. The next 0.1 s carries it past 0.5 s, and both must be gone.
    Engine::StepSeconds(c.delay - 0.05f);
    EXPECT_TRUE(popup && back);
    // The backdrop has faded out completely before it is destroyed, so its removal is not seen as
    // a jump.
    EXPECT_FLOAT_EQ(back->GetComponent<Image>()->opacity(), 0);
    Engine::StepSeconds(0.1f);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(back);
    EXPECT_TRUE(CanvasChildren().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, PopupCloseTest,
    ::testing::Values(CloseCase{"Close", "Popups/Panel", &Popup::Close, 0.5f, 1, "Close"},
                      CloseCase{"CloseNoSound", "Popups/Panel", &Popup::CloseNoSound, 0.5f, 0, "Close"},
                      CloseCase{"Closed", "Popups/Praise", &Popup::Closed, 0.7f, 1, "Closed"},
                      CloseCase{"ClosedNoSound", "Popups/Praise", &Popup::ClosedNoSound, 0.7f, 0, "Closed"},
                      CloseCase{"CloseOnOpenedPopup", "Popups/Praise", &Popup::Close, 0.5f, 1, "Opened"},
                      CloseCase{"ClosedNoSoundOnOpenPopup", "Popups/Panel", &Popup::ClosedNoSound, 0.7f, 0, "Open"}),
    [](const auto& info) { return std::string(info.param.name); });

// Measured from the opening: still there at 2.9 s, gone at 3.1 s.
TEST_F(PopupTest, TargetPopupGoesThreeSecondsAfterOpeningEvenIfNothingClosesIt) {
    Opener("Popups/Target")->OpenPopup(false);
    Ref<GameObject> popup = GameObject::Find("TargetPopup(Clone)");
    Ref<GameObject> back = popup->GetComponent<Popup>()->background();
    Engine::StepSeconds(2.9f);
    EXPECT_TRUE(popup && back);
    Engine::StepSeconds(0.2f);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(back);
}

// Closed at 1.0 s, the popup is gone by 1.6 s. Stepping on to 3.6 s passes the three-second end it
// would have had, which must find nothing more to do.
TEST_F(PopupTest, PopupClosedTwiceOrBeforeItsOwnEndGoesOnce) {
    Opener("Popups/Target")->OpenPopup(false);
    Ref<GameObject> popup = GameObject::Find("TargetPopup(Clone)");
    Engine::StepSeconds(1.0f);
    popup->GetComponent<Popup>()->CloseNoSound();
    popup->GetComponent<Popup>()->CloseNoSound();
    Engine::StepSeconds(0.6f);
    EXPECT_FALSE(popup);
    Engine::StepSeconds(2.0f);
    EXPECT_TRUE(CanvasChildren().empty());
}

// No close method is called here, so the backdrop has to follow from the popup's destruction
// itself, within the same frame.
TEST_F(PopupTest, PopupDestroyedByNameTakesItsBackdrop) {
    Opener("Popups/Panel")->OpenPopup(false);
    Engine::StepFrames(1);
    ::Destroy(GameObject::Find("PanelPopup(Clone)"));
    Engine::StepFrames(1);
    EXPECT_TRUE(CanvasChildren().empty());
}

TEST_F(PopupTest, OpenerClicksOnlyWhenAsked) {
    PopupOpener* opener = Opener("Popups/Panel");
    opener->OpenPopup(false);
    Engine::StepFrames(1);
    EXPECT_EQ(Clicks(), 0);
    opener->OpenPopup(true);
    EXPECT_EQ(Clicks(), 0);
    Engine::StepFrames(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(opener->openRequests, 2);
}

TEST_F(PopupTest, OpenerWithoutTemplateOnlyCountsQuietly) {
    std::vector<std::string> warnings;
    // The sink writes to a local vector by reference, so it must be removed before the test
    // returns.
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) warnings.emplace_back(line);
    });
    auto* opener = GameObject::Create("Bare", openers)->AddComponent<PopupOpener>();
    opener->popupName = "LosePopup";
    opener->OpenPopup(true);
    opener->OpenPopup(false);
    Engine::StepFrames(2);
    Log::RemoveSink(sink);

    EXPECT_EQ(opener->openRequests, 2);
    EXPECT_TRUE(CanvasChildren().empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PopupTest, OpenerFindsTheCanvasWhenItIsMadeLater) {
    ::Destroy(canvas);
    // Lets the destruction take effect, so the opener starts with no canvas to find.
    Engine::StepFrames(1);
    PopupOpener* opener = Opener("Popups/Panel");
    Engine::StepFrames(1);  // starts without a canvas
    // Made after the opener's start, so OpenPopup has to look the canvas up itself. The member is
    // reassigned because CanvasChildren would otherwise read the destroyed one.
    canvas = OverlayCanvas(PopupOpener::kCanvasName)->gameObject();
    opener->OpenPopup(false);
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string>{"PopupBackground", "PanelPopup(Clone)"}));
}

}  // namespace
