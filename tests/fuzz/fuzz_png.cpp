// libFuzzer target for picture files on the path every picture takes: the
// renderer loads a surface, which reads the file through gxtkLoadImageData
// (the host's file access, the PNG check, the size limit and stb_image) and
// takes over the pixels. Any input must end in a surface with pixels of the
// announced size, or in none, without crash, leak, undefined behaviour or an
// allocation larger than the largest picture the game uses needs.
#include <cstdint>

#include "graphics/renderer.h"
#include "graphics/surface.h"
#include "tests/fuzz/fuzz_host.h"

namespace {
constexpr int MAX_COMPONENTS = 4;
constexpr size_t PROBE_STRIDE = 61;  // pixels read to prove the block's size
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHost* host = new FuzzHost();
    static gxtkGraphics* graphics = new gxtkGraphics();
    host->SetInput(data, size);
    gxtkSurface* surface = new gxtkSurface();
    if (graphics->LoadSurface__UNSAFE__(surface, u"grelm://data/fuzz.png")) {
        if (!surface->m_Data || surface->m_Width < 1 || surface->m_Height < 1 || surface->m_Depth < 1 ||
            surface->m_Depth > MAX_COMPONENTS) {
            __builtin_trap();
        }
        const size_t bytes = size_t(surface->m_Width) * size_t(surface->m_Height) * size_t(surface->m_Depth);
        volatile unsigned sum = 0;
        for (size_t i = 0; i < bytes; i += PROBE_STRIDE) sum = sum + surface->m_Data[i];
        sum = sum + surface->m_Data[bytes - 1];
    }
    delete surface;
    return 0;
}
