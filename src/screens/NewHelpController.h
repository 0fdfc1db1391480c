// The guided tutorial of the lesson levels. The board asks it for the next step whenever it turns
// idle while the tutorial runs and tells it when a swap starts or is undone; the booster bar shows
// the second step of the booster lessons through it; the cards' own buttons go on or end it. The
// map's copy (`bIsOnMap`) only shows the cards of the three begin boosters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Board;
class GameObject;

// One step's board guide: the cells to light up, their shift and the hand (cells are order indexes).
struct structDataHelp {
    std::vector<std::uint8_t> arrCellLight;
    std::optional<std::vector<std::uint8_t>> arrCellPosChange;
    std::optional<std::vector<std::uint8_t>> arrPosHand;
};

class NewHelpController : public Component {
public:
    static Ref<NewHelpController> instance;
    static constexpr float kSwipeSeconds = 0.5f;  // the hand's slide, from 0.1 s to this

    bool bIsHelp = false;
    bool bIsOnMap = false;
    int step = 0;  // the step shown last on this level, 0 = none

    Ref<GameObject> prefHelpTile, prefHelpTileLine;  // a cell's highlight square and its outline
    std::vector<Ref<GameObject>> listHelpTile, listHelpTileLine;
    Ref<GameObject> objShadow_BG;  // the dark shade over the board
    Ref<GameObject> objGroupHelpTile, objGroupHelpTileLine;
    Ref<GameObject> objHandGuide;    // the swiping hand (legacy animation and sprite)
    Ref<GameObject> objUIHandGuide;  // the hand that points at a button
    Ref<GameObject> prefObjHandScreen, objHandScreen;  // the tapping hand
    Ref<GameObject> UIHelpGroup;     // parent of the step cards
    Ref<GameObject> current;         // the step card shown
    Ref<Board> scriptBoard;

    structDataHelp arrLevel1_Step2, arrLevel2_Step1, arrLevel2_Step2, arrLevel3_Step1, arrLevel3_Step2, arrLevel3_Step3,
        arrLevel3_Step4, arrLevel4_Step1, arrLevel4_Step2, arrLevel5_Step1, arrLevel7_Step2, arrLevel9_Step1,
        arrLevel12_Step2, arrLevel13_Step2, arrLevel15_Step2, arrLevel16_Step1, arrLevel18_Step2, arrLevel25_Step2,
        arrLevel31_Step1, arrLevel61_Step1, arrLevel76_Step1;

    NewHelpController();

    void ShowOnGamePlay();
    void Hide();
    void HideOnSwapBack();
    void SelfDisactive();
    void progress_HelpGuide(const structDataHelp& guide);
    void ShowOnMap();

    // The guide field of a lesson step, or null.
    structDataHelp* Guide(int level, int step);
    // Copies the card template at `path` under `parent`, named `name`, and makes it `current`.
    GameObject* ShowCard(const std::string& path, const std::string& name, GameObject* parent);
    // The card of a step: "Prefabs/PlayScene/Help/Level<L>Step<S>", named "Level <L> Step <S>".
    GameObject* ShowCard(int level, int cardStep, GameObject* parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static int Level();
    void FillGuides();
    void ClearGuide();
    void ShowPointer(const std::string& path);
    void Swipe(Vec3 target);
    Routine ShowGroups(int serial);
    Routine ShowHand(std::vector<std::uint8_t> cells, int serial);

    int serial_ = 0;  // a new guide makes the routines of the previous one stop short
};
