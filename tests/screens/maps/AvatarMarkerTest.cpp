// A player's map marker: the texts it is given, the info bubble a tap flips, one medal per place.
#include <gtest/gtest.h>

#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AvatarCharacterController.h"

namespace {

// Builds a marker by hand from bare objects and calls its methods directly, with no map scene
// around it. The checks read the sprites, the texts and the active flags of the child objects the
// marker was given. The engine is reset before and after a test, so one marker does not meet
// another's objects.
class AvatarMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        GameObject* root = GameObject::Create("Marker");
        marker = root->AddComponent<AvatarCharacterController>();
        marker->m_imgAvata = GameObject::Create("Face", root)->AddComponent<Image>();
        // Loops over the addresses of the four text fields, so each one gets a Text object of its
        // own and the texts can be told apart.
        for (auto* t : {&marker->txName, &marker->txLevel, &marker->txStar, &marker->txCoin})
            *t = GameObject::Create("Text", root)->AddComponent<Text>();
        marker->pObjInfor = GameObject::Create("Infor", root);
        // Hidden at the start, so the first ShowHide opens the bubble and the second closes it.
        marker->pObjInfor->SetActive(false);
        marker->objRankGold = GameObject::Create("Gold", root);
        marker->objRankSilver = GameObject::Create("Silver", root);
        marker->objRankCopper = GameObject::Create("Copper", root);
    }
    void TearDown() override { Engine::ResetForTests(); }
    AvatarCharacterController* marker = nullptr;
};

TEST_F(AvatarMarkerTest, ShowsWhatTheMapPassesAsItIs) {
    auto face = Sprite::Create(std::make_shared<Texture>(2, 2));
    marker->SetDataInforUser(face, "Mia", "Level 26", "61", "480");
    EXPECT_EQ(marker->m_imgAvata->sprite, face);
    EXPECT_EQ(marker->txName->text, "Mia");
    EXPECT_EQ(marker->txLevel->text, "Level 26");
    EXPECT_EQ(marker->txStar->text, "61");
    EXPECT_EQ(marker->txCoin->text, "480");
    auto other = Sprite::Create(std::make_shared<Texture>(2, 2));
    // Changing the picture alone must leave the texts as they were.
    marker->SetAvatar(other);
    EXPECT_EQ(marker->m_imgAvata->sprite, other);
    EXPECT_EQ(marker->txName->text, "Mia");
}

TEST_F(AvatarMarkerTest, TheBubbleOpensClosesAndFlips) {
    marker->OnClickBtn_ShowHide();
    EXPECT_TRUE(marker->pObjInfor->activeSelf());
    marker->OnClickBtn_ShowHide();
    EXPECT_FALSE(marker->pObjInfor->activeSelf());
    // Show is called twice to prove that it sets the state: a flip would have closed the bubble
    // again.
    marker->OnClickBtn_ShowInfor();
    marker->OnClickBtn_ShowInfor();
    EXPECT_TRUE(marker->pObjInfor->activeSelf());
    marker->OnClickBtn_HideInfor();
    EXPECT_FALSE(marker->pObjInfor->activeSelf());
}

TEST_F(AvatarMarkerTest, OneMedalForEachOfTheFirstThreePlaces) {
    struct Case {
        int place;
        bool gold, silver, copper;
    };
    // The same marker goes through the places in this order. Place 3 leaves copper on, so the 0
    // after it passes only if setRank also turns old medals off.
    for (Case c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true},
                   Case{0, false, false, false}, Case{4, false, false, false}, Case{-1, false, false, false}}) {
        marker->setRank(c.place);
        EXPECT_EQ(marker->objRankGold->activeSelf(), c.gold) << c.place;
        EXPECT_EQ(marker->objRankSilver->activeSelf(), c.silver) << c.place;
        EXPECT_EQ(marker->objRankCopper->activeSelf(), c.copper) << c.place;
    }
}

}  // namespace
