// The guided tutorial of the first levels. The board tells it when a swap starts, is undone and
// when the board is idle again, and the booster bar shows the second step of the booster lessons
// through it; the lessons themselves come with the tutorial subsystem, so for now the calls are
// recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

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

    bool bIsHelp = false;
    int step = 0;
    Ref<GameObject> UIHelpGroup;  // parent of the step cards
    Ref<GameObject> current;      // the step card shown
    // The second steps of the booster lessons.
    structDataHelp arrLevel7_Step2{{30}, std::nullopt, std::vector<std::uint8_t>{30}};
    structDataHelp arrLevel12_Step2{{54, 55, 56, 57, 58, 59, 60, 61, 62}, std::nullopt, std::vector<std::uint8_t>{58, 59}};
    structDataHelp arrLevel15_Step2{{1, 8, 15, 22, 29, 36, 43, 50}, std::nullopt, std::vector<std::uint8_t>{29, 36}};
    structDataHelp arrLevel18_Step2{{40}, std::nullopt, std::vector<std::uint8_t>{40}};
    structDataHelp arrLevel25_Step2{{3, 66}, std::nullopt, std::vector<std::uint8_t>{3, 66}};

    int hideCalls = 0, hideOnSwapBackCalls = 0, showOnGamePlayCalls = 0, selfDisactiveCalls = 0;
    std::vector<const structDataHelp*> guidesShown;  // progress_HelpGuide, in order

    void Hide() { ++hideCalls; }
    void HideOnSwapBack() { ++hideOnSwapBackCalls; }
    void ShowOnGamePlay() { ++showOnGamePlayCalls; }
    void SelfDisactive() {
        ++selfDisactiveCalls;
        bIsHelp = false;
    }
    void progress_HelpGuide(const structDataHelp& guide) { guidesShown.push_back(&guide); }

    void Awake() override;
    void OnDestroy() override;
};
