// The title screen's Facebook corner and the popups the game-server client opens on it, pressed
// where the player sees them.
#include <gtest/gtest.h>

#include "content/scenes/IdentityFixture.h"
#include "data/PlayerUserInfor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ScreenTaps.h"

namespace {

TEST_F(IdentityFixture, TitleLoginLinksTheAccountAndShowsNameAndPictureThenLogsOut) {
    MakeFacebook();
    ShowHome();
    Settle();
    EXPECT_TRUE(Shown("Canvas/BtnFbLogin"));
    EXPECT_FALSE(Shown("Canvas/UserInfor"));

    ASSERT_TRUE(Press("Canvas/BtnFbLogin"));
    Press("Canvas/BtnFbLogin");  // a second press while the first login runs
    Settle();
    EXPECT_FALSE(Shown("Canvas/BtnFbLogin"));
    ASSERT_TRUE(Shown("Canvas/UserInfor"));
    EXPECT_EQ(screentest::Label("Canvas/UserInfor/Name"), "Sam Player");
    auto* avatar = GameObject::Find("Canvas/UserInfor/Avatar")->GetComponent<Image>();
    EXPECT_EQ(avatar->sprite, fb->spriteFbAvatar);
    EXPECT_TRUE(me->bIsLoginFacebook);
    // The link reached the server once, with the stand-in's identity.
    auto sent = server.RequestsTo("UpdateFacebookInfor.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("id_fb"), Script().id);

    ASSERT_TRUE(Press("Canvas/UserInfor/BtnFbLogout"));
    Settle();
    EXPECT_TRUE(Shown("Canvas/BtnFbLogin"));
    EXPECT_FALSE(Shown("Canvas/UserInfor"));
    EXPECT_FALSE(me->bIsLoginFacebook);
    EXPECT_EQ(server.RequestsTo("UpdateFacebookInfor.php").back().Field("id_fb"), "1111111111");
}

TEST_F(IdentityFixture, AFreshTitleControllerTakesOverAfterAMapVisit) {
    SceneManager::Register("2.MapScene_World1", [] {});
    ShowHome();
    HomeScene* first = HomeScene::Instance.get();
    ASSERT_TRUE(first);
    SceneManager::LoadScene("2.MapScene_World1");
    Engine::StepFrames(2);
    EXPECT_FALSE(HomeScene::Instance);
    ShowHome();
    ASSERT_TRUE(HomeScene::Instance);
    EXPECT_EQ(HomeScene::Instance->TapCount(), 0);
}

}  // namespace
