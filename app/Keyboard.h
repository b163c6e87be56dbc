#pragma once

// The Caps Lock toggle, through X11 XKB where the program runs on X11; elsewhere (Wayland,
// the offscreen platform of the tests) it is neither read nor switched.

#include <functional>
#include <optional>

namespace torvane::keyboard {

// Where the toggle is read and switched. The program's own goes to XKB; a test puts a
// fake in its place to see what the program asks for.
struct CapsLockDevice {
    std::function<std::optional<bool>()> read; // nothing when it cannot be read
    std::function<void(bool on)> write;
};
void setCapsLockDevice(CapsLockDevice device); // an empty device brings back XKB's

void setCapsLock(bool on);
// Whether Caps Lock is on; nothing where it cannot be read.
std::optional<bool> capsLock();

} // namespace torvane::keyboard
