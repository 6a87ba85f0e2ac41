#pragma once

// The game view's keys as a table: each action by its name, with its default keys and what it
// does, so that a key is one row of CTESUView::KeyBindings().

#include "platform/window/window_messages.h"

#include <array>

namespace tesu {

class CTESUView;

// What the view's keys do, each action by its name.
enum class KeyAction {
    CursorLeft,
    CursorUp,
    CursorRight,
    CursorDown,
    PressPlace,
    Cancel,
    TakeBack,
    Hint,
    SayLastMove,
    SayWhere,
    SayTurn,
};

// How a key came: held down and repeated, and whether it ended a hint shown or searched for,
// as every key the view takes does first.
struct KeyPress {
    bool repeated = false;
    bool clearedHint = false;
};

// One of the view's keys: the action, its default keys (0 where it has no second one), and
// what it does.
struct KeyBinding {
    KeyAction action;
    std::array<UINT, 2> keys;
    void (*run)(CTESUView& view, const KeyPress& press);
};

} // namespace tesu
