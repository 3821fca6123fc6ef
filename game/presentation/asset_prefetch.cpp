#include "game/presentation/asset_prefetch.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Sizes of the texture the renderer will make for a picture: rows of whole
// blocks of four pixels padded to a cache line, one texel of 1, 2 or 4 bytes
// (RGB is kept as four).
constexpr size_t TEXTURE_BLOCK = 4;
constexpr size_t TEXTURE_ROW_ALIGN = 64;
constexpr size_t WARM_SLACK = 64 * 1024;
constexpr int RGB_DEPTH = 3, RGBX_BYTES = 4;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

size_t TextureBytes(const DecodedPicture& picture) {
    if (!picture.pixels) return 0;
    const size_t texel = picture.depth == RGB_DEPTH ? RGBX_BYTES : size_t(picture.depth);
    const size_t row = RoundUp(RoundUp(size_t(picture.width), TEXTURE_BLOCK) * texel, TEXTURE_ROW_ALIGN);
    return row * RoundUp(size_t(picture.height), TEXTURE_BLOCK) + WARM_SLACK;
}

void TouchPages(void* block, size_t bytes) {
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    unsigned char* p = static_cast<unsigned char*>(block);
    for (size_t i = 0; i < bytes; i += page) p[i] = 0;
}

}  // namespace

c_AssetPrefetch::~c_AssetPrefetch() { Stop(); }

c_AssetPrefetch::Job* c_AssetPrefetch::FindJob(unsigned id) {
    for (int i = 0; i < m_Count; ++i)
        if (At(i).id == id) return &At(i);
    return nullptr;
}

int c_AssetPrefetch::FirstWith(JobState state, WarmState warm) {
    for (int i = 0; i < m_Count; ++i)
        if (At(i).state == state && At(i).warmState == warm) return i;
    return -1;
}

// A dropped job that the worker is busy with stays the worker's until it is
// done: the worker then finds no job of that id and frees what it made (or
// the warm memory it touched).
void c_AssetPrefetch::DropFrom(int i) {
    for (int k = i; k < m_Count; ++k) {
        Job& job = At(k);
        if (job.state == JOB_DONE) gxtkDiscardPicture(job.picture);
        if (job.warmState != WARM_TOUCHING) std::free(job.warm);
        job = Job();
    }
    if (i < m_Count) m_Count = i;
}

// A page the process touches for the first time costs more here than
// decoding into it, and the renderer writes every page of a new texture.
// The main thread's heap gets a block of the texture's size for each decoded
// picture, the worker touches it, and the main thread frees it right before
// it makes the texture, whose allocation then finds pages that are there.
// (The block comes from the main thread so that it is in the heap the
// renderer allocates from.)
void c_AssetPrefetch::ProvideWarmMemory() {
    std::lock_guard<std::mutex> lock(m_Lock);
    for (int i = 0; i < m_Count; ++i) {
        Job& job = At(i);
        if (job.state != JOB_DONE || job.warmState != WARM_NONE || job.warmBytes == 0) continue;
        job.warm = std::malloc(job.warmBytes);
        if (job.warm) job.warmState = WARM_COLD;
    }
}

void c_AssetPrefetch::Plan(const String* files, int count) {
    if (count > PREFETCH_AHEAD) count = PREFETCH_AHEAD;
    ProvideWarmMemory();
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        int keep = 0;
        while (keep < m_Count && keep < count && At(keep).path == files[keep]) ++keep;
        DropFrom(keep);
        for (int i = keep; i < count; ++i) {
            Job& job = At(i);
            job.path = files[i];
            job.id = m_NextId++;
        }
        m_Count = count;
        start = count > 0 && (!m_Worker.joinable() || m_Stopping);
    }
    if (!start) {
        m_Changed.notify_all();
        return;
    }
    if (m_Worker.joinable()) m_Worker.join();  // one that was told to finish ends by itself
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stopping = false;
        m_TrimOnStop = false;
    }
    m_Worker = std::thread(&c_AssetPrefetch::WorkerLoop, this);
}

DecodedPicture c_AssetPrefetch::Take(const String& path) {
    std::unique_lock<std::mutex> lock(m_Lock);
    const bool first = m_Count > 0 && At(0).path == path;
    if (first && At(0).state != JOB_QUEUED) {
        m_Changed.wait(lock, [this] { return At(0).state == JOB_DONE; });
        Job& job = At(0);
        const DecodedPicture picture = job.picture;
        // A block the worker is touching right now is freed by the worker.
        void* warm = job.warmState == WARM_TOUCHING ? nullptr : job.warm;
        PopFirst();
        lock.unlock();
        std::free(warm);
        ++m_TakenAhead;
        return picture;
    }
    if (first) {
        PopFirst();  // not begun: decoding it here is quicker than waiting for the worker to be scheduled
    } else {
        DropFrom(0);
    }
    lock.unlock();
    DecodedPicture picture = gxtkReadPicture(path);
    gxtkPremultiply(picture);
    ++m_DecodedHere;
    return picture;
}

void c_AssetPrefetch::PopFirst() {
    At(0) = Job();
    m_First = (m_First + 1) % PREFETCH_AHEAD;
    --m_Count;
}

// The worker warms memory for the pictures next in line before it decodes
// further ahead.
void c_AssetPrefetch::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;) {
        int touch = -1, decode = -1;
        m_Changed.wait(lock, [&] {
            touch = FirstWith(JOB_DONE, WARM_COLD);
            decode = FirstWith(JOB_QUEUED, WARM_NONE);
            return m_Stopping || touch >= 0 || decode >= 0;
        });
        if (m_Stopping) break;
        if (touch >= 0) {
            Touch(lock, At(touch));
        } else {
            Decode(lock, At(decode));
        }
    }
    if (m_TrimOnStop) {
        lock.unlock();
        malloc_trim(0);  // gives the memory freed while loading back to the system
    }
}

void c_AssetPrefetch::Decode(std::unique_lock<std::mutex>& lock, Job& job) {
    job.state = JOB_WORKING;
    const String path = job.path;
    const unsigned id = job.id;
    lock.unlock();
    DecodedPicture picture = gxtkReadPicture(path);
    gxtkPremultiply(picture);
    lock.lock();
    if (Job* owner = FindJob(id)) {
        owner->picture = picture;
        owner->warmBytes = TextureBytes(picture);
        owner->state = JOB_DONE;
        m_Changed.notify_all();
    } else {
        gxtkDiscardPicture(picture);
    }
}

void c_AssetPrefetch::Touch(std::unique_lock<std::mutex>& lock, Job& job) {
    job.warmState = WARM_TOUCHING;
    void* block = job.warm;
    const size_t bytes = job.warmBytes;
    const unsigned id = job.id;
    lock.unlock();
    TouchPages(block, bytes);
    lock.lock();
    if (Job* owner = FindJob(id)) {
        owner->warmState = WARM_READY;
    } else {
        std::free(block);  // taken or dropped meanwhile
    }
}

int c_AssetPrefetch::Queued() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Count;
}

int c_AssetPrefetch::Finished() {
    std::lock_guard<std::mutex> lock(m_Lock);
    int n = 0;
    for (int i = 0; i < m_Count; ++i) n += At(i).state == JOB_DONE;
    return n;
}

void c_AssetPrefetch::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stopping = true;
        DropFrom(0);
    }
    m_Changed.notify_all();
    if (m_Worker.joinable()) m_Worker.join();
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Stopping = false;
    m_TrimOnStop = false;
}

// The worker ends by itself after trimming the heap, so that the last
// loading frame does not wait for either; it is joined when loading starts
// again, or on destruction.
void c_AssetPrefetch::Finish() {
    std::lock_guard<std::mutex> lock(m_Lock);
    DropFrom(0);
    if (!m_Worker.joinable()) return;
    m_Stopping = true;
    m_TrimOnStop = true;
    m_Changed.notify_all();
}
