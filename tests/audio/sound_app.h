// An application whose create, suspend and resume run what a test gives it,
// for audio tests that go through the host and the delegate.
#pragma once
#include <functional>

#include "host/app.h"

class SoundApp : public c_App {
public:
    std::function<void()> onCreate, onSuspend, onResume;

    SoundApp* m_new() {
        c_App::m_new();
        return this;
    }
    int p_OnCreate() override { return Run(onCreate); }
    int p_OnSuspend() override { return Run(onSuspend); }
    int p_OnResume() override { return Run(onResume); }

private:
    static int Run(const std::function<void()>& f) {
        if (f) f();
        return 0;
    }
};
