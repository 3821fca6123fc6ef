// The two halves of the data generator.
#pragma once
#include <string>

// Every picture and font in three resolutions, plus one contact sheet per
// picture into sheetDir. Returns false on failure.
bool GeneratePictures(const std::string& dataDir, const std::string& sheetDir);

// Every sound effect (sfx/NNN.wav) and tune (sfx/TuneX.ogg).
bool GenerateSounds(const std::string& dataDir);
