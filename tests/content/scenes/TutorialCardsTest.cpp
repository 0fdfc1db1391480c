// The tutorial's cards as authored: one for every step a lesson shows, the last of each lesson
// with Skip, and every text inside its card on every screen shape the game supports.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "content/art/GameArt.h"
#include "content/scenes/Tutorial.h"
#include "content/ui/UiKit.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/DrawnRects.h"

namespace {

// Loads the art and the cards without a game scene, so the cards are checked as registered
// templates.
class TutorialCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        GameArt::InstallLoader();
        RegisterTutorialCards();
    }
    void TearDown() override {
        Engine::ResetForTests();
        RenderSystem::Shutdown();
        // The screen size outlives the engine reset and the shape test changes it, so the default
        // is put back for the tests that follow.
        Screen::SetSize(720, 1280);
    }
};

std::string Key(int level, int step) { return std::to_string(level) + ":" + std::to_string(step); }

TEST_F(TutorialCardsTest, EveryLessonStepHasItsCardAndEachLessonEndsWithSkip) {
    // The cards the lessons show, as level:step; the map's begin-booster cards apart.
    const std::set<std::string> play = {"1:1", "1:2", "1:3", "2:1", "2:2", "2:3", "3:1", "3:2", "3:3", "3:4", "3:5",
                                        "4:1", "4:2", "4:3", "5:1", "5:2", "6:1", "7:1", "7:2", "9:1", "12:1", "12:2",
                                        "13:1", "13:2", "15:1", "15:2", "16:1", "18:1", "18:2", "25:1", "25:2", "31:1",
                                        "61:1", "76:1"};
    std::set<std::string> seen;
    std::map<int, int> last;  // level -> its last step
    for (const TutorialCard& c : TutorialCards()) {
        if (c.onMap) continue;
        seen.insert(Key(c.level, c.step));
        // A level seen for the first time starts at 0 in the map, so the maximum gives the last
        // step whatever order the cards come in. Lesson 3 with steps 1 to 5 ends with 5.
        last[c.level] = std::max(last[c.level], c.step);
    }
    // Comparing whole sets fails both for a step without a card and for a card that no lesson
    // shows.
    EXPECT_EQ(seen, play);
    for (int level : {10, 20, 23})
        EXPECT_TRUE(Templates::IsRegistered("Prefabs/PlayScene/Help/Level" + std::to_string(level) + "BeginStep1")) << level;

    for (const TutorialCard& c : TutorialCards()) {
        const std::string path = TutorialCardPath(c);
        SCOPED_TRACE(path);
        GameObject* card = Templates::Load(path);
        ASSERT_TRUE(card);
        // A map card is a lesson of its own, so it counts as the last one and needs Skip. Of the
        // lesson cards, 3:5 has the button and 3:4 must not.
        const bool lastOfLesson = c.onMap || last[c.level] == c.step;
        EXPECT_EQ(card->transform()->Find("Panel/BtnSkip") != nullptr, lastOfLesson);
        // Two steps go on by a Next button. The check of onMap keeps a map card out even if its
        // level and step give the same key.
        const bool next = Key(c.level, c.step) == "1:1" || Key(c.level, c.step) == "13:1";
        EXPECT_EQ(card->transform()->Find("Panel/BtnNext") != nullptr, next && !c.onMap);
        EXPECT_FALSE(c.title.empty());
        EXPECT_FALSE(c.text.empty());
    }
}

TEST_F(TutorialCardsTest, TextsFitTheirCardsOnEveryScreenShape) {
    struct Shape {
        int w, h;
    };
    for (const Shape s : {Shape{720, 1280}, Shape{1080, 2340}, Shape{768, 1024}, Shape{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // The reset also drops what was registered, so the art loader and the cards are set up
        // again for each shape. The size is set before the canvas is built.
        Engine::ResetForTests();
        GameArt::InstallLoader();
        RegisterTutorialCards();
        Screen::SetSize(s.w, s.h);
        GameObject* camObj = GameObject::Create("Main Camera");
        auto* camera = camObj->AddComponent<Camera>();
        camera->mainCamera = true;
        camera->orthographicSize = 8;
        GameObject* canvas = ui::CameraCanvas("CanvasUIBoard", 15, camera);
        Engine::StepFrames(1);
        for (const TutorialCard& c : TutorialCards()) {
            SCOPED_TRACE(TutorialCardPath(c));
            GameObject* card = Instantiate(Templates::Load(TutorialCardPath(c)), canvas, false);
            card->SetActive(true);
            // Layout runs in a frame, so the new card has no final rectangles to measure until one
            // has passed.
            Engine::StepFrames(1);
            GameObject* panel = card->transform()->Find("Panel")->gameObject();
            std::optional<Rect> box = drawn::ScreenRect(panel);
            ASSERT_TRUE(box);
            EXPECT_GE(box->x, 0);
            EXPECT_GE(box->y, 0);
            // Half a pixel is allowed for rounding in the scaled layout. On a 720 wide screen a
            // right edge of 720.4 passes and 720.6 fails.
            EXPECT_LE(box->x + box->width, s.w + 0.5f);
            EXPECT_LE(box->y + box->height, s.h + 0.5f);
            for (const char* name : {"Title", "Text"}) {
                Text* text = panel->transform()->Find(name)->gameObject()->GetComponent<Text>();
                ASSERT_TRUE(text);
                RectTransform* rt = text->rectTransform();
                // The preferred height is what the wrapped text needs at its current width, so a
                // text that runs to one line too many exceeds its rectangle here.
                EXPECT_LE(text->preferredHeight(), rt->rect().height + 0.5f) << name << ": " << text->text;
            }
            Destroy(card);
            // The frame lets the destroyed card go before the next one is put on the same canvas.
            Engine::StepFrames(1);
        }
    }
}

}  // namespace
