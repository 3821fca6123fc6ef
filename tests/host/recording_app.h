// An application that records what the framework calls, for host tests.
#pragma once
#include <functional>
#include <string>

#include "host/app.h"

class RecordingApp : public c_App {
public:
    std::string log;  // one letter per call: C create, S suspend, R resume, U update, D render
    int updates = 0, renders = 0, suspends = 0, resumes = 0;
    int createRate = 0;  // update rate set in p_OnCreate
    std::function<void(RecordingApp&)> onUpdate;

    RecordingApp* m_new() {
        c_App::m_new();
        return this;
    }
    int p_OnCreate() override {
        log += 'C';
        if (createRate) bb_app_SetUpdateRate(createRate);
        return 0;
    }
    int p_OnSuspend() override {
        log += 'S';
        ++suspends;
        return 0;
    }
    int p_OnResume() override {
        log += 'R';
        ++resumes;
        return 0;
    }
    int p_OnUpdate() override {
        log += 'U';
        ++updates;
        if (onUpdate) onUpdate(*this);
        return 0;
    }
    int p_OnRender() override {
        log += 'D';
        ++renders;
        return 0;
    }
};
