// A started headless host whose application records what the input API
// answers during each update, so tests see the device as the game does.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/desktop_mapping.h"
#include "input/input_api.h"
#include "input/input_device.h"
#include "tests/host/recording_app.h"
#include "tests/support/test_host.h"

class InputTest : public ::testing::Test {
protected:
    TestHost host;
    std::unique_ptr<RecordingApp> app{new RecordingApp()};

    void SetUp() override {
        app->m_new();
        host.Start();
        ASSERT_NE(bb_input_device, nullptr);
    }

    // Delivers the queued window-system events, as the loop's poll does.
    void Poll() { host.platform.PollEvents(); }
    // Runs one update and returns what `probe` read during it.
    int DuringUpdate(const std::function<int()>& probe) {
        int seen = 0;
        app->onUpdate = [&](RecordingApp&) { seen = probe(); };
        host.Tick();
        app->onUpdate = nullptr;
        return seen;
    }
    // Connects headless joystick `port` with these buttons and axes.
    void Plug(int port, std::vector<unsigned char> buttons, std::vector<float> axes = {}) {
        HeadlessPlatform::Joystick& joy = host.platform.JoystickState(port);
        joy.present = true;
        joy.buttons = std::move(buttons);
        joy.axes = std::move(axes);
    }
    c_InputDevice& device() { return *bb_input_device; }
    // Characters waiting in the queue, read out as the game would.
    std::vector<int> TakeChars() {
        std::vector<int> out;
        while (int c = bb_input_GetChar()) out.push_back(c);
        return out;
    }
};
