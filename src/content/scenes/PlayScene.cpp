#include "content/scenes/PlayScene.h"
#include "content/scenes/PlayScene_BoardUi.h"
#include "content/scenes/PlayScene_Parts.h"

#include <string>

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "content/art/GameArt.h"
#include "content/scenes/Tutorial.h"
#include "content/ui/UiKit.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "screens/BackgroundMusic.h"
#include "screens/BoardCameraFit.h"
#include "screens/CameraResolution.h"
#include "screens/SafeAreaCamera.h"
#include "screens/ScaleToScreenSize.h"
#include "screens/SceneTransition.h"
#include "screens/UITarget.h"
#include "screens/UITop.h"

namespace {

// The largest board (nine by nine cells) with its frame, in world units around the board's origin:
// what the camera must always show whole.
Rect LargestBoardBox() {
    const float cell = Board::NodeSize(), frame = 0.15f, lift = 0.21f;
    const float half = 4.5f * cell + frame;
    return Rect(-half, -4.5f * cell + lift - frame, 2 * half, 2 * half + 0.02f);
}

void BuildPlayScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = Vec3{0, 0, -10};
    auto* camera = camObj->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->backgroundColor = Color{0.35f, 0.55f, 0.9f, 1};
    // The notch first: the measured size reads the usable screen it records.
    camObj->AddComponent<SafeAreaCamera>();
    auto* resolution = camObj->AddComponent<CameraResolution>();

    MakeBackgroundMusic("music_play");

    GameObject* top = ui::FittedCanvas("CanvasUITop", 10, camera);
    PlayTopBar bar = BuildPlayTopBar(top);
    GameObject* popupCanvas = ui::FittedCanvas("CanvasUIPopup", 20, camera);
    resolution->pCanvas_UITop_Scaler = top->GetComponent<CanvasScaler>();
    resolution->pCanvas_UIPopup_Scaler = popupCanvas->GetComponent<CanvasScaler>();

    GameObject* boardObj = GameObject::Create("Board");
    auto* board = boardObj->AddComponent<Board>();
    board->UITop = bar.top;
    board->UITarget = bar.target;
    board->target1 = bar.slots[0];
    board->target2 = bar.slots[1];
    board->target3 = bar.slots[2];
    board->target4 = bar.slots[3];
    BuildPlayPopups(board, boardObj, popupCanvas);
    GameObject* boardCanvas = ui::FittedCanvas("CanvasUIBoard", 15, camera);

    // Made after the canvases, so it starts once their scalers know phone from tablet, and before
    // the background, which fills the view it settles.
    auto* fit = GameObject::Create("CameraFit")->AddComponent<BoardCameraFit>();
    fit->topScaler = top->GetComponent<CanvasScaler>();
    fit->topUnits = kTopBarHeight;
    fit->bottomScaler = boardCanvas->GetComponent<CanvasScaler>();
    fit->bottomUnits = kBottomRowHeight;
    fit->boardBox = LargestBoardBox();

    GameObject* back = GameObject::Create("BackGround");
    back->transform()->localPosition = Vec3{0, 0, 20};
    auto* backSprite = back->AddComponent<SpriteRenderer>();
    backSprite->sprite = Sprites::Get("Backgrounds/play_0");
    backSprite->sortingLayerName = "Background";
    auto* stretch = back->AddComponent<ScaleToScreenSize>();
    for (int i = 0; i < 5; ++i) stretch->bgNames.push_back("Backgrounds/play_" + std::to_string(i));
    stretch->bg.resize(stretch->bgNames.size());
    fit->background = back;

    BuildPlayBoardUi(board, boardCanvas, popupCanvas, back);
    BuildPlayTutorial(boardObj, boardCanvas);
    bar.top->UpdateMoveUI(0);
}

}  // namespace

bool OpenLevelInPlayScene(int level) {
    if (!Configure::instance) GameObject::Create("Configure")->AddComponent<Configure>();
    if (!LevelLoader::instance) GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    // Used at once below, so a new LevelLoader must have set its instance by the time AddComponent
    // returns.
    LevelLoader* loader = LevelLoader::instance.get();
    int previous = loader->level;
    // LoadLevel is given only the debug flag, so the number has to be in the loader before the
    // call. The old one is kept for the way back.
    loader->level = level;
    // 9999 is the hand-made debug level with every floor, obstacle and special piece.
    bool debug = level == 9999;
    // The range is tested first, so 0 or MAX_LEVEL + 1 never reaches LoadLevel, while 9999 skips
    // the range test. If the loader held 5, a refused level leaves it at 5 again and no scene
    // change is asked for.
    if ((!debug && (level < 1 || level > Configure::MAX_LEVEL)) || !loader->LoadLevel(debug)) {
        loader->level = previous;
        return false;
    }
    // The play scene's own entry: guide card under the fade, then the board's target popup.
    Transition::LoadLevel(kPlaySceneName, 1.0f, Color{0, 0, 0, 1});
    return true;
}

void RegisterPlayScene() {
    GameArt::InstallLoader();
    RegisterPlaySceneTemplates();
    RegisterTutorialCards();
    SceneManager::Register(kPlaySceneName, BuildPlayScene);
}
