// The sound half of the data generator: effects as WAVE, tunes as Ogg Vorbis.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/layout/sounds.h"
#include "tools/datagen/generators.h"
#include "tools/sounds/effects.h"
#include "tools/sounds/ogg_writer.h"
#include "tools/sounds/tunes.h"
#include "tools/sounds/wave_writer.h"

namespace {

constexpr float TUNE_QUALITY = 0.4f;

// Ties a tune's file name to the function that writes its score. The function is called later, on
// the tune's own thread.
struct TuneFile {
    const char* name;
    synth::Tune (*write)();
    int serial;  // Ogg stream serial number, fixed so the bytes never change
};

constexpr TuneFile TUNE_FILES[] = {
    {TUNES[0].name, synth::TuneA, 0x7A},
    {TUNES[1].name, synth::TuneB, 0x7B},
    {TUNES[2].name, synth::TuneC, 0x7C},
};
// Stops the build when TUNE_COUNT changes without a matching row above.
static_assert(sizeof TUNE_FILES / sizeof TUNE_FILES[0] == TUNE_COUNT, "a recipe for every tune");

// Slot 7 becomes "007.wav". No separator is added, so sfxDir has to end with one.
std::string EffectPath(const std::string& sfxDir, int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.wav", slot);
    return sfxDir + name;
}

// A malformed score is caught and reported here because this runs as a thread's function, and an
// exception leaving it would end the program.
bool WriteTune(const std::string& sfxDir, const TuneFile& tune) {
    try {
        const std::vector<float> pcm = synth::RenderLoop(synth::Compose(tune.write()));
        synth::OggSettings settings;
        settings.sampleRate = synth::SAMPLE_RATE;
        settings.quality = TUNE_QUALITY;
        settings.serial = tune.serial;
        return synth::WriteOggVorbis(sfxDir + tune.name + ".ogg", pcm, settings);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "%s: %s\n", tune.name, error.what());
        return false;
    }
}

bool WriteEffects(const std::string& sfxDir) {
    bool ok = true;
    // The write stands before && ok, so one failed effect does not keep the rest from being
    // written.
    for (const synth::Effect& effect : synth::MakeEffects())
        ok = synth::WriteWave(EffectPath(sfxDir, effect.slot), effect.samples, synth::SAMPLE_RATE) && ok;
    return ok;
}

}  // namespace

bool GenerateSounds(const std::string& dataDir) {
    const std::string sfxDir = dataDir + "/" + FUZEBRIX_SFX_DIR;
    std::error_code error;
    std::filesystem::create_directories(sfxDir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", sfxDir.c_str(), error.message().c_str());
        return false;
    }
    // Each tune renders and encodes on its own thread; the effects are quick.
    constexpr size_t TUNE_FILE_COUNT = sizeof TUNE_FILES / sizeof TUNE_FILES[0];
    // Each thread writes only its own element, so no lock is needed. The results are read after
    // the joins.
    bool tuneOk[TUNE_FILE_COUNT] = {};
    std::vector<std::thread> workers;
    // i is captured by value because the loop goes on changing it while the threads start.
    for (size_t i = 0; i < TUNE_FILE_COUNT; ++i)
        workers.emplace_back([&, i] { tuneOk[i] = WriteTune(sfxDir, TUNE_FILES[i]); });
    bool ok = WriteEffects(sfxDir);
    // Joining comes before any return: the threads use sfxDir and tuneOk by reference, and
    // destroying a joinable std::thread terminates the program.
    for (std::thread& worker : workers) worker.join();
    for (bool tune : tuneOk) ok = ok && tune;
    return ok;
}
