/*
 * Makes the game's sounds in code, or reads them from a pack, and keeps them in the AudioClips
 * registry. A generated sound starts as an empty buffer that Tone, Noise and Arpeggio add into;
 * Put then levels it and registers it by name. Load takes the clips from the pack at kPackPath and
 * turns to Generate when the pack cannot be used, and WritePack runs Generate to produce such a
 * pack. BindGameSounds points an AudioManager's fields at the registered clips, so the registry
 * has to be filled first.
 */
#include "content/sound/GameSounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipPack.h"
#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"
#include "screens/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr float kRate = AudioClip::kSampleRate;
constexpr float kTau = 6.2831853f;

using Wave = std::vector<float>;

Wave Silence(float seconds) { return Wave(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// Adds a tone gliding from f0 to f1 with a quick attack and exponential decay.
void Tone(Wave& w, float start, float dur, float f0, float f1, float amp, float decay = 6, float harmonics = 0.3f) {
    // Times are in seconds. The buffer grows to fit and samples are added to what is there, so
    // tones may overlap and come in any order. A dur of 0 gives no samples, so the divisions by
    // dur below are never reached.
    std::size_t b = static_cast<std::size_t>(start * kRate), n = static_cast<std::size_t>(dur * kRate);
    if (w.size() < b + n) w.resize(b + n, 0.0f);
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = i / kRate, u = t / dur;
        // The glide is even in pitch, not in hertz: halfway from 500 to 900 it stands at about
        // 671, not 700. Both frequencies must be above zero.
        float f = f0 * std::pow(f1 / f0, u);
        // The phase is summed sample by sample because the frequency changes on the way; working
        // it out from t and the current f would bend the pitch away from the glide.
        phase += kTau * f / kRate;
        // Three factors: a 4 ms rise, the decay, and a 10 ms fall to zero at the end. Decay runs
        // over the tone's whole length, so 6 leaves about 0.25% at the end and 3 about 5%, which
        // would click if cut off without the fall.
        float env = std::min(1.0f, t / 0.004f) * std::exp(-decay * u) * std::min(1.0f, (dur - t) / 0.01f);
        w[b + i] += amp * env * (std::sin(phase) + harmonics * std::sin(2 * phase) + harmonics * 0.4f * std::sin(3 * phase));
    }
}

// Filtered noise burst (swooshes, bursts, crackles).
void Noise(Wave& w, float start, float dur, float amp, float smooth, float decay = 5, std::uint32_t seed = 1) {
    // Grows and adds in the same way as Tone, so the two can be layered in either order.
    std::size_t b = static_cast<std::size_t>(start * kRate), n = static_cast<std::size_t>(dur * kRate);
    if (w.size() < b + n) w.resize(b + n, 0.0f);
    float y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The unsigned arithmetic wraps around by design. The same seed gives the same noise on
        // each run, so a generated effect does not change between starts.
        seed = seed * 1664525u + 1013904223u;
        float x = ((seed >> 9) / 4194304.0f) * 2 - 1;
        float u = static_cast<float>(i) / n;
        // The share of each new sample that the smoothing below lets in: lower is duller. With
        // smooth at 0.08 it goes from 0.024 up to 0.08 in the middle and back.
        float k = smooth * (0.3f + 0.7f * std::sin(3.14159f * u));  // a swell for swooshes
        // Moves y part of the way towards x, a simple low-pass filter. The clamp stops y from
        // standing still at very low values and from overshooting above 1.
        y += (x - y) * std::clamp(k, 0.01f, 1.0f);
        float release = std::min(1.0f, (n - i) / (0.01f * kRate));  // no click at the end
        // The rise takes the first thirtieth of the burst, 6 ms for one of 0.18 s.
        float env = std::min(1.0f, u * 30) * std::exp(-decay * u) * release;
        w[b + i] += amp * env * y;
    }
}

void Arpeggio(Wave& w, float start, const std::vector<float>& notes, float step, float dur, float amp) {
    // Notes start step seconds apart and last dur each, so they ring into one another when dur is
    // the longer. Five notes with a step of 0.05 and a dur of 0.25 take 0.45 s in all.
    for (std::size_t i = 0; i < notes.size(); ++i) Tone(w, start + i * step, dur, notes[i], notes[i], amp, 4);
}

// Twelve semitones double the frequency: Note(12) is 880 Hz, and Note(3) is about 523 Hz, the C
// above A4.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// Scales the wave so that its loudest sample reaches peak. The amp values in a recipe therefore
// set the balance between its parts, not its final loudness. A silent wave is left alone, as there
// is nothing to divide by.
void Normalise(Wave& w, float peak = 0.8f) {
    float m = 0;
    for (float v : w) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : w) v *= peak / m;
}

// Takes the wave by value because levelling changes it; callers can move theirs in.
void Put(const std::string& name, Wave w, float peak = 0.8f) {
    Normalise(w, peak);
    AudioClips::Register(AudioClip::FromMono(name, w));
}

// A cheerful looping tune: a chord progression with a bouncing bass and a simple melody.
Wave Music(int root, float tempo, std::uint32_t seed) {
    const float beat = 60.0f / tempo;
    const int bars = 4;
    // Sixteen beats, 8 s at a tempo of 120. The notes below end at most 0.9 of a beat after their
    // beat starts, so none runs past the end. One that did would lengthen the buffer and make the
    // loop come round late.
    Wave w = Silence(bars * 4 * beat);
    const int progression[4] = {0, 5, -3, 7};  // I IV vi V
    for (int bar = 0; bar < bars; ++bar) {
        int r = root + progression[bar];
        for (int b = 0; b < 4; ++b) {
            float t = (bar * 4 + b) * beat;
            // The bass plays two octaves below the chord's root on even beats and the fifth above
            // that on odd ones.
            Tone(w, t, beat * 0.9f, Note(r - 24 + (b % 2 ? 7 : 0)), Note(r - 24 + (b % 2 ? 7 : 0)), 0.35f, 3, 0.5f);
            // The chord falls on the second half of the beat, between the bass notes, which gives
            // the bounce.
            for (int k : {0, 4, 7}) Tone(w, t + beat * 0.5f, beat * 0.4f, Note(r + k - 12), Note(r + k - 12), 0.08f, 5);
            seed = seed * 1664525u + 1013904223u;
            static const int scale[5] = {0, 2, 4, 7, 9};
            // Different bits of one random number choose the note, its octave and, below, whether
            // a passing note follows. The scale counts from the current chord's root, so the
            // melody moves along with the harmony.
            int m = r + scale[(seed >> 10) % 5] + ((seed >> 20) % 2 ? 12 : 0);
            Tone(w, t, beat * 0.45f, Note(m), Note(m), 0.22f, 5, 0.15f);
            // About one beat in three gets an extra note, two semitones higher, on its second
            // half.
            if ((seed >> 12) % 3 == 0) Tone(w, t + beat * 0.5f, beat * 0.4f, Note(m + 2), Note(m + 2), 0.16f, 5, 0.15f);
        }
    }
    return w;
}

}  // namespace

namespace GameSounds {

// Generate does not read this list, so a new effect needs its name here and a put call there,
// spelled alike. The names are lookup keys, "combo_exellent" included.
const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = {
        "swap", "swapBack", "cookieBurst", "bomb", "bombExplode", "colRowBreaker", "colRowBreakerExplode", "rainbow",
        "rainbowExplode", "drop", "coinPay", "coinAdd", "coinBonus", "coinCollect", "UIPopupLevelSkipped",
        "waffleExplode", "collectTarget", "cageExplode", "gingerbreadExplode", "gingerbread", "marshmallowExplode",
        "collectibleExplode", "chocolateExplode", "rockCandyExplode", "combo_amazing", "combo_exellent", "combo_great",
        "combo_good", "combo_perfect", "combo_cool", "star1", "star2", "star3", "buttonClick", "buttonClose",
        "UIPopupTarget", "UIPopupCompleted", "UIPopupWin", "UIPopupLose", "UIPopupNoMatches", "UIOpenLevelActive",
        "singleBooster", "rowBooster", "columnBooster", "rainbowBooster", "ovenBooster"};
    return names;
}

int Generate() {
    static int count = -1;
    // "swap" stands for the whole set. Testing the registry as well as the count makes a call
    // after AudioClips::Clear build the sounds again.
    if (count >= 0 && AudioClips::Has("swap")) return count;
    int n = 0;
    // Runs the recipe at once on an empty wave, so recipes may safely capture locals by reference,
    // as the combo loop does. peak sets how loud the sound ends up beside the others.
    auto put = [&](const std::string& name, const std::function<void(Wave&)>& make, float peak = 0.8f) {
        Wave w;
        make(w);
        Put(name, std::move(w), peak);
        ++n;
    };
    // swap and swapBack share the same swoosh; the tone climbs for one and drops for the other, so
    // a refused move sounds like the reverse.
    put("swap", [](Wave& w) { Noise(w, 0, 0.18f, 0.6f, 0.08f, 3); Tone(w, 0, 0.12f, 500, 900, 0.3f, 5); }, 0.5f);
    put("swapBack", [](Wave& w) { Noise(w, 0, 0.18f, 0.6f, 0.08f, 3); Tone(w, 0, 0.14f, 900, 450, 0.3f, 5); }, 0.5f);
    put("cookieBurst", [](Wave& w) { Tone(w, 0, 0.12f, 1200, 500, 0.8f, 8); Noise(w, 0, 0.08f, 0.4f, 0.5f, 8, 3); }, 0.6f);
    put("bomb", [](Wave& w) { Tone(w, 0, 0.3f, 300, 900, 0.7f, 3); });
    put("bombExplode", [](Wave& w) { Noise(w, 0, 0.6f, 1.0f, 0.06f, 5, 5); Tone(w, 0, 0.5f, 120, 40, 0.9f, 4); });
    put("colRowBreaker", [](Wave& w) { Tone(w, 0, 0.25f, 600, 1800, 0.6f, 3); Noise(w, 0, 0.25f, 0.3f, 0.3f, 3, 7); });
    put("colRowBreakerExplode", [](Wave& w) { Noise(w, 0, 0.45f, 0.9f, 0.15f, 4, 9); Tone(w, 0, 0.4f, 1500, 300, 0.5f, 4); });
    put("rainbow", [](Wave& w) { Arpeggio(w, 0, {Note(3), Note(7), Note(10), Note(15), Note(19)}, 0.05f, 0.25f, 0.5f); });
    put("rainbowExplode", [](Wave& w) {
        Arpeggio(w, 0, {Note(15), Note(12), Note(10), Note(7), Note(3), Note(0)}, 0.04f, 0.3f, 0.4f);
        Noise(w, 0, 0.6f, 0.5f, 0.1f, 4, 11);
    });
    put("drop", [](Wave& w) { Tone(w, 0, 0.09f, 700, 350, 0.8f, 9, 0.1f); }, 0.45f);
    put("coinPay", [](Wave& w) { Tone(w, 0, 0.1f, Note(19), Note(19), 0.6f, 6); Tone(w, 0.08f, 0.25f, Note(15), Note(15), 0.6f, 5); });
    put("coinAdd", [](Wave& w) { Tone(w, 0, 0.08f, Note(19), Note(19), 0.6f, 6); Tone(w, 0.07f, 0.3f, Note(24), Note(24), 0.6f, 5); });
    put("coinBonus", [](Wave& w) { Arpeggio(w, 0, {Note(19), Note(24), Note(28), Note(31)}, 0.07f, 0.3f, 0.5f); });
    put("coinCollect", [](Wave& w) { Tone(w, 0, 0.06f, Note(26), Note(26), 0.6f, 6); Tone(w, 0.05f, 0.2f, Note(31), Note(31), 0.6f, 5); });
    put("UIPopupLevelSkipped", [](Wave& w) { Arpeggio(w, 0, {Note(7), Note(12), Note(16)}, 0.08f, 0.3f, 0.5f); });
    put("waffleExplode", [](Wave& w) { Noise(w, 0, 0.2f, 0.9f, 0.35f, 6, 13); Tone(w, 0, 0.1f, 400, 200, 0.4f, 8); });
    put("collectTarget", [](Wave& w) { Tone(w, 0, 0.22f, Note(12), Note(24), 0.6f, 4); });
    put("cageExplode", [](Wave& w) {
        // Four shards 30 ms apart, starting at 2400, 2710, 3020 and 3330 Hz, each sliding down a
        // little.
        for (int i = 0; i < 4; ++i) Tone(w, i * 0.03f, 0.25f, 2400 + i * 310.0f, 2200 + i * 300.0f, 0.3f, 6, 0.6f);
        Noise(w, 0, 0.2f, 0.4f, 0.6f, 7, 17);
    });
    put("gingerbreadExplode", [](Wave& w) { Noise(w, 0, 0.3f, 0.9f, 0.2f, 5, 19); Tone(w, 0, 0.2f, 300, 150, 0.5f, 6); });
    put("gingerbread", [](Wave& w) { Tone(w, 0, 0.15f, Note(-5), Note(2), 0.6f, 5); Tone(w, 0.12f, 0.15f, Note(2), Note(-5), 0.5f, 5); });
    put("marshmallowExplode", [](Wave& w) { Tone(w, 0, 0.2f, 300, 120, 0.8f, 5, 0.05f); Noise(w, 0, 0.15f, 0.3f, 0.05f, 6, 23); });
    put("collectibleExplode", [](Wave& w) { Arpeggio(w, 0, {Note(12), Note(19), Note(24)}, 0.05f, 0.25f, 0.5f); });
    put("chocolateExplode", [](Wave& w) { Noise(w, 0, 0.3f, 1.0f, 0.25f, 6, 29); Tone(w, 0, 0.15f, 220, 110, 0.5f, 6); });
    put("rockCandyExplode", [](Wave& w) {
        Noise(w, 0, 0.25f, 0.7f, 0.7f, 7, 31);
        for (int i = 0; i < 3; ++i) Tone(w, i * 0.04f, 0.2f, 3000 - i * 400.0f, 2600 - i * 400.0f, 0.25f, 6);
    });
    // Praise jingles rise with the size of the combo.
    const std::pair<const char*, std::vector<float>> combos[6] = {
        {"combo_good", {Note(3), Note(7), Note(10)}},
        {"combo_cool", {Note(5), Note(9), Note(12)}},
        {"combo_great", {Note(7), Note(11), Note(14), Note(19)}},
        {"combo_exellent", {Note(3), Note(7), Note(10), Note(15), Note(19)}},
        {"combo_amazing", {Note(7), Note(11), Note(14), Note(19), Note(23), Note(26)}},
        {"combo_perfect", {Note(12), Note(16), Note(19), Note(24), Note(28), Note(31)}}};
    // The time grows with the number of notes: three take 0.49 s and six take 0.7 s.
    for (const auto& combo : combos)
        put(combo.first, [&](Wave& w) { Arpeggio(w, 0, combo.second, 0.07f, 0.35f, 0.5f); });
    put("star1", [](Wave& w) { Tone(w, 0, 0.5f, Note(15), Note(15), 0.6f, 4, 0.5f); });
    put("star2", [](Wave& w) { Tone(w, 0, 0.5f, Note(19), Note(19), 0.6f, 4, 0.5f); });
    put("star3", [](Wave& w) { Tone(w, 0, 0.6f, Note(22), Note(22), 0.6f, 3.5f, 0.5f); Tone(w, 0, 0.6f, Note(27), Note(27), 0.3f, 3.5f); });
    put("buttonClick", [](Wave& w) { Tone(w, 0, 0.07f, 1400, 900, 0.8f, 10, 0.1f); }, 0.5f);
    put("buttonClose", [](Wave& w) { Tone(w, 0, 0.1f, 900, 500, 0.8f, 9, 0.1f); }, 0.5f);
    put("UIPopupTarget", [](Wave& w) { Noise(w, 0, 0.35f, 0.5f, 0.05f, 2, 37); Tone(w, 0.1f, 0.3f, Note(7), Note(12), 0.4f, 4); });
    put("UIPopupCompleted", [](Wave& w) { Arpeggio(w, 0, {Note(3), Note(7), Note(10), Note(15)}, 0.09f, 0.4f, 0.5f); });
    put("UIPopupWin", [](Wave& w) {
        Arpeggio(w, 0, {Note(3), Note(7), Note(10), Note(15), Note(10), Note(15), Note(19)}, 0.11f, 0.45f, 0.5f);
    });
    put("UIPopupLose", [](Wave& w) { Arpeggio(w, 0, {Note(7), Note(6), Note(5), Note(2)}, 0.2f, 0.5f, 0.5f); });
    put("UIPopupNoMatches", [](Wave& w) { Tone(w, 0, 0.25f, Note(5), Note(5), 0.5f, 4); Tone(w, 0.22f, 0.35f, Note(0), Note(0), 0.5f, 4); });
    put("UIOpenLevelActive", [](Wave& w) { Arpeggio(w, 0, {Note(12), Note(16), Note(19), Note(24)}, 0.06f, 0.35f, 0.5f); });
    put("singleBooster", [](Wave& w) { Tone(w, 0, 0.2f, 200, 80, 0.9f, 6); Noise(w, 0, 0.12f, 0.5f, 0.3f, 7, 41); });
    // The row and column sweeps mirror each other, 400 to 1600 Hz and back down, with different
    // seeds for their noise.
    put("rowBooster", [](Wave& w) { Noise(w, 0, 0.4f, 0.8f, 0.12f, 3, 43); Tone(w, 0, 0.35f, 400, 1600, 0.4f, 3); });
    put("columnBooster", [](Wave& w) { Noise(w, 0, 0.4f, 0.8f, 0.12f, 3, 47); Tone(w, 0, 0.35f, 1600, 400, 0.4f, 3); });
    put("rainbowBooster", [](Wave& w) { Arpeggio(w, 0, {Note(0), Note(4), Note(7), Note(12), Note(16), Note(19), Note(24)}, 0.04f, 0.3f, 0.4f); });
    put("ovenBooster", [](Wave& w) { Noise(w, 0, 0.5f, 0.7f, 0.04f, 2, 53); Tone(w, 0.1f, 0.35f, Note(-5), Note(7), 0.4f, 3); });
    // Assigns a finished wave instead of adding to the empty one. The arguments are the key in
    // semitones from A, the tempo in beats a minute and the seed that fixes the melody.
    put("music_home", [](Wave& w) { w = Music(3, 112, 5); }, 0.6f);
    put("music_map", [](Wave& w) { w = Music(0, 120, 9); }, 0.6f);
    put("music_play", [](Wave& w) { w = Music(5, 128, 13); }, 0.6f);
    count = n;
    return n;
}

const std::vector<std::string>& MusicNames() {
    // Load tells loops from effects by this list, so a loop left out of it would be read whole and
    // held in memory like an effect.
    static const std::vector<std::string> names = {"music_home", "music_map", "music_play"};
    return names;
}

int Load() {
    if (AudioClips::Has("swap")) return static_cast<int>(AudioClips::Names().size());
    // Stands as the reason when no file is found; the calls below get the same string to explain a
    // failure of their own.
    std::string reason = "missing";
    std::optional<std::filesystem::path> file = Resources::Resolve(kPackPath);
    std::optional<std::vector<ClipPack::Entry>> index;
    if (file) index = ClipPack::ReadIndex(*file, reason);
    // The effects are read now, whole; a music loop is read when a scene starts it and freed with
    // that scene, so only the loop playing takes memory.
    std::vector<std::shared_ptr<AudioClip>> effects;
    std::vector<ClipPack::Entry> music;
    if (index) {
        const auto& musicNames = MusicNames();
        for (ClipPack::Entry& e : *index) {
            if (std::find(musicNames.begin(), musicNames.end(), e.name) != musicNames.end()) {
                // A loop's samples are not read at this point, so damage to them does not show
                // until the loop is fetched.
                music.push_back(std::move(e));
            } else if (auto clip = ClipPack::ReadClip(*file, e, reason)) {
                effects.push_back(std::move(clip));
            } else {
                // One unreadable effect rejects the whole pack. Nothing has been registered yet,
                // so Generate does not mix with half a pack. The reset destroys the vector being
                // walked, so the break must follow at once.
                index.reset();
                break;
            }
        }
    }
    if (!index) {
        Log::Warning(std::string("Sound pack ") + kPackPath + " not used (" + reason + "): the sounds are made in-process");
        return Generate();
    }
    for (auto& clip : effects) AudioClips::Register(std::move(clip));
    for (ClipPack::Entry& e : music) {
        // The path and the entry are captured by copy, since the reader runs long after these
        // locals are gone. A failed read logs a warning and yields a null clip.
        AudioClips::RegisterOnDemand(e.name, [path = *file, e]() -> std::shared_ptr<AudioClip> {
            std::string error;
            std::shared_ptr<AudioClip> clip = ClipPack::ReadClip(path, e, error);
            if (!clip) Log::Warning("Music " + e.name + " not read from " + path.string() + ": " + error);
            return clip;
        });
    }
    return static_cast<int>(effects.size() + music.size());
}

bool WritePack(const std::filesystem::path& generatedFolder, std::string& error) {
    // Empties the registry so that the pack holds generated clips alone, and so that Generate
    // cannot return early. Clips registered before this call are replaced for the rest of the run.
    AudioClips::Clear();
    Generate();
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& name : AudioClips::Names()) clips.push_back(AudioClips::Get(name));
    // Uses the same relative path that Load resolves. A failed write comes back as the result,
    // with the cause left to ClipPack in error.
    return ClipPack::Write(generatedFolder / kPackPath, clips, error);
}

}  // namespace GameSounds

int BindGameSounds(AudioManager& audio) {
    int bound = 0;
    // ClipFields pairs a clip name with a pointer to a member, so each field is set by name. The
    // result counts the fields that got a clip, and is 0 when the registry is still empty.
    for (const auto& [name, field] : AudioManager::ClipFields()) {
        // Has before Get: a clip this build does not make is a silent field, not a warning per run.
        audio.*field = AudioClips::Has(name) ? AudioClips::Get(name) : nullptr;
        if (audio.*field) ++bound;
    }
    return bound;
}
