#include "tools/datagen/generators.h"

// The sounds come with the sound generator.
bool GenerateSounds(const std::string&) { return true; }
