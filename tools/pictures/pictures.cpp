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

constexpr unsigned MAX_WORKERS = 4;

struct Job {
    const PictureSpec* picture;
    int factorIndex;
    size_t pixels;  // for ordering: largest first
};

std::vector<PictureSpec> AllPictures() {
    std::vector<PictureSpec> all;
    AddBlockPictures(all);
    AddItemPictures(all);
    AddFlamePictures(all);
    AddCharacterPictures(all);
    AddParticlePictures(all);
    AddBadgePictures(all);
    AddFontPictures(all);
    AddInterfacePictures(all);
    AddStudioPictures(all);
    AddTitlePictures(all);
    return all;
}

// The game decodes one picture per frame. Unfiltered rows in stored zlib
// blocks make decoding a plain copy; inflating compressed rows of the large
// sheets costs several times more than reading the bigger file.
constexpr PngPacking DATA_PACKING{0, 0, Z_DEFAULT_STRATEGY};

bool RunJob(const Job& job, const std::string& dataDir, const std::string& sheetDir) {
    const PictureSpec& picture = *job.picture;
    const int factor = FACTORS[job.factorIndex];
    Canvas canvas = RenderPicture(picture, factor);
    const std::vector<uint8_t> pixels = CanvasPixels(canvas, picture.colour);
    const std::string path = dataDir + "/" + picture.name + FACTOR_SUFFIX[job.factorIndex] + ".png";
    bool ok = WritePng(path, canvas.width, canvas.height, picture.colour, pixels, DATA_PACKING);
    if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (factor == ContactSheetFactor(picture)) {
        std::string sheetName = picture.name;
        std::replace(sheetName.begin(), sheetName.end(), '/', '_');
        const std::string sheetPath = sheetDir + "/" + sheetName + ".png";
        if (!WriteContactSheet(picture, CanvasFromPixels(pixels, canvas.width, canvas.height, picture.colour), factor,
                                sheetPath)) {
            std::fprintf(stderr, "cannot write %s\n", sheetPath.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool GeneratePictures(const std::string& dataDir, const std::string& sheetDir) {
    const std::vector<PictureSpec> all = AllPictures();
    std::vector<Job> jobs;
    for (const PictureSpec& picture : all) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(dataDir + "/" + picture.name).parent_path(), ec);
        const int resolutions = picture.threeResolutions ? 3 : 1;
        for (int i = 0; i < resolutions; ++i) {
            const size_t f = size_t(FACTORS[i]);
            jobs.push_back(Job{&picture, i, size_t(picture.cellW) * picture.cellH * picture.frames * f * f});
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
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_WORKERS);
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < count; ++i) workers.emplace_back(worker);
    worker();
    for (std::thread& t : workers) t.join();
    return ok;
}
