// The profile popup and the avatar picker, pressed and typed into as the player does: the name
// rules, the Facebook lock, the avatar choice and what is saved and sent.
#include <gtest/gtest.h>

#include "content/art/AvatarArt.h"
#include "content/art/GameArt.h"
#include "content/scenes/IdentityFixture.h"
#include "content/scenes/IdentityScreens.h"
#include "data/PlayerUserInfor.h"
#include "online/MyInforController.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "screens/AnimatedButton.h"
#include "screens/PopupOpener.h"
#include "support/ScreenTaps.h"
#include "content/ui/UiKit.h"

namespace {

using screentest::Label;

constexpr const char* kProfile = "CanvasUIPopup/MyInfor(Clone)";
constexpr const char* kPicker = "CanvasUIPopup/ChangeAvataMenu(Clone)";

// Runs the popups in a small scene of its own, with just a camera and the popup canvas. There is
// no map in it, and the test of the change-avatar button without a map depends on that.
class ProfileScreenTest : public IdentityFixture {
protected:
    void SetUp() override {
        IdentityFixture::SetUp();
        // The sprites go in before SET_AvatarFor_Me, so the player's picture can be taken from
        // them. The tests expect avatar 12 at the start.
        hub->arrSpriteAvatarOffline = AvatarArt::AvatarSprites();
        hub->SET_AvatarFor_Me();
        // The numbers differ from one another, so a label bound to the wrong field shows a wrong
        // value instead of passing by chance.
        me->iIndex_Id = 70;
        me->strName = "Mia";
        me->iLevelActive = 25;
        me->iStar = 61;
        me->iCoin = 480;
        me->rowBreaker = 3;
        me->beginRainbow = 2;
        SceneManager::Register("ProfileScene", [] {
            GameObject* cam = GameObject::Create("Main Camera");
            auto* camera = cam->AddComponent<Camera>();
            camera->mainCamera = true;
            camera->orthographicSize = 6.4f;
            ui::CameraCanvas(PopupOpener::kCanvasName, 20, camera);
        });
        SceneManager::LoadScene("ProfileScene");
        Engine::StepFrames(2);
    }
    // Makes a new opener for each call and waits for the popup to appear. Calls can be stacked:
    // the avatar tests open the picker while the profile stays open beneath it.
    void Open(const char* templatePath) {
        GameObject* go = GameObject::Create("Opener");
        auto* opener = go->AddComponent<PopupOpener>();
        opener->popupPrefab = Templates::Load(templatePath);
        opener->OpenPopup(false);
        Engine::StepSeconds(0.6f);
    }
    // Presses the name field, types, and ends the edit with a press outside it.
    void Type(const std::string& text) {
        // A failed ASSERT in a helper leaves the helper but not the test that called it, so the
        // checks after Type still run and report.
        ASSERT_TRUE(Press(std::string(kProfile) + "/Panel/InputName"));
        auto* field = GameObject::Find(std::string(kProfile) + "/Panel/InputName")->GetComponent<InputField>();
        ASSERT_TRUE(field->isFocused());
        // The old name is cleared without raising the field's change event, so the injected text
        // stands alone and is the one edit the popup hears of. With an empty text the field simply
        // stays empty.
        field->SetTextWithoutNotify("");
        Input::InjectText(text);
        Engine::StepFrames(2);
        Press(std::string(kProfile) + "/Panel/Ribbon");  // a press elsewhere ends the edit
    }
    // The path may lead to a button or to an input field. A missing object, or one that is
    // neither, also counts as not interactable.
    bool Interactable(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        if (auto* b = go ? go->GetComponent<AnimatedButton>() : nullptr) return b->interactable;
        if (auto* f = go ? go->GetComponent<InputField>() : nullptr) return f->interactable;
        return false;
    }
    // Reads the save with a separate record, so the result comes from disk and me stays as it is.
    std::string SavedName() {
        PlayerUserInfor reread;
        EXPECT_TRUE(reread.new_readUserData(false));
        return reread.strName;
    }
};

TEST_F(ProfileScreenTest, ShowsTheRecordWithTheCurrentLevelOneAboveTheClearedOnes) {
    Open(kMyInforTemplate);
    std::string p = std::string(kProfile) + "/Panel/";
    EXPECT_EQ(Label(p + "ID"), "ID : 70");
    EXPECT_EQ(Label(p + "Level/Value"), "26");
    EXPECT_EQ(Label(p + "Stars/Value"), "61");
    EXPECT_EQ(Label(p + "Coins/Value"), "480");
    // The counts are numbered from 0 in the order single, row, column, rainbow, oven, five moves,
    // begin rainbow, begin bomb. Booster1 is therefore rowBreaker with 3 and Booster6 is
    // beginRainbow with 2.
    EXPECT_EQ(Label(p + "Boosters/Booster1/Count"), "3");
    EXPECT_EQ(Label(p + "Boosters/Booster6/Count"), "2");
    EXPECT_EQ(Label(p + "InputName/Text"), "Mia");
    EXPECT_EQ(Label(p + "BtnFacebook/Caption"), "Login");
    EXPECT_TRUE(Interactable(p + "InputName"));
    EXPECT_TRUE(Interactable(p + "BtnChangeAvatar"));
    EXPECT_EQ(GameObject::Find(p + "Avatar/Picture")->GetComponent<Image>()->sprite, hub->AvatarSprite(12));
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The kept text is what must end up in the record, in the field and on disk.
struct NameCase {
    const char* name;
    std::string typed;
    std::string kept;
};

class ProfileNames : public ProfileScreenTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProfileNames, AreTrimmedCutAndSavedAtOnce) {
    Open(kMyInforTemplate);
    Type(GetParam().typed);
    EXPECT_EQ(me->strName, GetParam().kept);
    EXPECT_EQ(Label(std::string(kProfile) + "/Panel/InputName/Text"), GetParam().kept);
    // The raised flag marks a change that still has to be sent. Saving happens at the end of the
    // edit, sending when the profile closes.
    EXPECT_TRUE(client->isUpdateUserInfor);
    EXPECT_EQ(SavedName(), GetParam().kept);  // on disk before the profile closes
}

// The limit is 30 letters after trimming. LettersNotBytes types 29 + 2 = 31 letters, where the
// last two take two bytes each. The cut leaves 30 letters in 31 bytes, while a cut at 30 bytes
// would split a letter.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileNames,
    ::testing::Values(NameCase{"Plain", "Sam", "Sam"}, NameCase{"SpacesAround", "  Sam Lee  ", "Sam Lee"},
                      NameCase{"ThirtyOneCut", std::string(31, 'a'), std::string(30, 'a')},
                      NameCase{"ThirtyKept", std::string(30, 'b'), std::string(30, 'b')},
                      NameCase{"OnlySpacesGiveAnEmptyName", "    ", ""},
                      NameCase{"LettersNotBytes", std::string(29, 'c') + "\xC3\xA9\xC3\xA9", std::string(29, 'c') + "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a name of spaces, which is trimmed to an empty name and stored, leaving the field with
// nothing in it counts as no edit.
TEST_F(ProfileScreenTest, AnEmptyInputLeavesTheRecordAlone) {
    Open(kMyInforTemplate);
    Type("");
    EXPECT_EQ(me->strName, "Mia");
    EXPECT_FALSE(client->isUpdateUserInfor);
}

TEST_F(ProfileScreenTest, AFacebookLinkedPlayerCanNotRenameOrPickAndSeesLogout) {
    // While this flag is up the setter treats the id as read from the save, so the link is set up
    // without being reported to the server. It goes down again so that later changes are handled
    // normally.
    me->bReadingDataFromFile = true;
    me->strId_Fb("100000000000001");
    me->bReadingDataFromFile = false;
    Open(kMyInforTemplate);
    std::string p = std::string(kProfile) + "/Panel/";
    EXPECT_EQ(Label(p + "BtnFacebook/Caption"), "Logout");
    EXPECT_FALSE(Interactable(p + "InputName"));
    EXPECT_FALSE(Interactable(p + "BtnChangeAvatar"));
    Press(p + "InputName");
    EXPECT_FALSE(GameObject::Find(p + "InputName")->GetComponent<InputField>()->isFocused());
}

TEST_F(ProfileScreenTest, ClosingSavesAndSendsNameAndAvatarOnlyWhenSomethingChanged) {
    Open(kMyInforTemplate);
    ASSERT_TRUE(Press(std::string(kProfile) + "/Panel/BtnClose"));
    SettleHttp();
    EXPECT_TRUE(server.RequestsTo("UpdateUserInfor.php").empty());
    // Both copies have the same path, so Find could return the closing one if the profile were
    // opened again too soon.
    Engine::StepSeconds(1.0f);  // the first copy has gone
    ASSERT_FALSE(GameObject::Find(kProfile));
    Open(kMyInforTemplate);
    Type("Sam");
    ASSERT_TRUE(Press(std::string(kProfile) + "/Panel/BtnClose"));
    SettleHttp();
    auto sent = server.RequestsTo("UpdateUserInfor.php");
    // One close sends one request, and it carries the name and the avatar number together,
    // although just the name has changed. 12 is the untouched avatar.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("name"), "Sam");
    EXPECT_EQ(sent[0].Field("index_icon"), "12");
    EXPECT_FALSE(client->isUpdateUserInfor);
}

TEST_F(ProfileScreenTest, WithoutAMapTheChangeAvatarButtonDoesNothing) {
    Open(kMyInforTemplate);
    ASSERT_TRUE(Press(std::string(kProfile) + "/Panel/BtnChangeAvatar"));
    Engine::StepSeconds(0.6f);
    EXPECT_FALSE(GameObject::Find(kPicker));
}

// The flag depends on where the picks end, compared with avatar 12 at the start: 5 then 12 comes
// back to the old number and needs no update, while 20 pressed twice ends on a new one.
struct PickCase {
    const char* name;
    std::vector<int> picks;  // avatar numbers, pressed in order
    bool flag;
};

class AvatarPicks : public ProfileScreenTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(AvatarPicks, RaiseTheUpdateFlagOnlyForANewNumber) {
    Open(kMyInforTemplate);
    Open(kChangeAvatarTemplate);
    auto tickShown = [](int number) {
        GameObject* tick = GameObject::Find(std::string(kPicker) + "/Panel/Content/Avatar" + std::to_string(number) + "/Tick");
        return tick && tick->activeSelf();
    };
    EXPECT_TRUE(tickShown(12));
    int changes = 0;
    // Counts the change events. A press on the avatar already chosen raises one too, so {20, 20}
    // gives 2. The handler holds a reference to the local counter, which is why it is unsubscribed
    // before the test ends.
    EventToken t = ClientGameController::OnChangeAvatar.Subscribe([&] { ++changes; });
    for (int n : GetParam().picks) {
        ASSERT_TRUE(Press(std::string(kPicker) + "/Panel/Content/Avatar" + std::to_string(n)));
        EXPECT_EQ(me->iIndex_Icon, n);
        EXPECT_EQ(me->spriteAvata, hub->AvatarSprite(n));
        // Checks all twenty ticks after a pick, so the old tick has to go out as the new one comes
        // on.
        for (int k = 1; k <= 20; ++k) EXPECT_EQ(tickShown(k), k == n) << k;
        // The open profile shows the new face at once.
        EXPECT_EQ(GameObject::Find(std::string(kProfile) + "/Panel/Avatar/Picture")->GetComponent<Image>()->sprite,
                  hub->AvatarSprite(n));
    }
    ClientGameController::OnChangeAvatar.Unsubscribe(t);
    EXPECT_EQ(changes, static_cast<int>(GetParam().picks.size()));
    ASSERT_TRUE(Press(std::string(kPicker) + "/Panel/BtnClose"));
    // Read after the picker has closed, when the final choice is known. The avatar itself was
    // saved earlier, at the pick.
    EXPECT_EQ(client->isUpdateUserInfor, GetParam().flag);
    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    EXPECT_EQ(reread.iIndex_Icon, GetParam().picks.back());  // saved at the pick
}

INSTANTIATE_TEST_SUITE_P(Cases, AvatarPicks,
                         ::testing::Values(PickCase{"FiveThenBackToTwelve", {5, 12}, false},
                                           PickCase{"Five", {5}, true}, PickCase{"TwentyTwice", {20, 20}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AvatarArtTest, TwentyDistinctFaces) {
    GameArt::InstallLoader();
    std::vector<std::shared_ptr<Sprite>> faces = AvatarArt::AvatarSprites();
    ASSERT_EQ(faces.size(), 20u);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        ASSERT_TRUE(faces[i]);
        EXPECT_EQ(faces[i]->texture->width(), AvatarArt::kSize);
        // Compares the pixels and not the pointers, so two sprites with the same drawing fail.
        // With j below i each pair is compared once, 190 pairs for 20 faces.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(faces[i]->texture->ToRGBA(), faces[j]->texture->ToRGBA()) << i << " " << j;
    }
}

}  // namespace
