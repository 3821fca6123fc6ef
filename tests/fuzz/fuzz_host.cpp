#include "tests/fuzz/fuzz_host.h"

#include <cstdio>
#include <cstring>

FuzzHost::FuzzHost() { std::freopen("/dev/null", "w", stdout); }

FILE* FuzzHost::OpenFile(const String& path, const String& mode) {
    if (mode != u"rb") return nullptr;
    // fmemopen refuses an empty buffer; an empty file reads as no bytes.
    return m_size ? fmemopen(const_cast<uint8_t*>(m_data), m_size, "rb") : std::fopen("/dev/null", "rb");
}

namespace {
// Where the state file's bytes end in the input: at the backup mark, or at
// the end when there is none.
size_t StateBytes(const uint8_t* data, size_t size) {
    const uint8_t* mark = static_cast<const uint8_t*>(
        memmem(data, size, STATE_BACKUP_MARK, sizeof STATE_BACKUP_MARK - 1));
    return mark ? size_t(mark - data) : size;
}
}  // namespace

String FuzzHost::LoadState() {
    if (m_serveSaved) {
        m_serveSaved = false;
        return m_saved;
    }
    return bbDecodeText(m_data, StateBytes(m_data, m_size));
}

String FuzzHost::LoadStateBackup() {
    const size_t state = StateBytes(m_data, m_size);
    if (state == m_size) return String();
    const size_t from = state + sizeof STATE_BACKUP_MARK - 1;
    return bbDecodeText(m_data + from, m_size - from);
}

int FuzzHost::SaveState(const String& state) {
    m_saved = state;
    return 0;
}
