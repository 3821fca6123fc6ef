// The two halves of the data generator.
#pragma once
#include <string>

enum PictureFiles {
    PICTURE_FILES_PACKED,  // the game's files, compressed
    PICTURE_FILES_STORED,  // the same pixels uncompressed, to compare with
};

// Every picture and font in three resolutions, plus one contact sheet per
// picture into sheetDir (none when it is empty). Returns false on failure.
bool GeneratePictures(const std::string& dataDir, const std::string& sheetDir, PictureFiles files);

// Every sound effect (sfx/NNN.wav) and tune (sfx/TuneX.ogg).
bool GenerateSounds(const std::string& dataDir);
