// The win popup's template: a panel with the level on its ribbon, three stars the star animation
// lights one by one, the score and best score, the first-clear coins with the video button that
// multiplies them, and Next back to the map.
#include <memory>
#include <string>

#include "content/scenes/PlayScene_Parts.h"
#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/ParticleTriggerHandler.h"
#include "screens/Popup.h"
#include "screens/SceneTransition.h"
#include "screens/StarActionController.h"
#include "screens/UIWinPopup.h"

namespace {

// Builds the win popup once as a tree of widgets and hands the parts to UIWinPopup, which drives
// them through its fields. Helpers add the stars, the scores and the bonus row to one panel in
// that order, and siblings are drawn in the order they are added. Parts that appear only in some
// cases, such as the new-best banner, the fireworks and the flying coin, start inactive. The star
// row has its own view component, which turns the name and time of the playing animation into lit
// or empty pictures.
constexpr float kStarPop = 0.5f;  // each star of an animation lights this long after the one before

// Lights the stars the star animation has reached: star_N (and its looping shine) shows N stars,
// each popping in kStarPop after the previous one.
class WinStarsView : public Component {
public:
    // Stars() fills these fields; while skeleton is unset the view leaves the pictures alone, and
    // an unset star is skipped.
    Ref<SkeletonAnimation> skeleton;
    Ref<Image> stars[3];

    // Works everything out afresh from the current track each frame and keeps no state, so
    // restarting or switching the animation needs no reset. With no entry, or one of another name,
    // won stays 0 and all three stars show empty.
    void LateUpdate() override {
        if (!skeleton) return;
        std::shared_ptr<TrackEntry> entry = skeleton->state().GetCurrent(0);
        int won = 0;
        float t = 0;
        // The rfind call at position 0 is a prefix test, and the size check makes sure that
        // character 5, the star count, exists.
        if (entry && entry->animationName.rfind("star_", 0) == 0 && entry->animationName.size() >= 6) {
            // "star_2" gives 2. The character is taken to be a digit, so a new animation name has
            // to keep the count right after "star_".
            won = entry->animationName[5] - '0';
            // The shine follows the whole animation: every star is lit.
            t = entry->animationName.find("glass") != std::string::npos ? 99.0f : entry->trackTime;
        }
        for (int i = 0; i < 3; ++i) {
            if (!stars[i]) continue;
            // Star i starts i * 0.5 seconds into the animation. With star_2 at 0.6 seconds, the
            // first star has been lit for 0.6, the second for 0.1, and the third is beyond won and
            // stays empty.
            float since = t - i * kStarPop;
            bool lit = i < won && since >= 0;
            stars[i]->sprite = Sprites::Get(lit ? "UI/star" : "UI/star_empty");
            // A fresh star starts at 1.5 times its size and shrinks to 1 in 0.25 seconds, meeting
            // the resting size without a jump: at 0.1 the factor is 1.3.
            float grow = lit && since < 0.25f ? 1.5f - 2.0f * since : 1.0f;
            stars[i]->transform()->localScale = Vec3{grow, grow, 1};
        }
    }
};

// Grows the banner from nothing to 1.2 at 0.25 seconds, then settles it at full size by 0.4.
std::shared_ptr<AnimationClip> BannerClip() {
    auto clip = std::make_shared<AnimationClip>("Kylucmoi");
    AnimationCurve curve;
    for (auto [t, v] : {std::pair{0.0f, 0.0f}, {0.25f, 1.2f}, {0.4f, 1.0f}}) curve.AddKey(t, v);
    clip->SetCurve("", "localScale.x", curve);
    clip->SetCurve("", "localScale.y", curve);
    return clip;
}

// Returns the label it was given, so a label can be created, coloured and stored in one
// expression.
Text* Ink(Text* label) {
    label->color = Color{0.42f, 0.18f, 0.45f, 1};
    return label;
}

// The skeleton data holds only animation names and lengths. It serves as a clock for WinStarsView,
// which does the visible work with ordinary pictures.
void Stars(GameObject* panel, UIWinPopup* win) {
    GameObject* group = ui::Rect("Stars", panel, {0.5f, 1}, {500, 190}, {0, -235})->gameObject();
    auto data = std::make_shared<SkeletonData>();
    data->name = "stars";
    auto* player = group->AddComponent<StarActionController>();
    // The lengths are 0.6, 1.1 and 1.6 seconds, so the last star always has 0.6 seconds left,
    // enough for its 0.25 second pop.
    for (int n = 1; n <= 3; ++n) data->AddAnimation("star_" + std::to_string(n), 0.6f + (n - 1) * kStarPop);
    // The names are read from the controller so that the data holds the very animations it will
    // ask for. WinStarsView lights the stars for them only if they begin with "star_" and a digit.
    for (const std::string* glass : {&player->star1GlassActionName, &player->star2GlassActionName, &player->star3GlassActionName})
        data->AddAnimation(*glass, 1.2f);
    auto* skeleton = group->AddComponent<SkeletonAnimation>();
    skeleton->skeletonData = data;
    auto* view = group->AddComponent<WinStarsView>();
    view->skeleton = skeleton;
    // The middle star is raised by 30 and drawn at 160 rather than 130, which makes the row an
    // arch.
    const float lift[] = {0, 30, 0};
    for (int i = 0; i < 3; ++i) {
        float side = i == 1 ? 160.0f : 130.0f;
        RectTransform* star = ui::Rect("Star" + std::to_string(i + 1), group, {0.5f, 0.5f}, {side, side},
                                       {(i - 1) * 155.0f, lift[i]});
        view->stars[i] = ui::Picture(star->gameObject(), "UI/star_empty");
    }
    win->scriptStarAction = player;
}

void Scores(GameObject* panel, UIWinPopup* win) {
    GameObject* cur = ui::Rect("GroupCurScore", panel, {0.5f, 0.5f}, {500, 110}, {0, 30})->gameObject();
    Ink(ui::Label(cur, "Caption", "Score", 30, {0.5f, 1}, {400, 40}, {0, -20}));
    win->txCurScore2 = Ink(ui::Label(cur, "Value", "0", 60, {0.5f, 0}, {480, 70}, {0, 34}));
    win->objGroupCurScore = cur;

    GameObject* best = ui::Rect("GroupBestScore", panel, {0.5f, 0.5f}, {500, 50}, {0, -50})->gameObject();
    Ink(ui::Label(best, "Caption", "Best", 28, {0.5f, 0.5f}, {120, 44}, {-90, 0}));
    win->txBestScore = Ink(ui::Label(best, "Value", "0", 30, {0.5f, 0.5f}, {240, 44}, {60, 0}));
    win->objGroupBestScore = best;

    // The new-best banner sits where the best score was, with the fireworks behind the stars.
    GameObject* banner = ui::Rect("Kylucmoi", panel, {0.5f, 0.5f}, {440, 96}, {0, -52})->gameObject();
    ui::Picture(banner, "UI/ribbon", true)->raycastTarget = false;
    ui::Label(banner, "Caption", "New Best!", 32, {0.5f, 0.5f}, {200, 60}, {-90, 8});
    // The score is shown in two places, here and in the current score group, so both labels need
    // the value.
    win->txCurScore1 = ui::Label(banner, "Value", "0", 32, {0.5f, 0.5f}, {200, 60}, {90, 8});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "NewBest";
    controller->AddState("Idle", 0.1f);
    controller->AddState("Kylucmoi", BannerClip());
    banner->AddComponent<Animator>(controller);
    banner->SetActive(false);
    win->objKylucmoi = banner;

    GameObject* fireworks = ui::Rect("FireWork", panel, {0.5f, 1}, {700, 420}, {0, -200})->gameObject();
    // Scores() runs after Stars(), so without this move the glow would be drawn over the stars,
    // ribbon and title instead of behind them.
    fireworks->transform()->SetAsFirstSibling();
    Image* glow = ui::Picture(fireworks, "UI/glow");
    glow->color = Color{1, 0.85f, 0.3f, 0.85f};
    glow->raycastTarget = false;
    fireworks->SetActive(false);
    win->objFireWork = fireworks;
}

// The coin bonus row: a coin and the coins still to fly, and the video button with its two faces.
void Bonus(GameObject* panel, UIWinPopup* win) {
    GameObject* row = ui::Rect("Bonus", panel, {0.5f, 0.5f}, {520, 100}, {0, -150})->gameObject();
    ui::Picture(ui::Rect("Coin", row, {0, 0.5f}, {70, 70}, {60, 0})->gameObject(), "UI/coin")->raycastTarget = false;
    win->bonusText = Ink(ui::Label(row, "BonusText", "0", 44, {0, 0.5f}, {120, 70}, {150, 0}));

    // The click handler keeps a Ref rather than the bare pointer and tests it before the call.
    Ref<UIWinPopup> owner(win);
    AnimatedButton* video = ui::PushButton(row, "BtnX2Coins", "orange", {1, 0.5f}, {230, 88}, {-130, 0}, [owner] {
        if (owner) owner->OnClickBtn_WatchVideo_X2Coins();
    });
    GameObject* faces = video->gameObject();
    GameObject* ready = ui::Rect("ImgVideo", faces, {0, 0.5f}, {60, 60}, {44, 0})->gameObject();
    ui::Picture(ready, "Icons/video")->raycastTarget = false;
    // Sits exactly over the ready icon as a greyed copy, so only one of the two should be active
    // at a time.
    GameObject* offline = ui::Rect("ImgNoWifi", faces, {0, 0.5f}, {60, 60}, {44, 0})->gameObject();
    Image* off = ui::Picture(offline, "Icons/video");
    off->color = Color{0.45f, 0.45f, 0.45f, 1};
    off->raycastTarget = false;
    offline->SetActive(false);
    win->txCoinX = ui::Label(faces, "CoinX", "x1", 40, {0.5f, 0.5f}, {120, 70}, {30, 4});
    win->objImgVideo = ready;
    win->objImgNoWifi = offline;
    // This is the button object itself, so hiding it also hides both icons and the multiplier
    // label, which are its children.
    win->objBtnX2Coins = faces;
}

// One flying coin: a coin picture trailing sparkles whose particles tell the popup when they touch
// the coin bar's icon.
GameObject* CoinTemplate(GameObject* parent) {
    // Starts on the bonus row's coin.
    RectTransform* rect = ui::Rect("IconCoinBonus", parent, {0.5f, 0.5f}, {56, 56}, {-200, -170});
    // The start point is the bonus coin's place worked out from the screen centre: x is -260 + 60
    // = -200, and y is -20 for the panel plus -150 for the row, -170. Moving the panel, the row or
    // its coin means changing it here too.
    GameObject* coin = rect->gameObject();
    ui::Picture(coin, "UI/coin")->raycastTarget = false;
    auto* sparkle = coin->AddComponent<ParticleSystem>();
    sparkle->main.loop = true;
    sparkle->main.duration = 1;
    sparkle->main.startLifetime = 0.3f;
    // Sparkles have no speed of their own and live in world space, so they stay where they were
    // shed and the moving coin draws them out into a trail. At 40 a second for 0.3 seconds, about
    // 12 are alive at once.
    sparkle->main.startSpeed = 0;
    sparkle->main.startSize = 0.15f;
    sparkle->main.startColor = Color{1, 0.9f, 0.4f, 1};
    sparkle->main.simulationSpace = ParticleSystemSimulationSpace::World;
    sparkle->emission.rateOverTime = 40;
    sparkle->shape.enabled = false;
    // The trigger module has to be on for ParticleTriggerHandler to be told of particles touching
    // a collider. The collider itself is not set here.
    sparkle->trigger.enabled = true;
    sparkle->renderer.sortingLayerName = "UI";
    sparkle->renderer.sortingOrder = 50;
    coin->AddComponent<ParticleTriggerHandler>();
    // Kept inactive, so neither the picture nor the looping sparkles show until a coin is switched
    // on.
    coin->SetActive(false);
    return coin;
}

GameObject* BuildWinPopup() {
    GameObject* root = ui::Fill("WinPopup", nullptr)->gameObject();
    root->AddComponent<Popup>();
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    auto* win = root->AddComponent<UIWinPopup>();
    auto* toMap = root->AddComponent<SceneTransition>();
    toMap->scene = "2.MapScene";
    win->toMap = toMap;

    GameObject* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, {620, 800}, {0, -20})->gameObject();
    ui::Picture(panel, "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel, {0.5f, 1}, {500, 108}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    win->levelText = ui::Label(ribbon->gameObject(), "Level", "Level 1", 42, {0.5f, 0.5f}, {460, 90}, {0, 8});
    win->levelText1 = ui::Label(panel, "Complete", "Level 1", 30, {0.5f, 1}, {460, 44}, {0, -84});
    win->levelText1->gameObject()->SetActive(false);  // the ribbon already names the level
    Ink(ui::Label(panel, "Title", "Level Complete!", 36, {0.5f, 1}, {460, 50}, {0, -96}));

    Stars(panel, win);
    Scores(panel, win);
    Bonus(panel, win);

    Ref<UIWinPopup> owner(win);
    AddRateButton(panel, "win", 80, 90, 0, 0);
    // MapAutoPopup runs before OnClickBtn_Next, and one check of the Ref covers both calls.
    AnimatedButton* next = ui::PushButton(panel, "BtnNext", "green", {0.5f, 0}, {280, 100}, {0, 90}, [owner] {
        if (!owner) return;
        owner->MapAutoPopup();
        owner->OnClickBtn_Next();
    });
    win->buttonText = ui::Label(next->gameObject(), "Caption", "Next", 42, {0.5f, 0.5f}, {260, 86}, {0, 4});

    // Added to the root after the panel so the coins fly over it, and it fills the root so that
    // coin offsets count from the centre of the screen.
    GameObject* coins = ui::Fill("CoinTrans", root)->gameObject();
    win->objCoinTrans = coins;
    win->objCoin = CoinTemplate(coins);
    return root;
}

}  // namespace

void RegisterWinPopupTemplate() { Templates::Register("Popups/WinPopup", BuildWinPopup); }
