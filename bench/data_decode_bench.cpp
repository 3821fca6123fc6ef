// Decoding cost of every generated picture: the game loads one picture per
// update (1/60 s), decoding it with stb_image and premultiplying its alpha,
// so each file must decode well inside one frame at every resolution.
#define STB_IMAGE_HEADER_ONLY
#include <stb/stb_image.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int GREY_ALPHA = 2;
constexpr int BYTES_PER_RGBA_PIXEL = 4;

// The same premultiplication the surfaces apply after decoding.
void Premultiply(unsigned char* px, size_t pixels, int depth) {
    if (depth != GREY_ALPHA && depth != BYTES_PER_RGBA_PIXEL) return;
    const int colours = depth - 1;
    for (size_t i = 0; i < pixels; ++i, px += depth) {
        const unsigned a = px[colours];
        for (int c = 0; c < colours; ++c) px[c] = (unsigned char)(px[c] * a / 255);
    }
}

void DecodePicture(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            state.SkipWithError("missing file");
            return;
        }
        int w = 0, h = 0, depth = 0;
        unsigned char* px = stbi_load_from_file(f, &w, &h, &depth, 0);
        std::fclose(f);
        if (!px) {
            state.SkipWithError("decode failed");
            return;
        }
        Premultiply(px, size_t(w) * h, depth);
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
        state.counters["pixels"] = double(w) * h;
        state.counters["depth"] = depth;
    }
}

int RegisterPictures() {
    const std::filesystem::path dir(FUZEBRIX_DATA_DIR);
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png") files.push_back(it->path().lexically_relative(dir).string());
    std::sort(files.begin(), files.end());
    for (const std::string& name : files)
        benchmark::RegisterBenchmark(("DecodePicture/" + name).c_str(), DecodePicture, (dir / name).string())
            ->Unit(benchmark::kMillisecond);
    return int(files.size());
}

const int REGISTERED = RegisterPictures();

}  // namespace
