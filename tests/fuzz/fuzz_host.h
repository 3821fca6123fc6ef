// The program's host for fuzz targets: a headless desktop host that serves
// the current input as the content of every file opened for reading and as
// the stored state, so that the real loaders read it the way they read files.
#pragma once
#include <cstddef>
#include <cstdint>

#include "startup/headless_host.h"

class FuzzHost : public HeadlessHost {
public:
    // The headless host; the game's log lines (standard output) are dropped.
    FuzzHost();

    void SetInput(const uint8_t* data, size_t size) {
        m_data = data;
        m_size = size;
    }

    FILE* OpenFile(const String& path, const String& mode) override;
    String LoadState() override;
    // Keeps the state in memory; it is what LoadState serves next.
    int SaveState(const String& state) override;
    const String& savedState() const { return m_saved; }
    void ServeSavedState() { m_serveSaved = true; }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    String m_saved;
    bool m_serveSaved = false;
};
