// Runs the game in a fresh working directory that sees the generated data/
// (so assets load) but keeps its own state file; the old working directory
// comes back on destruction.
#pragma once
#include <string>

class GameDataDir {
public:
    explicit GameDataDir(const char* dataDir);
    ~GameDataDir();
    GameDataDir(const GameDataDir&) = delete;
    GameDataDir& operator=(const GameDataDir&) = delete;

    bool ok() const { return m_ok; }
    const std::string& path() const { return m_path; }

private:
    std::string m_old, m_path;
    bool m_ok = false;
};
