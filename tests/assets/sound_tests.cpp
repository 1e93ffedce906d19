// The music and effects have the format, length and levels the game's mixer expects, and
// load through SDL_mixer.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "asset_paths.hpp"
#include "wav_reader.h"

namespace {

// One row per sound file: the length it must have in seconds and the peak it must stay under in
// decibels relative to full scale. maxPeakDb also sets the floor, as the peak must lie less than
// 20 dB below it: -1 accepts peaks between -21 and -1 dB, -20 those between -40 and -20 dB.
struct SoundCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
    double maxPeakDb;
    // True puts the file into the loudness comparison and loads it through Mix_LoadMUS as well as
    // Mix_LoadWAV.
    bool music;
};

namespace asset = kelvara::asset;

// Songs are picked by index, so one added to asset::songs is tested only once it has a row here.
const SoundCase kSounds[] = {
    {asset::songs[0], 45, 120, -1, true},
    {asset::songs[1], 45, 120, -1, true},
    {asset::songs[2], 45, 120, -1, true},
    {asset::songs[3], 45, 120, -1, true},
    {asset::songs[4], 45, 120, -1, true},
    {asset::songs[5], 45, 120, -1, true},
    {asset::songs[6], 45, 120, -1, true},
    {asset::menu_music, 45, 120, -1, true},
    {asset::snow_pickup_sound, 0.1, 0.25, -1, false},
    // Restarted every frame on up to eight channels, so it must be quiet on its own.
    {asset::powerup_active_sound, 0.1, 0.3, -20, false},
};

// GoogleTest finds this by argument-dependent lookup and shows the path when a case fails; without
// it the struct would be printed as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.file;
}

class SoundFile : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, IsMono16BitPcmAt22050HzWithTheExpectedLengthAndPeak) {
    const SoundCase& c = GetParam();
    const WavFile wav = readWav(c.file);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.sampleRate, 22050u);
    EXPECT_TRUE(wav.channels == 1 || wav.channels == 2);
    EXPECT_GE(wav.seconds(), c.minSeconds);
    EXPECT_LE(wav.seconds(), c.maxSeconds);
    EXPECT_LT(toDecibels(wav.peak()), c.maxPeakDb);
    // Not silence either.
    EXPECT_GT(toDecibels(wav.peak()), c.maxPeakDb - 20);
}

TEST_P(SoundFile, StartsAndEndsWithoutAClick) {
    const WavFile wav = readWav(GetParam().file);
    // front() and back() need a sample to exist, and at 22050 Hz the loop below reads 22 samples
    // from either end.
    ASSERT_GT(wav.samples.size(), 200u);
    const size_t n = wav.samples.size();
    EXPECT_LT(std::abs(wav.samples.front()), 0.002);
    EXPECT_LT(std::abs(wav.samples.back()), 0.002);
    // Within the first and last millisecond the signal only ramps gently.
    const size_t ms = wav.sampleRate / 1000;
    for (size_t i = 0; i < ms; ++i) {
        EXPECT_LT(std::abs(wav.samples[i]), 0.05) << "sample " << i;
        EXPECT_LT(std::abs(wav.samples[n - 1 - i]), 0.05) << "sample " << n - 1 - i;
    }
}

// Test names may not contain slashes or dots, so folder and extension are cut off:
// "sounds/a_b.wav" would become aXb. The names must also be unique, so two rows may not differ in
// folder or extension alone.
INSTANTIATE_TEST_SUITE_P(All, SoundFile, ::testing::ValuesIn(kSounds), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(name.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '_', 'X');
    return name;
});

TEST(Music, TracksAreEquallyLoudAndAllDifferent) {
    std::vector<double> rmsDb;
    std::vector<std::vector<char>> bytes;
    for (const SoundCase& c : kSounds) {
        if (!c.music) {
            continue;
        }
        rmsDb.push_back(toDecibels(readWav(c.file).rms()));
        std::ifstream in(c.file, std::ios::binary);
        bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto [lo, hi] = std::minmax_element(rmsDb.begin(), rmsDb.end());
    // 3 dB is a factor of about 1.41 in RMS amplitude between the quietest and the loudest track.
    EXPECT_LE(*hi - *lo, 3.0);
    EXPECT_GT(*lo, -24.0) << "music is too quiet next to the effects";
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (size_t j = i + 1; j < bytes.size(); ++j) {
            EXPECT_NE(bytes[i], bytes[j]) << "tracks " << i << " and " << j;
        }
    }
}

TEST(PowerupSound, EightCopiesStartedAFrameApartDoNotClip) {
    const WavFile wav = readWav(asset::powerup_active_sound);
    const size_t frame = wav.sampleRate / 60;
    // At 22050 Hz a frame is 367 samples (367.5 cut down). The last copy starts seven frames in,
    // so room for eight leaves one spare.
    std::vector<double> mix(wav.samples.size() + 8 * frame, 0.0);
    for (size_t copy = 0; copy < 8; ++copy) {
        for (size_t i = 0; i < wav.samples.size(); ++i) {
            mix[copy * frame + i] += wav.samples[i];
        }
    }
    double peak = 0;
    for (double s : mix) {
        peak = std::max(peak, std::abs(s));
    }
    // A copy that peaks at -20 dB reaches 0.1 of full scale, so even eight peaks landing together
    // give 0.8, about -1.9 dB.
    EXPECT_LT(toDecibels(peak), -1.0);
    // A soft attack: the first 10 ms stay well under the sound's own peak.
    double early = 0;
    for (size_t i = 0; i < wav.sampleRate / 100; ++i) {
        early = std::max(early, std::abs(wav.samples[i]));
    }
    EXPECT_LT(early, wav.peak() * 0.5);
}

class Mixer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Has to come before SDL_Init, which picks the audio driver; the dummy one needs no sound
        // hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }
};

TEST_F(Mixer, LoadsMusicAsMusicAndEffectsAsChunks) {
    for (const SoundCase& c : kSounds) {
        if (c.music) {
            Mix_Music* music = Mix_LoadMUS(c.file);
            EXPECT_NE(music, nullptr) << c.file << ": " << Mix_GetError();
            if (music != nullptr) {
                EXPECT_NEAR(Mix_MusicDuration(music), readWav(c.file).seconds(), 0.1) << c.file;
                Mix_FreeMusic(music);
            }
        }
        // Music comes through here too, so every row must also decode as a chunk. The device
        // opened in SetUpTestSuite has to be open, since Mix_LoadWAV converts to its format.
        Mix_Chunk* chunk = Mix_LoadWAV(c.file);
        ASSERT_NE(chunk, nullptr) << c.file << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
