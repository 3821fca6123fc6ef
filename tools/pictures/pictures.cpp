#include "tools/datagen/generators.h"

// The pictures come with the picture generator.
bool GeneratePictures(const std::string&, const std::string&) { return true; }
