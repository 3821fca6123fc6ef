// fuzebrix_datagen <data dir> <contact sheet dir>: writes the game's data.
#include <cstdio>
#include <thread>

#include "tools/datagen/generators.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data dir> <contact sheet dir>\n", argv[0]);
        return 2;
    }
    const std::string dataDir = argv[1], sheetDir = argv[2];
    bool soundsOk = false;
    std::thread sounds([&] { soundsOk = GenerateSounds(dataDir); });
    bool picturesOk = GeneratePictures(dataDir, sheetDir);
    sounds.join();
    if (!picturesOk || !soundsOk) {
        std::fprintf(stderr, "data generation failed\n");
        return 1;
    }
    return 0;
}
