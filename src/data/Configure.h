// The registry of what is fixed or tuned rather than earned: resource paths, the authored tuning
// values (read from resources/Configure.json when the registry wakes), the rate and ad settings that
// remote configuration may override, file and field names, and the run-time hand-overs between
// screens. One instance for the whole run; it also flushes the preference store on pause and quit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Fields get their values in layers: the initialisers here, then the tuning file during Awake,
// then direct writes from other code, since everything is public and no setter stands in between.
// Only members listed in ApplyTuning's tables, plus rewards, can be tuned; save file names, server
// field names and hand-overs keep their initialisers until code changes them. The level constants,
// old save keys and resource paths are static and need no instance, whereas the tuned fields do.
class Configure : public Component {
public:
    // Awake passes this to SingletonGuard together with the waking object, so code that goes
    // through it depends on the registry having woken first.
    static Ref<Configure> instance;

    // Level space.
    static constexpr int MAX_LEVEL = 4000;
    // The eight names differ only in the final digit, 1 to 8. Being inline, each is a single
    // string object shared by the whole program, however many files include this header.
    static inline const std::string WORLD_1 = "2.MapScene_World1";
    static inline const std::string WORLD_2 = "2.MapScene_World2";
    static inline const std::string WORLD_3 = "2.MapScene_World3";
    static inline const std::string WORLD_4 = "2.MapScene_World4";
    static inline const std::string WORLD_5 = "2.MapScene_World5";
    static inline const std::string WORLD_6 = "2.MapScene_World6";
    static inline const std::string WORLD_7 = "2.MapScene_World7";
    static inline const std::string WORLD_8 = "2.MapScene_World8";

    // Keys of the oldest save generation (a JSON dictionary in the preference store).
    static inline const std::string KEY_COOKIE_DATA = "GAME_DATA_SAVE";
    // From here to level_star, each constant's text equals its own name. The texts are looked up
    // in saves that players already have, so an identifier may be renamed but its text may not: a
    // changed text would no longer match the stored member.
    static inline const std::string single_breaker = "single_breaker";
    static inline const std::string row_breaker = "row_breaker";
    static inline const std::string column_breaker = "column_breaker";
    static inline const std::string rainbow_breaker = "rainbow_breaker";
    static inline const std::string oven_breaker = "oven_breaker";
    static inline const std::string begin_five_moves = "begin_five_moves";
    static inline const std::string begin_rainbow = "begin_rainbow";
    static inline const std::string begin_bomb_breaker = "begin_bomb_breaker";
    // These three belong to the level records of the same dictionary, while the eight above name
    // boosters.
    static inline const std::string level_statistics = "level_statistics";
    static inline const std::string level_number = "level_number";
    static inline const std::string level_star = "level_star";

    // Version and diagnostics (authored).
    std::string strAppVersion_AND;  // "<version name>-<version code>"
    // Empty until the tuning file supplies it; the code holds no fallback name.
    std::string strAppName;
    // Needs a real JSON boolean in the tuning file: true is accepted, while 1 or "true" is logged
    // and leaves this off.
    bool SHOW_DEBUG_LOG = false;

    // Rate and ad settings; remote configuration overwrites them after a successful fetch.
    bool bMapScene_Show_MenuRate = true;
    // The rate and ad numbers can be written twice: first by the tuning file at wake-up, then by
    // remote configuration. Order matters, because calling ApplyTuning again after a fetch would
    // put back the authored value of every member its text names.
    int iMapScene_Show_Model = 1;
    int iMapScene_ShowRate_TimeNumber = 12;
    // Like the other int fields, this takes only whole JSON numbers: 20 is applied, 20.0 is
    // refused and the current value stays.
    int iMinLevel_ShowRate = 20;
    int iMinLevel_ShowAdsFull = 5;
    int iMax_RateCount = 5;
    // Zero is this setting's default, so a zero here does not show that the tuning file failed to
    // load.
    int iTypeTextRate = 0;
    int iLevelLoopShowRate = 30;

    // Board tuning (authored).
    float swapTime = 0;
    // The four board times start at zero and have no fallback in the code. If the tuning file is
    // missing, or leaves one out, that step of the board has no duration.
    float destroyTime = 0;
    float dropTime = 0;
    float changingTime = 0;
    // Both score values also start at zero, so a registry without its tuning file awards nothing
    // through them.
    int scoreItem = 0;
    int finishedScoreItem = 0;
    // Both switches are off unless the tuning file turns them on; leaving one out is the same as
    // writing false on the first load.
    bool showHint = false;
    bool checkSwap = false;
    // An int despite its neighbours, so the tuning file must give a number; true or false would be
    // refused as the wrong type.
    int encouragingPopup = 0;

    // Economy (authored unless it has a default).
    int bonus1Star = 0, bonus2Star = 0, bonus3Star = 0;
    // The one economy number with a default other than zero, so it is usable even when no tuning
    // file is found.
    int plusMoves = 5;
    // The three numbers follow the same order as the run-time flags beginFiveMoves, beginRainbow
    // and beginBombBreaker further down.
    int beginFiveMovesLevel = 0, beginRainbowLevel = 0, beginBombBreakerLevel = 0;
    int package1Amount = 0, package2Amount = 0;
    // Costs come in pairs, but the two halves are separate JSON members and nothing here compares
    // them. A file that holds only "singleBreakerCost1": 10 gives 10 and 0, so both should be
    // authored together.
    int singleBreakerCost1 = 0, singleBreakerCost2 = 0;
    int rowBreakerCost1 = 0, rowBreakerCost2 = 0;
    int columnBreakerCost1 = 0, columnBreakerCost2 = 0;
    int rainbowBreakerCost1 = 0, rainbowBreakerCost2 = 0;
    int ovenBreakerCost1 = 0, ovenBreakerCost2 = 0;
    // The same pairing holds for the boosters chosen before a level: each half is tuned by its own
    // name and is zero when left out.
    int beginFiveMovesCost1 = 0, beginFiveMovesCost2 = 0;
    int beginRainbowCost1 = 0, beginRainbowCost2 = 0;
    int beginBombBreakerCost1 = 0, beginBombBreakerCost2 = 0;
    // ApplyTuning checks the type of a price and not its range, so sensible amounts are the duty
    // of whoever edits the tuning file.
    int keepPlayingCost = 0;
    int skipLevelCost = 0;
    int admobCoin = 0, admobFullCoin = 0;
    // Replaced as a whole, never merged: an authored list of 7 amounts leaves exactly 7, whatever
    // was there before. It is empty until tuned, and an authored [] is valid too, so compare the
    // day with size() before indexing.
    std::vector<int> rewards;  // daily reward amounts by calendar day

    // Save files and game-server field names.
    bool bIsEncryp = true;  // forced on when the registry wakes
    // From here to KEY_JSON_PLAYERINFOR_ME nothing is listed for tuning; putting one of these
    // names in the tuning file only produces an "unknown tuning value" warning.
    std::string strXML_PathToSave = "PLVDataGame";
    std::string strXML_PathToRead = "Xmls/Data_xml";
    // File names carry their extension but no folder; the two folder strings above are kept apart
    // from them.
    std::string strXML_UserData = "UserData.xml";
    // Level scores have five file names: this one without a number and four ending in 1000, 2000,
    // 3000 and 4000. The last number equals MAX_LEVEL, but the two are not linked in code, so
    // raising MAX_LEVEL does not add a file name.
    std::string strXML_UserLevelsScore = "UserLevelsScore.xml";
    std::string strXML_UserLevelsScore1000 = "UserLevelsScore1000.xml";
    std::string strXML_UserLevelsScore2000 = "UserLevelsScore2000.xml";
    std::string strXML_UserLevelsScore3000 = "UserLevelsScore3000.xml";
    std::string strXML_UserLevelsScore4000 = "UserLevelsScore4000.xml";
    std::string strXML_DeviceSetting = "DeviceSetting.xml";
    // For the strField_ members the text is the part of the identifier after the prefix, in lower
    // case: strField_INDEX_ID holds "index_id". The game server has to know the same spelling, so
    // change a text only together with the server. They are ordinary members, not constants, and
    // so are read through the instance.
    std::string strField_KEYCODE = "keycode";
    std::string strField_INDEX_ID = "index_id";
    std::string strField_IMEI_ID = "imei_id";
    std::string strField_FRIEND_INDEX_ID = "friend_index_id";
    std::string strField_LIST_FRIEND_INDEX_ID = "list_friend_index_id";
    std::string strField_ID_FB = "id_fb";
    std::string strField_NAME = "name";
    std::string strField_LEVEL = "level";
    std::string strField_LEVEL_ACTIVE = "level_active";
    std::string strField_SCORE = "score";
    std::string strField_STAR = "star";
    std::string strField_COIN = "coin";
    std::string strField_INDEX_ICON = "index_icon";
    std::string strField_JSON_LEVELS = "json_levels";
    std::string strField_BOOSTER_VALUE = "booster_value";
    // Unlike the strField_ names, these two texts are not lower-case copies of their identifiers;
    // search for the text itself when tracing where a value is kept.
    std::string KEY_OPEN_APP_FIRST_TIME = "FirstTimeOpenApp_GameServer100";
    std::string KEY_JSON_PLAYERINFOR_ME = "JsonPlayerInforMe";

    // Usable screen size in pixels, written by the safe-area camera.
    float m_fScreenWidth = 800;
    // Real pixels, not the 720 x 1280 canvas units of the UI layout. The default of 800 x 1280 can
    // be replaced by the tuning file and later by the camera; the last write wins, so a reader
    // that runs before the camera sees the earlier numbers.
    float m_fScreenHeight = 1280;

    // Run-time hand-overs: plain fields that live as long as the registry.
    int autoPopup = 0;
    // Nothing in this class clears the hand-over fields, and they outlive the screen that set
    // them. Whoever acts on one of these three flags has to reset it, or the next level start
    // finds it still true.
    bool beginFiveMoves = false;
    bool beginRainbow = false;
    bool beginBombBreaker = false;
    // A number and not a flag like the three above, with zero as the starting state.
    int beginGiftVideo = 0;
    // A single shared flag without a count: if two places set it, the first to clear it clears it
    // for both.
    bool touchIsSwallowed = false;
    // False again at every program start, because this class neither saves nor tunes it.
    bool bIsCheckOpenGameCount = false;

    // "VerCode_" and the version code: the piece of strAppVersion_AND between the first and the
    // second '-' (empty when there is none).
    std::string GetVerisonCode() const;

    // Applies authored values from the text of a tuning file (JSON, comments allowed). Unknown
    // members and values of the wrong type are logged and skipped. False when the text is not a
    // JSON object.
    bool ApplyTuning(std::string_view text);

    // Resource paths of templates, effects, stripe animations and tutorial cards.
    static std::string NodePrefab() { return "Prefabs/PlayScene/Node"; }
    // Tile paths are complete and can be loaded as they are. Like every path function here they
    // return a new string on each call, so keep the result when using it in a loop.
    static std::string LightTilePrefab() { return "Prefabs/PlayScene/TileLayer/LightTile"; }
    static std::string DarkTilePrefab() { return "Prefabs/PlayScene/TileLayer/DarkTile"; }
    static std::string NoneTilePrefab() { return "Prefabs/PlayScene/TileLayer/NoneTile"; }
    // The four border functions return a folder ending in '/', not a template. The caller must
    // append the name of the border piece; the bare result names nothing that can be loaded.
    static std::string TileBorderTop() { return "Prefabs/PlayScene/TileLayer/Top/"; }
    static std::string TileBorderBottom() { return "Prefabs/PlayScene/TileLayer/Bottom/"; }
    static std::string TileBorderLeft() { return "Prefabs/PlayScene/TileLayer/Left/"; }
    static std::string TileBorderRight() { return "Prefabs/PlayScene/TileLayer/Right/"; }
    static std::string Mask() { return "Prefabs/PlayScene/Mask"; }
    // The digit is part of the resource name, so the three waffles are separate templates, while
    // the cage has only number 1.
    static std::string Waffle1() { return "Prefabs/Items/waffle_1"; }
    static std::string Waffle2() { return "Prefabs/Items/waffle_2"; }
    static std::string Waffle3() { return "Prefabs/Items/waffle_3"; }
    static std::string Cage1() { return "Prefabs/Items/cage_1"; }
    static std::string CollectibleBox() { return "Prefabs/Items/collectible_box"; }
    // The digit stands for a colour, in alphabetical order: 1 blue, 2 green, 3 orange, 4 purple, 5
    // red, 6 yellow. The breakers, BreakerExplosion and ColRowBreaker functions use the same
    // order, so a change to the numbering has to be made in all of them or pieces and effects
    // would show different colours.
    static std::string Cookie1() { return "Prefabs/Cookies/blue"; }
    static std::string Cookie2() { return "Prefabs/Cookies/green"; }
    static std::string Cookie3() { return "Prefabs/Cookies/orange"; }
    static std::string Cookie4() { return "Prefabs/Cookies/purple"; }
    static std::string Cookie5() { return "Prefabs/Cookies/red"; }
    static std::string Cookie6() { return "Prefabs/Cookies/yellow"; }
    // A breaker's path is the plain cookie's path plus a suffix: Cookie3() is
    // "Prefabs/Cookies/orange" and Cookie3ColumnBreaker() adds "_column_breaker". Row, bomb and x
    // breakers follow the same pattern with their own suffix.
    static std::string Cookie1ColumnBreaker() { return "Prefabs/Cookies/blue_column_breaker"; }
    static std::string Cookie2ColumnBreaker() { return "Prefabs/Cookies/green_column_breaker"; }
    static std::string Cookie3ColumnBreaker() { return "Prefabs/Cookies/orange_column_breaker"; }
    static std::string Cookie4ColumnBreaker() { return "Prefabs/Cookies/purple_column_breaker"; }
    static std::string Cookie5ColumnBreaker() { return "Prefabs/Cookies/red_column_breaker"; }
    static std::string Cookie6ColumnBreaker() { return "Prefabs/Cookies/yellow_column_breaker"; }
    static std::string Cookie1RowBreaker() { return "Prefabs/Cookies/blue_row_breaker"; }
    static std::string Cookie2RowBreaker() { return "Prefabs/Cookies/green_row_breaker"; }
    static std::string Cookie3RowBreaker() { return "Prefabs/Cookies/orange_row_breaker"; }
    static std::string Cookie4RowBreaker() { return "Prefabs/Cookies/purple_row_breaker"; }
    static std::string Cookie5RowBreaker() { return "Prefabs/Cookies/red_row_breaker"; }
    static std::string Cookie6RowBreaker() { return "Prefabs/Cookies/yellow_row_breaker"; }
    static std::string Cookie1BombBreaker() { return "Prefabs/Cookies/blue_bomb_breaker"; }
    static std::string Cookie2BombBreaker() { return "Prefabs/Cookies/green_bomb_breaker"; }
    static std::string Cookie3BombBreaker() { return "Prefabs/Cookies/orange_bomb_breaker"; }
    static std::string Cookie4BombBreaker() { return "Prefabs/Cookies/purple_bomb_breaker"; }
    static std::string Cookie5BombBreaker() { return "Prefabs/Cookies/red_bomb_breaker"; }
    static std::string Cookie6BombBreaker() { return "Prefabs/Cookies/yellow_bomb_breaker"; }
    // The digit comes before the X: Cookie4XBreaker is colour 4, purple, with the suffix
    // "_x_breaker".
    static std::string Cookie1XBreaker() { return "Prefabs/Cookies/blue_x_breaker"; }
    static std::string Cookie2XBreaker() { return "Prefabs/Cookies/green_x_breaker"; }
    static std::string Cookie3XBreaker() { return "Prefabs/Cookies/orange_x_breaker"; }
    static std::string Cookie4XBreaker() { return "Prefabs/Cookies/purple_x_breaker"; }
    static std::string Cookie5XBreaker() { return "Prefabs/Cookies/red_x_breaker"; }
    static std::string Cookie6XBreaker() { return "Prefabs/Cookies/yellow_x_breaker"; }
    // Has no digit because it belongs to none of the six colours, so code that goes from 1 to 6
    // does not reach it.
    static std::string CookieRainbow() { return "Prefabs/Cookies/rainbow"; }
    static std::string Marshmallow() { return "Prefabs/Items/marshmallow"; }
    // Gingerbread has six numbered templates plus a generic one. Here the path keeps the digit and
    // names no colour, unlike the cookie paths.
    static std::string Gingerbread1() { return "Prefabs/Items/gingerbread_1"; }
    static std::string Gingerbread2() { return "Prefabs/Items/gingerbread_2"; }
    static std::string Gingerbread3() { return "Prefabs/Items/gingerbread_3"; }
    static std::string Gingerbread4() { return "Prefabs/Items/gingerbread_4"; }
    static std::string Gingerbread5() { return "Prefabs/Items/gingerbread_5"; }
    static std::string Gingerbread6() { return "Prefabs/Items/gingerbread_6"; }
    static std::string GingerbreadGeneric() { return "Prefabs/Items/gingerbread_generic"; }
    // Rock candy has the same set as gingerbread, but its generic path stands here, ahead of the
    // numbered ones that follow the chocolates.
    static std::string RockCandyGeneric() { return "Prefabs/Items/rock_candy_generic"; }
    // Six numbered templates and no generic one, so code that handles gingerbread and rock candy
    // alike cannot treat chocolate the same way.
    static std::string Chocolate1() { return "Prefabs/Items/chocolate_1"; }
    static std::string Chocolate2() { return "Prefabs/Items/chocolate_2"; }
    static std::string Chocolate3() { return "Prefabs/Items/chocolate_3"; }
    static std::string Chocolate4() { return "Prefabs/Items/chocolate_4"; }
    static std::string Chocolate5() { return "Prefabs/Items/chocolate_5"; }
    static std::string Chocolate6() { return "Prefabs/Items/chocolate_6"; }
    static std::string RockCandy1() { return "Prefabs/Items/rock_candy_1"; }
    static std::string RockCandy2() { return "Prefabs/Items/rock_candy_2"; }
    static std::string RockCandy3() { return "Prefabs/Items/rock_candy_3"; }
    static std::string RockCandy4() { return "Prefabs/Items/rock_candy_4"; }
    static std::string RockCandy5() { return "Prefabs/Items/rock_candy_5"; }
    static std::string RockCandy6() { return "Prefabs/Items/rock_candy_6"; }
    // Collectibles are numbered from 1 to 20 without gaps. There is no number 0 and no generic
    // form, so an index that counts from zero needs 1 added before a function is picked.
    static std::string Collectible1() { return "Prefabs/Items/collectible_1"; }
    static std::string Collectible2() { return "Prefabs/Items/collectible_2"; }
    static std::string Collectible3() { return "Prefabs/Items/collectible_3"; }
    static std::string Collectible4() { return "Prefabs/Items/collectible_4"; }
    static std::string Collectible5() { return "Prefabs/Items/collectible_5"; }
    static std::string Collectible6() { return "Prefabs/Items/collectible_6"; }
    static std::string Collectible7() { return "Prefabs/Items/collectible_7"; }
    static std::string Collectible8() { return "Prefabs/Items/collectible_8"; }
    static std::string Collectible9() { return "Prefabs/Items/collectible_9"; }
    static std::string Collectible10() { return "Prefabs/Items/collectible_10"; }
    static std::string Collectible11() { return "Prefabs/Items/collectible_11"; }
    static std::string Collectible12() { return "Prefabs/Items/collectible_12"; }
    static std::string Collectible13() { return "Prefabs/Items/collectible_13"; }
    static std::string Collectible14() { return "Prefabs/Items/collectible_14"; }
    static std::string Collectible15() { return "Prefabs/Items/collectible_15"; }
    static std::string Collectible16() { return "Prefabs/Items/collectible_16"; }
    static std::string Collectible17() { return "Prefabs/Items/collectible_17"; }
    static std::string Collectible18() { return "Prefabs/Items/collectible_18"; }
    static std::string Collectible19() { return "Prefabs/Items/collectible_19"; }
    static std::string Collectible20() { return "Prefabs/Items/collectible_20"; }
    // These three colourless breakers are kept under Prefabs/Items, while the coloured ones are
    // under Prefabs/Cookies.
    static std::string ColumnRowBreaker() { return "Prefabs/Items/column_row_breaker"; }
    static std::string GenericBombBreaker() { return "Prefabs/Items/generic_bomb_breaker"; }
    static std::string GenericXBreaker() { return "Prefabs/Items/generic_x_breaker"; }
    // Cookie explosions carry the colour in the function name instead of a digit. The spaces and
    // brackets are part of the resource name and must match it exactly.
    static std::string BlueCookieExplosion() { return "Effects/Cookie Explosion (Blue)"; }
    static std::string GreenCookieExplosion() { return "Effects/Cookie Explosion (Green)"; }
    static std::string OrangeCookieExplosion() { return "Effects/Cookie Explosion (Orange)"; }
    static std::string PurpleCookieExplosion() { return "Effects/Cookie Explosion (Purple)"; }
    static std::string RedCookieExplosion() { return "Effects/Cookie Explosion (Red)"; }
    static std::string YellowCookieExplosion() { return "Effects/Cookie Explosion (Yellow)"; }
    // Back to digits, in the cookie order: BreakerExplosion3 is orange, like Cookie3.
    static std::string BreakerExplosion1() { return "Effects/Explosion (Blue)"; }
    static std::string BreakerExplosion2() { return "Effects/Explosion (Green)"; }
    static std::string BreakerExplosion3() { return "Effects/Explosion (Orange)"; }
    static std::string BreakerExplosion4() { return "Effects/Explosion (Purple)"; }
    static std::string BreakerExplosion5() { return "Effects/Explosion (Red)"; }
    static std::string BreakerExplosion6() { return "Effects/Explosion (Yellow)"; }
    // One striped effect per colour covers both directions, so there are six here against twelve
    // striped cookie templates.
    static std::string ColRowBreaker1() { return "Effects/Striped (Blue)"; }
    static std::string ColRowBreaker2() { return "Effects/Striped (Green)"; }
    static std::string ColRowBreaker3() { return "Effects/Striped (Orange)"; }
    static std::string ColRowBreaker4() { return "Effects/Striped (Purple)"; }
    static std::string ColRowBreaker5() { return "Effects/Striped (Red)"; }
    static std::string ColRowBreaker6() { return "Effects/Striped (Yellow)"; }
    static std::string RainbowExplosion() { return "Effects/Rainbow"; }
    static std::string MarshmallowExplosion() { return "Effects/Marshmallow Explosion"; }
    static std::string ChocolateExplosion() { return "Effects/Chocolate Explosion"; }
    // The function and the resource have different names here: the effect is stored as "Moves
    // Ring".
    static std::string RingExplosion() { return "Effects/Moves Ring"; }
    static std::string BoosterActive() { return "Effects/Booster Active"; }
    static std::string CoinExplode() { return "Effects/EffectCoinExplosion"; }
    static std::string StarExplode() { return "Effects/StarExplode"; }
    // Two animations for the x breaker, not six, so a colour number from 1 to 6 cannot be used to
    // choose one.
    static std::string XBreakerAnimation1() { return "StripeAnim/XStripeAnim1"; }
    static std::string XBreakerAnimation2() { return "StripeAnim/XStripeAnim2"; }
    // Here the digit is simply the number in the resource name; unlike the cookie paths, it names
    // no colour.
    static std::string ColumnBreakerAnimation1() { return "StripeAnim/StripeAnim1"; }
    static std::string ColumnBreakerAnimation2() { return "StripeAnim/StripeAnim2"; }
    static std::string ColumnBreakerAnimation3() { return "StripeAnim/StripeAnim3"; }
    static std::string ColumnBreakerAnimation4() { return "StripeAnim/StripeAnim4"; }
    static std::string ColumnBreakerAnimation5() { return "StripeAnim/StripeAnim5"; }
    static std::string ColumnBreakerAnimation6() { return "StripeAnim/StripeAnim6"; }
    // The large set mirrors the six above: the same digit with "Big" before the file name, so both
    // sets should keep equal length.
    static std::string BigColumnBreakerAnimation1() { return "StripeAnim/BigStripeAnim1"; }
    static std::string BigColumnBreakerAnimation2() { return "StripeAnim/BigStripeAnim2"; }
    static std::string BigColumnBreakerAnimation3() { return "StripeAnim/BigStripeAnim3"; }
    static std::string BigColumnBreakerAnimation4() { return "StripeAnim/BigStripeAnim4"; }
    static std::string BigColumnBreakerAnimation5() { return "StripeAnim/BigStripeAnim5"; }
    static std::string BigColumnBreakerAnimation6() { return "StripeAnim/BigStripeAnim6"; }
    // Rows share a single animation, whereas columns have six normal and six big ones.
    static std::string RowBreakerAnimation() { return "StripeAnim/RowStripeAnim"; }
    static std::string StarGold() { return "Prefabs/PlayScene/UI/StarGold"; }
    // Returns the same path as StarGold but is written out separately; if the template moves, both
    // functions need the change.
    static std::string ProgressGoldStar() { return "Prefabs/PlayScene/UI/StarGold"; }
    static std::string LoadingImage() { return "Prefabs/MapScene/Loading Image"; }
    static std::string LevelActiveAction() { return "Prefabs/MapScene/LevelActiveAction"; }
    static std::string VideoGui() { return "Prefabs/MapScene/Video_Gui"; }
    // Tutorial cards are named by level and step, with a different number of steps for each level:
    // three for level 1, five for level 3, one for level 6. Levels without a card, such as 8 or
    // 11, have no function, so a name must not be assumed from the level number alone.
    static std::string Level1Step1() { return "Prefabs/PlayScene/Help/Level1Step1"; }
    static std::string Level1Step2() { return "Prefabs/PlayScene/Help/Level1Step2"; }
    static std::string Level1Step3() { return "Prefabs/PlayScene/Help/Level1Step3"; }
    static std::string Level2Step1() { return "Prefabs/PlayScene/Help/Level2Step1"; }
    static std::string Level2Step2() { return "Prefabs/PlayScene/Help/Level2Step2"; }
    static std::string Level2Step3() { return "Prefabs/PlayScene/Help/Level2Step3"; }
    static std::string Level3Step1() { return "Prefabs/PlayScene/Help/Level3Step1"; }
    static std::string Level3Step2() { return "Prefabs/PlayScene/Help/Level3Step2"; }
    static std::string Level3Step3() { return "Prefabs/PlayScene/Help/Level3Step3"; }
    static std::string Level3Step4() { return "Prefabs/PlayScene/Help/Level3Step4"; }
    static std::string Level3Step5() { return "Prefabs/PlayScene/Help/Level3Step5"; }
    static std::string Level4Step1() { return "Prefabs/PlayScene/Help/Level4Step1"; }
    static std::string Level4Step2() { return "Prefabs/PlayScene/Help/Level4Step2"; }
    static std::string Level4Step3() { return "Prefabs/PlayScene/Help/Level4Step3"; }
    static std::string Level5Step1() { return "Prefabs/PlayScene/Help/Level5Step1"; }
    static std::string Level5Step2() { return "Prefabs/PlayScene/Help/Level5Step2"; }
    static std::string Level6Step1() { return "Prefabs/PlayScene/Help/Level6Step1"; }
    static std::string Level7Step1() { return "Prefabs/PlayScene/Help/Level7Step1"; }
    static std::string Level7Step2() { return "Prefabs/PlayScene/Help/Level7Step2"; }
    // From here on the levels are no longer consecutive: 9, 12, 13, 15, 16, 18, 25, 31, 61 and 76,
    // each with one or two steps.
    static std::string Level9Step1() { return "Prefabs/PlayScene/Help/Level9Step1"; }
    static std::string Level12Step1() { return "Prefabs/PlayScene/Help/Level12Step1"; }
    static std::string Level12Step2() { return "Prefabs/PlayScene/Help/Level12Step2"; }
    static std::string Level13Step1() { return "Prefabs/PlayScene/Help/Level13Step1"; }
    static std::string Level13Step2() { return "Prefabs/PlayScene/Help/Level13Step2"; }
    static std::string Level15Step1() { return "Prefabs/PlayScene/Help/Level15Step1"; }
    static std::string Level15Step2() { return "Prefabs/PlayScene/Help/Level15Step2"; }
    static std::string Level16Step1() { return "Prefabs/PlayScene/Help/Level16Step1"; }
    static std::string Level18Step1() { return "Prefabs/PlayScene/Help/Level18Step1"; }
    static std::string Level18Step2() { return "Prefabs/PlayScene/Help/Level18Step2"; }
    static std::string Level25Step1() { return "Prefabs/PlayScene/Help/Level25Step1"; }
    static std::string Level25Step2() { return "Prefabs/PlayScene/Help/Level25Step2"; }
    static std::string Level31Step1() { return "Prefabs/PlayScene/Help/Level31Step1"; }
    static std::string Level61Step1() { return "Prefabs/PlayScene/Help/Level61Step1"; }
    static std::string Level76Step1() { return "Prefabs/PlayScene/Help/Level76Step1"; }
    // Levels 10, 20 and 23 have only a "BeginStep1" card, and no level has both kinds.
    static std::string Level10BeginStep1() { return "Prefabs/PlayScene/Help/Level10BeginStep1"; }
    static std::string Level20BeginStep1() { return "Prefabs/PlayScene/Help/Level20BeginStep1"; }
    static std::string Level23BeginStep1() { return "Prefabs/PlayScene/Help/Level23BeginStep1"; }

    // The tuned fields hold their authored values only once this has run on the first copy.
    // Another component that reads them in its own Awake therefore relies on the registry waking
    // earlier.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
