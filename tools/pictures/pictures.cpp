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

// Small files written quickly: zlib's best level on Paeth-filtered rows with
// the run-length strategy, a palette where a picture has few colours. (The
// default strategy saves a quarter of the bytes but makes the generator a
// third slower; rows filtered per picture by the smallest sum gain nothing
// over Paeth here.) The game decodes the files ahead of use on its loader's
// worker. Stored packing writes the same pixels uncompressed, for comparison.
constexpr PngPacking DATA_PACKING{PNG_FILTER_PAETH, Z_BEST_COMPRESSION, Z_RLE, true};
constexpr PngPacking STORED_PACKING{PNG_FILTER_NONE, Z_NO_COMPRESSION, Z_DEFAULT_STRATEGY, false};

// Contact sheets go to sheetDir; none when it is empty.
bool RunJob(const Job& job, const std::string& dataDir, const std::string& sheetDir, PictureFiles files) {
    const PictureSpec& picture = *job.picture;
    const int factor = FACTORS[job.factorIndex];
    Canvas canvas = RenderPicture(picture, factor);
    const std::vector<uint8_t> pixels = CanvasPixels(canvas, picture.colour);
    const std::string path = dataDir + "/" + picture.name + FACTOR_SUFFIX[job.factorIndex] + ".png";
    const PngPacking& packing = files == PICTURE_FILES_STORED ? STORED_PACKING : DATA_PACKING;
    bool ok = WritePng(path, canvas.width, canvas.height, picture.colour, pixels, packing);
    if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (!sheetDir.empty() && factor == ContactSheetFactor(picture)) {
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

bool GeneratePictures(const std::string& dataDir, const std::string& sheetDir, PictureFiles files) {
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
    if (!sheetDir.empty()) std::filesystem::create_directories(sheetDir, ec);
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels > b.pixels; });

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!RunJob(jobs[i], dataDir, sheetDir, files)) ok = false;
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_WORKERS);
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < count; ++i) workers.emplace_back(worker);
    worker();
    for (std::thread& t : workers) t.join();
    return ok;
}
