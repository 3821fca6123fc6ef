#include "tests/fuzz/fuzz_host.h"

#include <cstdio>

FuzzHost::FuzzHost() { std::freopen("/dev/null", "w", stdout); }

FILE* FuzzHost::OpenFile(const String& path, const String& mode) {
    if (mode != u"rb") return nullptr;
    // fmemopen refuses an empty buffer; an empty file reads as no bytes.
    return m_size ? fmemopen(const_cast<uint8_t*>(m_data), m_size, "rb") : std::fopen("/dev/null", "rb");
}

String FuzzHost::LoadState() {
    if (m_serveSaved) {
        m_serveSaved = false;
        return m_saved;
    }
    return bbDecodeText(m_data, m_size);
}

int FuzzHost::SaveState(const String& state) {
    m_saved = state;
    return 0;
}
