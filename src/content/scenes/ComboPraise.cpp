/*
 * Sets up the combo praise as one object with three cooperating components: the controller
 * supplies the animation names, the skeleton keeps the time of the one being played, and the word
 * component turns that time into text, size and opacity each frame. The skeleton data holds only
 * names and lengths, so the label is the visible part.
 */
#include "content/scenes/ComboPraise.h"

#include <map>
#include <memory>
#include <string>

#include "content/ui/UiKit.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ComboActionController.h"

namespace {

constexpr float kLength = 1.2f;  // seconds each praise animation runs

// Draws what the skeleton plays: the praise word, swelling in and fading out over the animation.
class ComboWord : public Component {
public:
    Ref<SkeletonAnimation> skeleton;
    Ref<Text> word;
    std::map<std::string, std::string> words;

    void LateUpdate() override {
        if (!skeleton || !word) return;
        std::shared_ptr<TrackEntry> entry = skeleton->state().GetCurrent(0);
        bool showing = entry && !entry->IsComplete() && words.count(entry->animationName);
        // Requiring a known name here also keeps the words[] lookup below from inserting an empty
        // entry.
        word->gameObject()->SetActive(showing);
        if (!showing) return;
        // Progress from 0 to 1. The size runs from 0.6 at the start through 0.8 at t = 0.1 to full
        // at 0.2; the opacity holds until 0.7 and then falls, being 0.5 at t = 0.85.
        float t = entry->trackTime / entry->duration;
        word->text = words[entry->animationName];
        float grow = t < 0.2f ? 0.6f + 2.0f * t : 1.0f;
        word->transform()->localScale = Vec3{grow, grow, 1};
        Color c = word->color;
        c.a = t > 0.7f ? (1 - t) / 0.3f : 1;
        word->color = c;
    }
};

}  // namespace

ComboActionController* MakeComboPraise(GameObject* canvas) {
    GameObject* go = ui::Rect("ComboAction", canvas, {0.5f, 0.55f}, {640, 160})->gameObject();
    auto combo = std::make_shared<SkeletonData>();
    combo->name = "combo";
    auto* player = go->AddComponent<ComboActionController>();
    // The keys are read from the new controller's fields, so the animations and the words are
    // filed under the same names that it holds.
    const std::pair<std::string, const char*> names[] = {
        {player->combo1_ActionName, "Cool!"},     {player->combo2_ActionName, "Good!"},
        {player->combo3_ActionName, "Great!"},    {player->combo4_ActionName, "Excellent!"},
        {player->combo5_ActionName, "Perfect!"},  {player->NoMoves_ActionName, "No more moves"},
    };
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    auto* view = go->AddComponent<ComboWord>();
    for (const auto& [animation, word] : names) {
        combo->AddAnimation(animation, kLength);
        view->words[animation] = word;
    }
    skeleton->skeletonData = combo;
    view->skeleton = skeleton;
    Text* word = ui::Label(go, "Word", "", 84, {0.5f, 0.5f}, {640, 160});
    word->color = Color::FromBytes(255, 236, 120);
    word->gameObject()->SetActive(false);
    view->word = word;
    return player;
}
