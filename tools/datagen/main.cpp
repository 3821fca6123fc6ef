// fuzebrix_datagen <data dir> <contact sheet dir>: writes the game's data.
// fuzebrix_datagen --stored-pictures <dir>: only the pictures, uncompressed
// (the same pixels as the game's files, for comparison).
#include <cstdio>
#include <cstring>
#include <thread>

#include "tools/datagen/generators.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--stored-pictures") == 0)
        return GeneratePictures(argv[2], "", PICTURE_FILES_STORED) ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data dir> <contact sheet dir>\n       %s --stored-pictures <dir>\n", argv[0],
                     argv[0]);
        return 2;
    }
    const std::string dataDir = argv[1], sheetDir = argv[2];
    bool soundsOk = false;
    std::thread sounds([&] { soundsOk = GenerateSounds(dataDir); });
    bool picturesOk = GeneratePictures(dataDir, sheetDir, PICTURE_FILES_PACKED);
    sounds.join();
    if (!picturesOk || !soundsOk) {
        std::fprintf(stderr, "data generation failed\n");
        return 1;
    }
    return 0;
}
