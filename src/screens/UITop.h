// The play screen's top bar: the level number, the score counting up, the moves left and the star
// bar with its three markers. It reads the level's moves and star scores when it starts and then
// shows what the board pushes; the board keeps the real numbers. Every widget may be missing (the
// board's tests build bars without them): a missing one is left out.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Image;
class ParticleSystem;
class Slider;
class Text;

class UITop : public Component {
public:
    Ref<Text> levelText, scoreText, movesText;
    Ref<Image> progess;  // the star bar's fill 0..1
    Ref<Image> progressStar1, progressStar2, progressStar3;
    Ref<Slider> pSlide1, pSlide2, pSlide3;  // place the markers along the bar

    int moves = 0;  // the moves shown

    Ref<ParticleSystem> GetStar1, GetStar2, GetStar3;

    // What the board last pushed, for its tests.
    int shownMoves = -1;     // last UpdateMoveUI
    int shownScore = 0;      // last UpdateScoreAmount
    int shownProgress = 0;   // last UpdateProgressBar
    int decreaseCalls = 0;   // DecreaseMoves calls
    int increaseCalls = 0;   // InsCrease calls

    void UpdateScoreAmount(int score);
    void UpdateProgressBar(int score);
    void DecreaseMoves(bool effect);
    void InsCrease(bool effect);
    void Add5Moves(int iNum);
    void UpdateMoveUI(int iMove);
    void UpdateMoveAmount(int target, int start);

    // "7" with 4 places is "0007"; a longer number is left as it is.
    static std::string LevelConvertString(int level, int numOfVar);

    Routine Star2Gold(Ref<Image> marker);
    Routine StartUpdateScore(int target);
    Routine StartUpdateMove(int target, int start);
    Routine StartUpdateProgress();

    bool greeted(int star) const { return star == 1 ? greeting1 : star == 2 ? greeting2 : star == 3 && greeting3; }

    void Start() override;

private:
    void ShowMoves(int value);
    void RingBurst();
    void PunchMoves();

    float progress = 0;
    int star1 = 0, star2 = 0, star3 = 0;
    bool greeting1 = false, greeting2 = false, greeting3 = false;
    float duration = 0.5f;
    int start = 0;
};
