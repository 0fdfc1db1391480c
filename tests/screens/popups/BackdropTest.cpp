// Dimmed backdrops laid over the whole screen must dim all of it, not a square in its middle (a flat
// colour drawn with a picture's kept proportions shrinks to the screen's width).
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "screens/popups/PopupSceneFixture.h"

namespace {

float Brightness(Color c) { return c.r + c.g + c.b; }

class BackdropTest : public PopupSceneTest {};

TEST_F(BackdropTest, ShadesDimTheScreensEdgesAsMuchAsItsMiddle) {
    const std::string popup = Open(Where::Lose, 40);
    ASSERT_FALSE(popup.empty());
    ASSERT_TRUE(RenderSystem::Init({720, 1280, true}));
    Engine::StepFrames(2);

    // Points off the popup's panel: near the top and bottom edges, and beside the panel.
    struct Point { int x, y; };
    const Point points[] = {{30, 60}, {690, 1240}, {20, 640}};
    Color before[3];
    for (int i = 0; i < 3; ++i) before[i] = RenderSystem::frame().GetPixel(points[i].x, points[i].y);

    // Skip asks for its reason on a shade over the popup.
    std::optional<Vec2> skip = drawn::Centre(GameObject::Find(popup + "/Panel/BtnSkip"));
    ASSERT_TRUE(skip);
    drawn::Press(*skip);
    Engine::StepSeconds(0.5f);
    GameObject* notice = GameObject::Find(popup + "/MenuAskSkip");
    ASSERT_TRUE(notice && notice->activeInHierarchy()) << "the question opens";
    for (int i = 0; i < 3; ++i) {
        Color after = RenderSystem::frame().GetPixel(points[i].x, points[i].y);
        EXPECT_LT(Brightness(after), Brightness(before[i]) * 0.7f) << "point " << points[i].x << "," << points[i].y;
    }

    // The hint panel's shade in the play screen, the same way.
    ASSERT_TRUE(Board::Instance && Board::Instance->objHintGroup);
    GameObject* hints = Board::Instance->objHintGroup.get();
    notice->SetActive(false);
    GameObject::Find(popup)->SetActive(false);
    Engine::StepFrames(2);
    for (int i = 0; i < 3; ++i) before[i] = RenderSystem::frame().GetPixel(points[i].x, points[i].y);
    hints->SetActive(true);
    Engine::StepFrames(2);
    for (int i = 0; i < 3; ++i) {
        Color after = RenderSystem::frame().GetPixel(points[i].x, points[i].y);
        EXPECT_LT(Brightness(after), Brightness(before[i]) * 0.7f) << "hint shade at " << points[i].x << "," << points[i].y;
    }
}

}  // namespace
