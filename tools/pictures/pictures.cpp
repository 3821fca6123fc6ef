// Renders every picture at each resolution, writes the PNG files and one
// contact sheet per picture. Pictures are shared out over worker threads.
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tools/datagen/generators.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/contact_sheet.h"
#include "tools/pictures/sheet.h"

namespace {

constexpr unsigned kMaxWorkers = 4;

struct Job {
    const PictureSpec* spec;
    int factorIndex;
    size_t pixels;  // for ordering: largest first
};

std::vector<PictureSpec> AllPictures() {
    std::vector<PictureSpec> specs;
    AddBlockPictures(specs);
    AddItemPictures(specs);
    AddFlamePictures(specs);
    AddCharacterPictures(specs);
    AddParticlePictures(specs);
    AddBadgePictures(specs);
    AddFontPictures(specs);
    AddInterfacePictures(specs);
    AddStudioPictures(specs);
    AddTitlePictures(specs);
    return specs;
}

// The game decodes one picture per frame. Unfiltered rows in stored zlib
// blocks make decoding a plain copy; inflating compressed rows of the large
// sheets costs several times more than reading the bigger file.
constexpr PngPacking kDataPacking{0, 0, Z_DEFAULT_STRATEGY};

bool RunJob(const Job& job, const std::string& dataDir, const std::string& sheetDir) {
    const PictureSpec& spec = *job.spec;
    const int factor = kFactors[job.factorIndex];
    Canvas canvas = RenderPicture(spec, factor);
    const std::vector<uint8_t> pixels = CanvasPixels(canvas, spec.colour);
    const std::string path = dataDir + "/" + spec.name + kFactorSuffix[job.factorIndex] + ".png";
    bool ok = WritePng(path, canvas.width, canvas.height, spec.colour, pixels, kDataPacking);
    if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (factor == ContactSheetFactor(spec)) {
        std::string sheetName = spec.name;
        std::replace(sheetName.begin(), sheetName.end(), '/', '_');
        const std::string sheetPath = sheetDir + "/" + sheetName + ".png";
        if (!WriteContactSheet(spec, CanvasFromPixels(pixels, canvas.width, canvas.height, spec.colour), factor,
                                sheetPath)) {
            std::fprintf(stderr, "cannot write %s\n", sheetPath.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool GeneratePictures(const std::string& dataDir, const std::string& sheetDir) {
    const std::vector<PictureSpec> specs = AllPictures();
    std::vector<Job> jobs;
    for (const PictureSpec& spec : specs) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(dataDir + "/" + spec.name).parent_path(), ec);
        const int resolutions = spec.threeResolutions ? 3 : 1;
        for (int i = 0; i < resolutions; ++i) {
            const size_t f = size_t(kFactors[i]);
            jobs.push_back(Job{&spec, i, size_t(spec.cellW) * spec.cellH * spec.frames * f * f});
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(sheetDir, ec);
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels > b.pixels; });

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!RunJob(jobs[i], dataDir, sheetDir)) ok = false;
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < count; ++i) workers.emplace_back(worker);
    worker();
    for (std::thread& t : workers) t.join();
    return ok;
}
