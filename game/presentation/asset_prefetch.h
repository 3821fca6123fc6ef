// Work ahead for the staged loading: a worker thread reads and decodes the
// pictures of the coming loading steps, so that a step on the main thread
// only adopts finished pixels and makes the texture. What a slot ends up
// holding does not depend on it: a step takes the worker's picture only when
// it is of the very file the step names, and otherwise decodes that file
// itself.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "graphics/picture_file.h"
#include "host/bbstring.h"

constexpr int PREFETCH_AHEAD = 5;  // pictures queued or decoded ahead, at most

class c_AssetPrefetch {
public:
    c_AssetPrefetch() = default;
    ~c_AssetPrefetch();  // stops and joins the worker
    c_AssetPrefetch(const c_AssetPrefetch&) = delete;
    c_AssetPrefetch& operator=(const c_AssetPrefetch&) = delete;

    // The files (game paths) of the coming picture steps in step order, at
    // most PREFETCH_AHEAD. Queued work that matches is kept, the rest
    // dropped, and the worker is started when it is not running.
    void Plan(const String* files, int count);
    // The decoded, premultiplied picture of this file: the worker's when the
    // file is first in line and the worker has begun it (waiting for it to
    // finish if need be), else decoded here; a file that is not first in
    // line drops all queued work, since the plan has changed.
    DecodedPicture Take(const String& path);
    // Loading has finished: stops the worker, frees what it held and gives
    // the memory freed during loading back to the system.
    void Finish();

    // Pictures queued, and those of them the worker has finished.
    int Queued();
    int Finished();

    int m_TakenAhead = 0;    // pictures taken from the worker so far
    int m_DecodedHere = 0;   // pictures the caller's thread decoded itself

private:
    enum JobState { JOB_QUEUED, JOB_WORKING, JOB_DONE };
    // Memory for the picture's texture: taken from the main thread's heap
    // by the main thread, touched page by page by the worker, and freed by
    // the main thread right before it makes the texture (see WarmUp).
    enum WarmState { WARM_NONE, WARM_COLD, WARM_TOUCHING, WARM_READY };
    struct Job {
        String path;
        unsigned id = 0;
        JobState state = JOB_QUEUED;
        DecodedPicture picture;
        WarmState warmState = WARM_NONE;
        void* warm = nullptr;
        size_t warmBytes = 0;
    };

    Job& At(int i) { return m_Jobs[(m_First + i) % PREFETCH_AHEAD]; }
    Job* FindJob(unsigned id);
    int FirstWith(JobState state, WarmState warm);
    void DropFrom(int i);  // with the lock held
    void PopFirst();       // with the lock held
    void ProvideWarmMemory();
    void Stop();
    void WorkerLoop();
    void Decode(std::unique_lock<std::mutex>& lock, Job& job);
    void Touch(std::unique_lock<std::mutex>& lock, Job& job);

    Job m_Jobs[PREFETCH_AHEAD];  // a ring: m_Count jobs from m_First on, in step order
    int m_First = 0, m_Count = 0;
    unsigned m_NextId = 1;
    bool m_Stopping = false;
    bool m_TrimOnStop = false;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::thread m_Worker;
};
