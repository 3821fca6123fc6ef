/*
 * Moves the process into a new temporary directory holding a link to dataDir, which must be
 * absolute because a relative link target resolves from the link's own directory.
 */
#include "support/game_data_dir.h"

#include <unistd.h>

#include <cstdlib>

#include "support/process.h"

GameDataDir::GameDataDir(const char* dataDir) {
    char buf[4096];
    m_old = getcwd(buf, sizeof buf) ? buf : ".";
    m_path = MakeTempDir();
    m_ok = symlink(dataDir, (m_path + "/data").c_str()) == 0 && chdir(m_path.c_str()) == 0;
}

GameDataDir::~GameDataDir() {
    if (chdir(m_old.c_str()) != 0) std::abort();
}
