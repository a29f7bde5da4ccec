/*
 * Builds each named sound from code instead of loading recordings. A catalogue maps names to
 * recipes, and RenderSound looks one up and runs it, so nothing is synthesised until it is asked
 * for. Short effects go through Effect, which prepares a buffer and a seeded random source, lets
 * the recipe add its layers and then normalises the mix. The music entries fill in a style and
 * leave the composing to ComposeLoop. Small helpers such as Bell, Blip and Burst only describe a
 * layer; it becomes sound when it is added to the buffer.
 */
#include "Effects.h"

#include "Music.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace SoundGen
{
namespace
{
constexpr int kEffectRate = 44100;

// MIDI numbers of the notes the effects use.
constexpr int G4 = 67, C5 = 72, E5 = 76, G5 = 79, C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, C7 = 96;

// Times are in seconds. Attack and release are fixed, so bells differ only in start, pitch,
// loudness, decay and length. Fields not set here keep the defaults of Tone.
Tone Bell(double start, int midi, double gain, double decay, double duration)
{
    Tone t;
    t.start = start;
    t.freq = NoteHz(midi);
    t.wave = Wave::Bell;
    t.gain = gain;
    t.attack = 0.003;
    t.decay = decay;
    t.duration = duration;
    t.release = 0.03;
    return t;
}

// Takes frequencies in hertz instead of a note number, for sounds that slide between two pitches.
// The caller also chooses the wave.
Tone Blip(double start, double duration, double freq, double freqEnd, Wave wave, double gain, double decay)
{
    Tone t;
    t.start = start;
    t.duration = duration;
    t.freq = freq;
    t.freqEnd = freqEnd;
    t.wave = wave;
    t.gain = gain;
    t.attack = 0.001;
    t.decay = decay;
    return t;
}

// Describes the noise only. Callers that need a setting without a parameter here, such as
// bandPass, change the returned value before adding it.
Noise Burst(double start, double duration, double cutoff, double cutoffEnd, double gain, double attack, double decay)
{
    Noise n;
    n.start = start;
    n.duration = duration;
    n.cutoff = cutoff;
    n.cutoffEnd = cutoffEnd;
    n.gain = gain;
    n.attack = attack;
    n.decay = decay;
    return n;
}

// Layers a sine that falls to 80 % of its pitch, a quieter sine an octave below and a very short
// noise burst. A pitch of 1500 gives 1500 to 1200 Hz over a 750 Hz body. The parts last at most
// 0.06 s, which is the full length of the "button" sound.
void Click(Buffer& b, Rng& rng, double start, double pitch)
{
    b.AddTone(Blip(start, 0.05, pitch, pitch * 0.8, Wave::Sine, 0.7, 0.012));
    b.AddTone(Blip(start, 0.06, pitch / 2, 0, Wave::Sine, 0.4, 0.018));
    b.AddNoise(Burst(start, 0.02, 3500, 0, 0.5, 0.0005, 0.004), rng);
}

// Starts one note every step seconds and lets each ring for tail seconds, so notes overlap when
// tail exceeds step. The sound needs (notes - 1) * step + tail seconds: three notes at 0.08 with a
// tail of 0.44 take 0.6 s, the length given to "good".
void Arpeggio(Buffer& b, std::initializer_list<int> notes, double step, Wave wave, double gain, double tail)
{
    double start = 0;
    for (int midi : notes)
    {
        Tone t;
        t.start = start;
        t.freq = NoteHz(midi);
        t.wave = wave;
        t.gain = gain;
        t.attack = 0.004;
        t.decay = tail / 2;
        t.duration = tail;
        t.release = 0.05;
        b.AddTone(t);
        start += step;
    }
}

void Sparkle(Buffer& b, Rng& rng, double start, double span, int count, double gain)
{
    // Notes of the C major pentatonic scale from C7 to C8, so random picks fit the C major chords
    // of the praise sounds. The argument of Below must follow the number of entries.
    static constexpr int kHigh[] = {C7, 98, 100, 103, 105, 108};
    for (int i = 0; i < count; ++i)
    {
        // Spreads the starts evenly and shifts each a little at random. With start 0.08, span 0.25
        // and count 4, the even part gives 0.08, 0.1425, 0.205 and 0.2675. Each bell lasts 0.2 s
        // more, so the buffer must extend beyond start + span * (count - 1) / count by at least
        // that.
        const double at = start + span * i / count + 0.01 * rng.Next();
        b.AddTone(Bell(at, kHigh[rng.Below(6)], gain, 0.06, 0.2));
    }
}

// Every render starts its own random source from the recipe's seed, so a sound does not depend on
// which others were rendered before it. Normalize has to come last, when all layers are in; the
// gains inside a recipe therefore set the balance between layers, not the final loudness.
Buffer Effect(double seconds, uint32_t seed, const std::function<void(Buffer&, Rng&)>& recipe)
{
    Buffer b(kEffectRate, seconds);
    Rng rng(seed);
    recipe(b, rng);
    b.Normalize(0.8);
    return b;
}

// The root is a MIDI note number: 60, 67 and 65 put the three loops in C, G and F. The sample rate
// and length are chosen by ComposeLoop.
Buffer Music(int root, double bpm, Wave lead, double leadDecay, bool ticks, uint32_t seed)
{
    MusicStyle style;
    style.rootMidi = root;
    style.bpm = bpm;
    style.lead = lead;
    style.leadDecay = leadDecay;
    style.ticks = ticks;
    style.seed = seed;
    return ComposeLoop(style);
}

using Recipe = std::function<Buffer()>;

// A tile click with a short bell on top; the selection sounds differ only in seed, click pitch and note.
Recipe BelledClick(uint32_t seed, double clickPitch, int note)
{
    // Both lambdas copy their values, because the recipe stays in the catalogue and runs long
    // after the parameters of BelledClick are gone.
    return [=]
    {
        return Effect(0.14, seed,
                      [=](Buffer& b, Rng& r)
                      {
                          Click(b, r, 0, clickPitch);
                          b.AddTone(Bell(0.005, note, 0.4, 0.04, 0.13));
                      });
    };
}

// The transparent comparator std::less<> lets RenderSound search with a string_view without
// building a string.
const std::map<std::string, Recipe, std::less<>>& Catalogue()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The map sorts by name, so the order of the entries below has no effect on
    // SoundNames, and a repeated name would leave only one entry.
    static const std::map<std::string, Recipe, std::less<>> catalogue = {
        {"bgm_home", [] { return Music(60, 100, Wave::Pluck, 0.45, false, 11); }},   // 19.2 s, C
        {"bgm_game", [] { return Music(67, 120, Wave::Bell, 0.35, true, 23); }},     // 16 s, G
        {"bgm_game_2", [] { return Music(65, 108, Wave::Marimba, 0.3, true, 37); }}, // 17.8 s, F
        {"button", [] { return Effect(0.06, 1, [](Buffer& b, Rng& r) { Click(b, r, 0, 1500); }); }},
        {"tile_click_2", [] { return Effect(0.09, 2, [](Buffer& b, Rng& r) { Click(b, r, 0, 1900); }); }},
        {"tile_click_sd2", BelledClick(3, 1700, E6)},
        {"tile_click_sd3", BelledClick(4, 1800, G6)},
        {"tile_click_sd4", BelledClick(5, 1900, A6)},
        {"mahjong_deselect_sd",
         []
         {
             return Effect(0.2, 6,
                           [](Buffer& b, Rng&)
                           {
                               // Two falling tones about a semitone apart. Their 13 Hz difference
                               // at the start makes them beat against each other, which gives a
                               // rough, dull sound unlike the clear bells of a match.
                               b.AddTone(Blip(0, 0.2, 220, 150, Wave::Triangle, 0.8, 0.06));
                               b.AddTone(Blip(0, 0.2, 233, 160, Wave::Triangle, 0.4, 0.05));
                           });
         }},
        {"mahjong_match_sd4",
         []
         {
             return Effect(0.5, 7,
                           [](Buffer& b, Rng&)
                           {
                               // The second bell is a fifth higher and starts 0.07 s later; 0.07 +
                               // 0.43 fills the 0.5 s exactly.
                               b.AddTone(Bell(0, C6, 0.6, 0.12, 0.35));
                               b.AddTone(Bell(0.07, G6, 0.6, 0.15, 0.43));
                           });
         }},
        {"mahjong_match",
         []
         {
             return Effect(0.45, 8,
                           [](Buffer& b, Rng&)
                           {
                               // Here the step up is a fourth, from E6 to A6.
                               b.AddTone(Bell(0, E6, 0.6, 0.1, 0.3));
                               b.AddTone(Bell(0.06, A6, 0.6, 0.14, 0.39));
                           });
         }},
        {"mahjong_match_2",
         []
         {
             return Effect(0.5, 9,
                           [](Buffer& b, Rng& r)
                           {
                               b.AddTone(Bell(0, D6, 0.6, 0.1, 0.3));
                               b.AddTone(Bell(0.06, A6, 0.6, 0.14, 0.44));
                               Sparkle(b, r, 0.08, 0.25, 4, 0.12);
                           });
         }},
        {"mahjong_match_3",
         []
         {
             return Effect(0.55, 10,
                           [](Buffer& b, Rng&)
                           {
                               // Climbs a fifth and then a fourth, so the three bells span one
                               // octave. The last ends at 0.1 + 0.45 = 0.55 s, the buffer's
                               // length.
                               b.AddTone(Bell(0, G5, 0.5, 0.08, 0.25));
                               b.AddTone(Bell(0.05, D6, 0.5, 0.1, 0.3));
                               b.AddTone(Bell(0.1, G6, 0.6, 0.15, 0.45));
                           });
         }},
        {"good",
         [] {
             return Effect(0.6, 11, [](Buffer& b, Rng&) { Arpeggio(b, {C5, E5, G5}, 0.08, Wave::Pluck, 0.5, 0.44); });
         }},
        {"great",
         [] {
             return Effect(0.75, 12,
                           [](Buffer& b, Rng&) {
                               Arpeggio(b, {C5, E5, G5, C6}, 0.08, Wave::Pluck, 0.5, 0.5);
                           });
         }},
        {"awesome",
         []
         {
             return Effect(0.95, 13,
                           [](Buffer& b, Rng& r)
                           {
                               // The fifth note starts at 0.32 s and ends at 0.92 s, inside the
                               // 0.95 s buffer. An extra note would need a longer one.
                               Arpeggio(b, {C5, E5, G5, C6, E6}, 0.08, Wave::Pluck, 0.5, 0.6);
                               Sparkle(b, r, 0.4, 0.4, 6, 0.1);
                           });
         }},
        {"amazing",
         []
         {
             return Effect(1.2, 14,
                           [](Buffer& b, Rng& r)
                           {
                               Arpeggio(b, {C5, E5, G5, C6, E6, G6}, 0.07, Wave::Pluck, 0.5, 0.75);
                               // The chord sounds an octave above the listed notes, as C6, E6 and
                               // G6. It enters at 0.42 s, one step of 0.07 after the sixth
                               // arpeggio note at 0.35, and ends with the buffer at 1.2 s.
                               for (int midi : {C5, E5, G5})
                               {
                                   b.AddTone(Bell(0.42, midi + 12, 0.25, 0.3, 0.78));
                               }
                               Sparkle(b, r, 0.45, 0.6, 8, 0.1);
                           });
         }},
        {"combo_tile_sd", [] { return Effect(0.5, 15, [](Buffer& b, Rng& r) { Sparkle(b, r, 0, 0.3, 10, 0.3); }); }},
        {"maple_sound_1",
         []
         {
             return Effect(0.8, 16,
                           [](Buffer& b, Rng& r)
                           {
                               // The noise sweeps its cutoff upwards for the whole 0.8 s, and the
                               // bell joins at 0.3 s and ends with it.
                               b.AddNoise(Burst(0, 0.8, 600, 2500, 0.6, 0.25, 0), r);
                               b.AddTone(Bell(0.3, G6, 0.35, 0.2, 0.5));
                           });
         }},
        {"maple_sound_2",
         []
         {
             return Effect(0.9, 17,
                           [](Buffer& b, Rng& r)
                           {
                               static constexpr int kChimes[] = {C6, D6, E6, G6, A6};
                               for (int i = 0; i < 7; ++i)
                               {
                                   // Later chimes are shorter by as much as they start later, so
                                   // all end near 0.86 s: the last starts at about 0.42 and lasts
                                   // 0.44. The added 12 raises the table by an octave.
                                   b.AddTone(Bell(0.07 * i + 0.02 * r.Next(), kChimes[r.Below(5)] + 12, 0.3, 0.15,
                                                  0.86 - 0.07 * i));
                               }
                           });
         }},
        {"extra_score_remove",
         [] {
             return Effect(0.35, 18,
                           [](Buffer& b, Rng&) { b.AddTone(Blip(0, 0.35, 900, 300, Wave::Triangle, 0.8, 0.15)); });
         }},
        {"mahjong_show_sd",
         [] {
             return Effect(0.6, 19,
                           [](Buffer& b, Rng& r) { b.AddNoise(Burst(0, 0.6, 400, 4000, 0.8, 0.25, 0.12), r); });
         }},
        {"shuffle_use_sd",
         []
         {
             return Effect(0.9, 20,
                           [](Buffer& b, Rng& r)
                           {
                               for (int i = 0; i < 5; ++i)
                               {
                                   // Each swish starts with a higher cutoff, from 900 to 2100 in
                                   // steps of 300, and its click follows 0.12 s later at a pitch
                                   // rising from 1400 to 1800. A swish lasts 0.2 s but the next
                                   // starts after 0.15 s, so they overlap without gaps.
                                   b.AddNoise(Burst(0.15 * i, 0.2, 900 + 300 * i, 3500, 0.6, 0.04, 0.06), r);
                                   Click(b, r, 0.15 * i + 0.12, 1400 + 100 * i);
                               }
                           });
         }},
        {"hint",
         []
         {
             return Effect(0.7, 21,
                           [](Buffer& b, Rng& r)
                           {
                               // A C major chord played upwards from its third; the final C7 is
                               // the loudest and longest.
                               b.AddTone(Bell(0, E6, 0.4, 0.12, 0.4));
                               b.AddTone(Bell(0.09, G6, 0.4, 0.12, 0.4));
                               b.AddTone(Bell(0.18, C7, 0.45, 0.18, 0.52));
                               Sparkle(b, r, 0.2, 0.35, 5, 0.1);
                           });
         }},
        {"gamefailed",
         []
         {
             return Effect(1.3, 22,
                           [](Buffer& b, Rng&)
                           {
                               // Counts the notes of the falling chord, so that the last one can
                               // be treated differently. It starts at 0.44 s and is held for 0.86
                               // s with vibrato, up to the end at 1.3 s. The first two last 0.3 s
                               // at a spacing of 0.22 s and so run into the next.
                               int i = 0;
                               for (int midi : {G5, E5, C5})
                               {
                                   Tone t;
                                   t.start = 0.22 * i;
                                   t.duration = i == 2 ? 0.86 : 0.3;
                                   t.freq = NoteHz(midi);
                                   t.wave = Wave::SoftSquare;
                                   t.gain = 0.45;
                                   t.attack = 0.02;
                                   t.decay = i == 2 ? 0.5 : 0.2;
                                   t.release = 0.1;
                                   t.vibratoHz = i == 2 ? 5 : 0;
                                   t.vibratoDepth = i == 2 ? 0.006 : 0;
                                   b.AddTone(t);
                                   ++i;
                               }
                           });
         }},
        {"dlg_show_sd",
         []
         {
             return Effect(0.3, 23,
                           [](Buffer& b, Rng& r)
                           {
                               // The tone rises to three times its starting frequency while the
                               // noise cutoff rises with it.
                               b.AddTone(Blip(0, 0.18, 300, 900, Wave::Sine, 0.8, 0.06));
                               b.AddNoise(Burst(0, 0.3, 800, 3000, 0.3, 0.08, 0.06), r);
                           });
         }},
        {"bomb_tile_sd",
         []
         {
             return Effect(1.1, 24,
                           [](Buffer& b, Rng& r)
                           {
                               // A sine dropping from 120 to 40 Hz carries the low end, the noise
                               // darkens as its cutoff falls from 900 to 200, and the sparkle
                               // starts 0.25 s later.
                               b.AddTone(Blip(0, 0.7, 120, 40, Wave::Sine, 1.0, 0.25));
                               Noise boom = Burst(0, 0.9, 900, 200, 0.9, 0.002, 0.3);
                               boom.bandPass = false;
                               b.AddNoise(boom, r);
                               Sparkle(b, r, 0.25, 0.7, 10, 0.12);
                           });
         }},
        {"ranking_board_down",
         []
         {
             return Effect(0.45, 25,
                           [](Buffer& b, Rng& r)
                           {
                               b.AddTone(Blip(0, 0.3, 140, 60, Wave::Sine, 1.0, 0.08));
                               Noise thud = Burst(0, 0.2, 800, 0, 0.6, 0.001, 0.05);
                               thud.bandPass = false;
                               b.AddNoise(thud, r);
                               // The click comes 0.01 s after the low tone and the thud, at a
                               // lower pitch than the clicks of the tile sounds.
                               Click(b, r, 0.01, 900);
                           });
         }},
        {"target_card",
         [] {
             return Effect(0.4, 26,
                           [](Buffer& b, Rng& r) { b.AddNoise(Burst(0, 0.4, 1500, 5000, 0.8, 0.1, 0.08), r); });
         }},
        {"winsimple",
         []
         {
             return Effect(1.5, 27,
                           [](Buffer& b, Rng&)
                           {
                               Arpeggio(b, {C5, E5, G5}, 0.12, Wave::Pluck, 0.5, 0.4);
                               for (int midi : {C5, E5, G5, C6})
                               {
                                   // Uses Bell for its envelope and then replaces the wave. The
                                   // chord starts at 0.36 s, where a fourth arpeggio note would
                                   // fall, and lasts 1.14 s to fill the 1.5 s.
                                   Tone t = Bell(0.36, midi, 0.3, 0.45, 1.14);
                                   t.wave = Wave::Pluck;
                                   b.AddTone(t);
                               }
                           });
         }},
        {"success_4",
         []
         {
             return Effect(1.5, 28,
                           [](Buffer& b, Rng& r)
                           {
                               Arpeggio(b, {G4, C5, E5, G5}, 0.1, Wave::Bell, 0.45, 0.45);
                               // Both bells enter one step after the last arpeggio note at 0.3 s
                               // and ring to the end of the buffer.
                               b.AddTone(Bell(0.4, C6, 0.5, 0.45, 1.1));
                               b.AddTone(Bell(0.4, E6, 0.3, 0.4, 1.1));
                               Sparkle(b, r, 0.45, 0.8, 8, 0.1);
                           });
         }},
    };
    return catalogue;
}
} // namespace

std::vector<std::string> SoundNames()
{
    std::vector<std::string> names;
    for (const auto& entry : Catalogue())
    {
        names.push_back(entry.first);
    }
    return names;
}

// Nothing is cached: each call renders the sound again, so a caller that needs it repeatedly
// should keep the buffer.
std::optional<Buffer> RenderSound(std::string_view name)
{
    const auto& catalogue = Catalogue();
    const auto it = catalogue.find(name);
    if (it == catalogue.end())
    {
        return std::nullopt;
    }
    return it->second();
}

} // namespace SoundGen
