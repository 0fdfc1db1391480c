// The sound player: which clip each effect plays, the quiet periods of the busy effects, the
// "sound_on" switch, the bonus-sweep pair and the one player that survives scene loads.
#include "screens/sound/SoundTestSupport.h"

#include "board/Board.h"
#include "content/sound/GameSounds.h"

using namespace soundtest;

namespace {

using Op = void (AudioManager::*)();

// One row ties an effect's method to the clip it should play and to the bool that stays true while
// that effect's quiet period runs. Method and flag are pointers to members, so one loop can drive
// the whole table on a single player through audio->*c.call and audio->*c.flag. Here op only
// labels failures.
struct ThrottledCase {
    const char* op;
    Op call;
    const char* clip;
    bool AudioManager::*flag;
};

// Each row must pair a method with its own clip and its own flag, because the loop checks the play
// count and the flag together. A flag taken from another effect would still be false when it is
// read.
const ThrottledCase kThrottled[] = {
    {"CookieBurstAudio", &AudioManager::CookieBurstAudio, "cookieBurst", &AudioManager::playingCookieBurst},
    {"BombBreakerAudio", &AudioManager::BombBreakerAudio, "bomb", &AudioManager::playingBomb},
    {"BombExplodeAudio", &AudioManager::BombExplodeAudio, "bombExplode", &AudioManager::playingBombExplode},
    {"ColRowBreakerAudio", &AudioManager::ColRowBreakerAudio, "colRowBreaker", &AudioManager::playingColRowBreaker},
    {"ColRowBreakerExplodeAudio", &AudioManager::ColRowBreakerExplodeAudio, "colRowBreakerExplode",
     &AudioManager::playingColRowBreakerExplode},
    {"RainbowAudio", &AudioManager::RainbowAudio, "rainbow", &AudioManager::playingRainbow},
    {"RainbowExplodeAudio", &AudioManager::RainbowExplodeAudio, "rainbowExplode", &AudioManager::playingRainbowExplode},
    {"DropAudio", &AudioManager::DropAudio, "drop", &AudioManager::playingDrop},
    {"WaffleExplodeAudio", &AudioManager::WaffleExplodeAudio, "waffleExplode", &AudioManager::playingWaffleExplode},
    {"CageExplodeAudio", &AudioManager::CageExplodeAudio, "cageExplode", &AudioManager::playingCageExplode},
    {"MarshmallowExplodeAudio", &AudioManager::MarshmallowExplodeAudio, "marshmallowExplode",
     &AudioManager::playingMarshmallowExplode},
    {"ChocolateExplodeAudio", &AudioManager::ChocolateExplodeAudio, "chocolateExplode",
     &AudioManager::playingChocolateExplode},
    {"RockCandyExplodeAudio", &AudioManager::RockCandyExplodeAudio, "rockCandyExplode",
     &AudioManager::playingRockCandyExplode},
};

// Unlike in the throttled rows, op is compared here: it has to be spelled like the method, since
// that is the name the player puts into its requested list.
struct PlainCase {
    const char* op;
    Op call;
    const char* clip;
};

// The clip strings are names from AudioManager::ClipFields(), because MakeAudio names each clip
// after its field. So OpenLevelActiveAudio goes with "UIOpenLevelActive", and a string that
// differs from the field's name would count no plays.
const PlainCase kPlain[] = {
    {"SwapAudio", &AudioManager::SwapAudio, "swap"},
    {"SwapBackAudio", &AudioManager::SwapBackAudio, "swapBack"},
    {"CollectTargetAudio", &AudioManager::CollectTargetAudio, "collectTarget"},
    {"GingerbreadExplodeAudio", &AudioManager::GingerbreadExplodeAudio, "gingerbreadExplode"},
    {"GingerbreadAudio", &AudioManager::GingerbreadAudio, "gingerbread"},
    {"CollectibleExplodeAudio", &AudioManager::CollectibleExplodeAudio, "collectibleExplode"},
    {"ButtonClickAudio", &AudioManager::ButtonClickAudio, "buttonClick"},
    {"ButtonCloseAudio", &AudioManager::ButtonCloseAudio, "buttonClose"},
    {"OpenLevelActiveAudio", &AudioManager::OpenLevelActiveAudio, "UIOpenLevelActive"},
    {"PopupTargetAudio", &AudioManager::PopupTargetAudio, "UIPopupTarget"},
    {"PopupCompletedAudio", &AudioManager::PopupCompletedAudio, "UIPopupCompleted"},
    {"PopupWinAudio", &AudioManager::PopupWinAudio, "UIPopupWin"},
    {"PopupLoseAudio", &AudioManager::PopupLoseAudio, "UIPopupLose"},
    {"PopupNoMatchesAudio", &AudioManager::PopupNoMatchesAudio, "UIPopupNoMatches"},
    {"PopupLevelSkippedAudio", &AudioManager::PopupLevelSkippedAudio, "UIPopupLevelSkipped"},
    {"CoinPayAudio", &AudioManager::CoinPayAudio, "coinPay"},
    {"CoinAddAudio", &AudioManager::CoinAddAudio, "coinAdd"},
    {"CoinBonusAudio", &AudioManager::CoinBonusAudio, "coinBonus"},
    {"CoinCollectAudio", &AudioManager::CoinCollectAudio, "coinCollect"},
    {"Star1Audio", &AudioManager::Star1Audio, "star1"},
    {"Star2Audio", &AudioManager::Star2Audio, "star2"},
    {"Star3Audio", &AudioManager::Star3Audio, "star3"},
    {"SingleBoosterAudio", &AudioManager::SingleBoosterAudio, "singleBooster"},
    {"RowBoosterAudio", &AudioManager::RowBoosterAudio, "rowBooster"},
    {"ColumnBoosterAudio", &AudioManager::ColumnBoosterAudio, "columnBooster"},
    {"RainbowBoosterAudio", &AudioManager::RainbowBoosterAudio, "rainbowBooster"},
    {"OvenBoosterAudio", &AudioManager::OvenBoosterAudio, "ovenBooster"},
    {"ComboAmazingAudio", &AudioManager::ComboAmazingAudio, "combo_amazing"},
    {"ComboExellentAudio", &AudioManager::ComboExellentAudio, "combo_exellent"},
    {"ComboGreatAudio", &AudioManager::ComboGreatAudio, "combo_great"},
    {"ComboGoodAudio", &AudioManager::ComboGoodAudio, "combo_good"},
    {"ComboCoolAudio", &AudioManager::ComboCoolAudio, "combo_cool"},
    {"ComboPerfectAudio", &AudioManager::ComboPerfectAudio, "combo_perfect"},
};

}  // namespace

class AudioManagerTest : public SoundTest {};

// Both calls of a row come without a frame between them, so an effect with a quiet period would
// play once and fail here.
TEST_F(AudioManagerTest, PlainEffectsPlayTheirClipOnEveryCall) {
    AudioManager* audio = MakeAudio();
    for (const PlainCase& c : kPlain) {
        // One player serves the whole table, so plays and requests are wiped for each row;
        // otherwise the totals of 2 would be 4 at the second row.
        silent->ClearPlays();
        audio->requested.clear();
        (audio->*c.call)();
        (audio->*c.call)();
        EXPECT_EQ(Plays(c.clip), 2) << c.op;
        EXPECT_EQ(silent->plays().size(), 2u) << c.op << " plays another clip too";
        EXPECT_EQ(audio->requested, (std::vector<std::string>{c.op, c.op}));
    }
}

TEST_F(AudioManagerTest, BusyEffectsPlayOnceInTheirQuietPeriodAndAgainAfterIt) {
    AudioManager* audio = MakeAudio();
    for (const ThrottledCase& c : kThrottled) {
        silent->ClearPlays();
        audio->requested.clear();
        for (int k = 0; k < 10; ++k) {  // at 0, 0.025, ... 0.225 s
            (audio->*c.call)();
            Engine::StepFrames(1, 0.025f);
        }
        EXPECT_EQ(Plays(c.clip), 1) << c.op << ": ten calls within 0.3 s";
        EXPECT_TRUE(audio->*c.flag) << c.op;
        // The request is recorded even when the call is dropped, so this list tells what was asked
        // for, while the back end's plays tell what was heard.
        EXPECT_EQ(audio->requested.size(), 10u) << c.op << ": dropped calls are still asked for";
        Engine::StepFrames(2, 0.025f);
        (audio->*c.call)();
        EXPECT_EQ(Plays(c.clip), 2) << c.op << ": a call 0.3 s after the first";
        // The eleventh call opened a period of its own; 0.35 s outlasts it, so no flag is still
        // set when the next row begins.
        Engine::StepSeconds(0.35f);
    }
}

// The three calls share one frame. With one flag for both effects the bomb would be dropped, and
// with no flag the drop would play twice.
TEST_F(AudioManagerTest, QuietPeriodsOfDifferentEffectsAreIndependent) {
    AudioManager* audio = MakeAudio();
    audio->DropAudio();
    audio->BombExplodeAudio();
    audio->DropAudio();
    EXPECT_EQ(Plays("drop"), 1);
    EXPECT_EQ(Plays("bombExplode"), 1);
}

// Switching the sound off mutes the play but not the bookkeeping: DropAudio still sets
// playingDrop, and its 0.3 s still run. The switch is changed after the player was made, so it has
// to be read at each call.
TEST_F(AudioManagerTest, SoundOffSilencesEffectsWhileTheQuietPeriodStillRuns) {
    AudioManager* audio = MakeAudio();
    Prefs::SetInt("sound_on", 0);
    audio->DropAudio();
    audio->SwapAudio();
    audio->PlaySingleSound(audio->UIPopupWin);
    EXPECT_TRUE(silent->plays().empty());
    EXPECT_TRUE(audio->playingDrop);

    Prefs::SetInt("sound_on", 1);
    audio->DropAudio();
    EXPECT_EQ(Plays("drop"), 0) << "still in the quiet period the silent call started";
    // Just past the 0.3 s period. The flag falls through time alone, without another call to the
    // effect.
    Engine::StepSeconds(0.31f);
    EXPECT_FALSE(audio->playingDrop);
    audio->DropAudio();
    EXPECT_EQ(Plays("drop"), 1);
}

// Only a missing key or exactly 1 lets a clip through; the row with 2 shows that the value is not
// merely tested for being non-zero.
TEST_F(AudioManagerTest, PlaySingleSoundFollowsTheStoredPreference) {
    struct Case {
        const char* what;
        int stored;  // -1: no preference at all
        bool heard;
    } cases[] = {{"missing means on", -1, true}, {"1 is on", 1, true}, {"0 is off", 0, false}, {"2 is not on", 2, false}};
    AudioManager* audio = MakeAudio();
    for (const Case& c : cases) {
        // Removes what the row before stored, so a row with -1 runs without the key wherever it
        // stands in the table.
        Prefs::DeleteAll();
        if (c.stored >= 0) Prefs::SetInt("sound_on", c.stored);
        silent->ClearPlays();
        audio->PlaySingleSound(audio->combo_great);
        EXPECT_EQ(Plays("combo_great"), c.heard ? 1 : 0) << c.what;
    }
}

// A clip handed to PlaySingleSound is recorded by the clip's name, a null clip as
// "PlaySingleSound" because it has no name to give, and an effect method by its own name even when
// its field is null.
TEST_F(AudioManagerTest, PlaySingleSoundRecordsTheClipAndAMissingClipPlaysNothing) {
    AudioManager* audio = MakeAudio();
    audio->gingerbreadExplode = nullptr;
    audio->PlaySingleSound(audio->singleBooster);
    audio->PlaySingleSound(audio->gingerbreadExplode);
    audio->GingerbreadExplodeAudio();
    EXPECT_EQ(audio->requested, (std::vector<std::string>{"singleBooster", "PlaySingleSound", "GingerbreadExplodeAudio"}));
    ASSERT_EQ(silent->plays().size(), 1u);
    EXPECT_EQ(silent->plays()[0].clip, "singleBooster");
}

// 1001 requests go in and at most 256 stay, with the newest at the back, so a full record drops
// old entries rather than refusing new ones.
TEST_F(AudioManagerTest, TheRecordOfRequestsStaysShort) {
    AudioManager* audio = MakeAudio();
    for (int k = 0; k < 1000; ++k) audio->SwapAudio();
    audio->ButtonClickAudio();
    EXPECT_LE(audio->requested.size(), 256u);
    EXPECT_EQ(audio->requested.back(), "ButtonClickAudio");
}

// The board's state decides which cookie burst is heard: in PRE_WIN_AUTO_PLAYING only
// CookieBurstAudioBonus, in WAITING_USER_SWAP only CookieBurstAudio. The bonus one plays on every
// call, so three calls in one frame give three plays.
TEST_F(AudioManagerTest, TheBonusSweepHasItsOwnUnthrottledBurst) {
    AudioManager* audio = MakeAudio();
    audio->CookieBurstAudioBonus();
    EXPECT_EQ(Plays("cookieBurst"), 0) << "no board, no sweep";

    Board* board = GameObject::Create("Board")->AddComponent<Board>();
    board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    for (int k = 0; k < 3; ++k) audio->CookieBurstAudio();
    EXPECT_EQ(Plays("cookieBurst"), 0) << "the sweep's pieces burst silently";
    // The board's state stops the call before it opens a quiet period, unlike the sound switch,
    // which lets the period run. A flag set here would swallow the ordinary burst at the end of
    // this test.
    EXPECT_FALSE(audio->playingCookieBurst);
    for (int k = 0; k < 3; ++k) audio->CookieBurstAudioBonus();
    EXPECT_EQ(Plays("cookieBurst"), 3);

    silent->ClearPlays();
    board->state = GAME_STATE::WAITING_USER_SWAP;
    audio->CookieBurstAudioBonus();
    EXPECT_EQ(Plays("cookieBurst"), 0) << "outside the sweep the bonus burst is silent";
    audio->CookieBurstAudio();
    audio->CookieBurstAudio();
    EXPECT_EQ(Plays("cookieBurst"), 1);
}

TEST_F(AudioManagerTest, EffectsOverlapOnTheOneEffectsSource) {
    AudioManager* audio = MakeAudio();
    ASSERT_TRUE(audio->efxSource);
    EXPECT_EQ(audio->efxSource->gameObject(), audio->gameObject());
    audio->efxSource->clip = Clip("long", 2.0f);
    audio->efxSource->Play();
    audio->SwapAudio();
    audio->CoinAddAudio();
    EXPECT_TRUE(audio->efxSource->isPlaying()) << "a one-shot does not cut what the source plays";
    // The three are "long", "swap" and "coinAdd": each one-shot is recorded as a play of its own
    // beside the clip the source is playing.
    EXPECT_EQ(silent->plays().size(), 3u);
}

// The scene builds a bare player without the DontDestroyOnLoad that MakeAudio adds, so surviving
// the second load is the player's own doing.
TEST_F(AudioManagerTest, OnePlayerSurvivesSceneLoadsWithItsQuietPeriods) {
    SceneManager::Register("WithItsOwnPlayer", [] { GameObject::Create("AudioManager")->AddComponent<AudioManager>(); });
    SceneManager::LoadScene("WithItsOwnPlayer");
    Engine::StepFrames(1);
    AudioManager* audio = AudioManager::instance.get();
    ASSERT_NE(audio, nullptr);
    // The scene binds no clips, so this one is set by hand; without it DropAudio would have
    // nothing to play and the counts below would stay 0.
    audio->drop = Clip("drop");
    audio->DropAudio();

    SceneManager::LoadScene("WithItsOwnPlayer");
    Engine::StepFrames(2);
    EXPECT_EQ(AudioManager::instance.get(), audio) << "the first player outlives the scene that made it";
    EXPECT_EQ(GameObject::FindObjectsOfType<AudioManager>().size(), 1u) << "the new scene's copy destroyed itself";
    EXPECT_TRUE(audio->playingDrop);
    audio->DropAudio();
    EXPECT_EQ(Plays("drop"), 1);
    // Together with the two frames of the load this passes 0.3 s since the first call. If the load
    // had stopped the timer, playingDrop would stay true and the next call would be lost.
    Engine::StepSeconds(0.3f);
    audio->DropAudio();
    EXPECT_EQ(Plays("drop"), 2) << "the quiet period ends across the load";
}

// The player is made bare, because MakeAudio would put a test clip into each field and hide one
// that the generated sounds leave empty.
TEST_F(AudioManagerTest, GeneratedClipsFillEveryField) {
    GameSounds::Generate();
    AudioManager* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    EXPECT_EQ(BindGameSounds(*audio), static_cast<int>(AudioManager::ClipFields().size()));
    for (const auto& [name, field] : AudioManager::ClipFields()) {
        // This has to be an ASSERT, as the next lines dereference the clip.
        ASSERT_TRUE(audio->*field) << name;
        EXPECT_EQ((audio->*field)->name, name);
        EXPECT_GT((audio->*field)->length(), 0.0f) << name;
    }
    audio->ButtonClickAudio();
    EXPECT_EQ(Plays("buttonClick"), 1);
}
