/*
 * Keeps the top bar's labels and star bar in step with the numbers pushed to it. Score, bar and
 * some move changes run as half-second coroutines that redraw every frame and write the exact
 * target at the end; the other move changes show at once. Start has to copy the star scores first,
 * because the bar's fill and the marker positions are both fractions of the third star's score.
 */
#include "screens/UITop.h"

#include <algorithm>

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/particles/EffectPool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/UITarget.h"
#include "screens/descreamove.h"

namespace {

constexpr const char* kScorePunch = "UITop.scorePunch";
constexpr float kGoldDelay = 0.5f;

// A punch springs back to the scale it started from, so one started over a running one would
// leave the label swollen: the running one is cut back to the label's rest scale first.
void PunchLabel(GameObject* label, Vec3 amount, float seconds, const char* name) {
    if (Tween::CountByName(label, name) > 0) {
        Tween::StopByName(label, name);
        label->transform()->localScale = Vec3::one();
    }
    Tween::PunchScale(label, amount, seconds, TweenOptions().WithName(name));
}

// The fraction is cut off, so going from 10 to 15 at t = 0.5 gives 12.5 and shows 12. The clamp
// keeps a late frame from overshooting the target.
int Lerped(int from, int to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t);
}

void Show(Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

void SetSlider(Slider* slider, float value) {
    if (slider) slider->SetValue(value);
}

int PlusMoves() {
    Configure* reg = Configure::instance.get();
    return reg ? reg->plusMoves : 0;
}

}  // namespace

std::string UITop::LevelConvertString(int level, int numOfVar) {
    std::string text = std::to_string(level);
    // Level 42 with 4 places gets two zeros in front. The size test comes first because the
    // unsigned subtraction would wrap for a longer number.
    if (static_cast<int>(text.size()) < numOfVar) text.insert(0, static_cast<size_t>(numOfVar) - text.size(), '0');
    return text;
}

void UITop::Start() {
    const LevelLoader* level = LevelLoader::instance.get();
    if (levelText) levelText->text = LevelConvertString(level ? level->level : 0, 4);
    if (scoreText) scoreText->text = "0";
    if (level) {
        moves = level->moves;
        star1 = level->score1Star;
        star2 = level->score2Star;
        star3 = level->score3Star;
    }
    ShowMoves(moves);
    if (progess) progess->SetFillAmount(0);
    // The bar is full at the third star's score, so that marker sits at the very end.
    SetSlider(pSlide3.get(), 1);
    // A loaded level always has 0 < star1 <= star2 <= star3; a bar without a level keeps its markers.
    if (star3 > 0) {
        // With star scores 300, 600 and 1200 the first two markers land at 0.25 and 0.5.
        SetSlider(pSlide1.get(), static_cast<float>(star1) / static_cast<float>(star3));
        SetSlider(pSlide2.get(), static_cast<float>(star2) / static_cast<float>(star3));
    }
}

void UITop::ShowMoves(int value) { Show(movesText.get(), value); }

void UITop::RingBurst() {
    if (movesText) EffectPool::Spawn(Configure::RingExplosion(), movesText->transform()->position(), gameObject());
}

void UITop::PunchMoves() {
    if (!movesText) return;
    // A label with its own punch component animates itself; the tween is the fallback.
    if (auto* punch = movesText->GetComponent<descreamove>()) punch->punch();
    else PunchLabel(movesText->gameObject(), Vec3{1.05f, 1.05f, 0}, 1.0f, "UITop.movesPunch");
}

void UITop::UpdateScoreAmount(int score) {
    shownScore = score;
    StartCoroutine(StartUpdateScore(score));
}

Routine UITop::StartUpdateScore(int target) {
    float elapsed = 0;
    while (elapsed < duration) {
        Show(scoreText.get(), Lerped(start, target, elapsed / duration));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    // The next count begins from this score, so it moves only once the count has finished.
    start = target;
    Show(scoreText.get(), target);
}

void UITop::UpdateProgressBar(int score) {
    shownProgress = score;
    // Every star the score has reached lights, a star jumped over in one call included, so the bar
    // ends with the stars the win popup gives; the score label is punched once per call.
    struct Mark {
        int threshold;
        bool* greeting;
        Ref<Image> marker;
        ParticleSystem* burst;
    };
    const Mark marks[] = {{star1, &greeting1, progressStar1, GetStar1.get()},
                          {star2, &greeting2, progressStar2, GetStar2.get()},
                          {star3, &greeting3, progressStar3, GetStar3.get()}};
    bool greeted = false;
    for (const Mark& m : marks) {
        // The greeting flag lights a marker once, however often later scores pass its threshold.
        if (score < m.threshold || *m.greeting) continue;
        *m.greeting = true;
        greeted = true;
        StartCoroutine(Star2Gold(m.marker));
        if (m.burst) m.burst->Play(true);
    }
    if (greeted && scoreText) PunchLabel(scoreText->gameObject(), Vec3{0.5f, 0.5f, 0}, 2.0f, kScorePunch);
    // A bar without star scores stays at 0 instead of dividing by zero.
    progress = star3 > 0 ? static_cast<float>(score) / static_cast<float>(star3) : 0.0f;
    StartCoroutine(StartUpdateProgress());
}

Routine UITop::Star2Gold(Ref<Image> marker) {
    co_await WaitForSeconds{kGoldDelay};
    if (!marker) co_return;
    // If the gold sprite does not load, the marker keeps the one it has.
    if (auto gold = TemplateSprite(Configure::ProgressGoldStar())) marker->sprite = gold;
}

Routine UITop::StartUpdateProgress() {
    if (!progess) co_return;
    // Starting from the fill now on screen lets a new score continue smoothly from a bar still
    // moving. The target is copied too, so a later push does not bend this run.
    float from = progess->fillAmount(), to = progress;
    float elapsed = 0;
    while (elapsed < duration) {
        if (progess) progess->SetFillAmount(from + (to - from) * (elapsed / duration));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    if (progess) progess->SetFillAmount(to);
}

void UITop::DecreaseMoves(bool effect) {
    ++decreaseCalls;
    if (effect) RingBurst();
    // The call is counted and the ring plays even at 0 moves, but the number never drops below
    // zero here.
    if (moves <= 0) return;
    --moves;
    ShowMoves(moves);
    // The ring burst takes the place of the punch, and reaching 0 gives no punch.
    if (moves > 0 && !effect) PunchMoves();
}

void UITop::InsCrease(bool effect) {
    ++increaseCalls;
    if (effect) RingBurst();
    // The moves field itself rises only when the count-up ends; until then just the label changes.
    StartCoroutine(StartUpdateMove(moves + PlusMoves(), moves));
    PunchMoves();
}

void UITop::UpdateMoveAmount(int target, int start) { StartCoroutine(StartUpdateMove(target, start)); }

Routine UITop::StartUpdateMove(int target, int from) {
    float elapsed = 0;
    while (elapsed < duration) {
        ShowMoves(Lerped(from, target, elapsed / duration));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    // Adding the difference keeps changes made during the count. Going from 10 to 15 while one
    // move is spent leaves 9 + 5 = 14, where assigning the target would give 15 and lose the spent
    // move.
    moves += target - from;
    ShowMoves(moves);
}

void UITop::Add5Moves(int iNum) {
    RingBurst();
    moves += iNum;
    ShowMoves(moves);
}

// Overwrites the count with the pushed value, without animation.
void UITop::UpdateMoveUI(int iMove) {
    shownMoves = iMove;
    moves = iMove;
    ShowMoves(moves);
}
