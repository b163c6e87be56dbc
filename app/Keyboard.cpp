/*
 * Reads and switches the Caps Lock toggle through one replaceable device. The default device talks
 * to XKB on the core keyboard of Qt's X11 connection. Without an X11 display, that device reads
 * nothing and writes nothing.
 */
#include "app/Keyboard.h"

#include <QGuiApplication>

// After Qt's headers: Xlib defines macros (Bool, None, KeyPress) that Qt's names clash with.
#include <X11/XKBlib.h>

namespace torvane::keyboard {
namespace {

Display* x11Display() {
    // The X11 interface is null on non-X11 platforms and null when no application exists, and so
    // is the display then.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

CapsLockDevice xkb() {
    return {[]() -> std::optional<bool> {
                Display* display = x11Display();
                XkbStateRec state{};
                if (!display || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
                    return std::nullopt;
                // Caps Lock is on when the Lock modifier is among the locked modifiers.
                return (state.locked_mods & LockMask) != 0;
            },
            [](bool on) {
                Display* display = x11Display();
                if (!display)
                    return;
                XkbLockModifiers(display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
                // Flushes so the lock request reaches the server now rather than with the next
                // event round.
                XFlush(display);
            }};
}

CapsLockDevice& device() {
    // Made on first use; setCapsLockDevice replaces it in place.
    static CapsLockDevice d = xkb();
    return d;
}

} // namespace

void setCapsLockDevice(CapsLockDevice d) {
    // A device missing either function is replaced by XKB's, so read and write are never empty.
    device() = d.read && d.write ? std::move(d) : xkb();
}

void setCapsLock(bool on) {
    device().write(on);
}

std::optional<bool> capsLock() {
    return device().read();
}

} // namespace torvane::keyboard
