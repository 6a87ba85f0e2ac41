#pragma once

// What a window shows of its places to a screen reader: a fixed number of places, each with
// a name, a square and a selected state, the place of the keyboard's focus, and a status line
// that says what the last action did.
// The window asks its owner through this interface, so that the platform knows nothing of
// what the places are.

#include "platform/types/basic_types.h"

#include <string>

namespace tesu {

class AccessiblePlaces {
public:
    virtual ~AccessiblePlaces() = default;

    // The same for the life of the window.
    virtual int AccessiblePlaceCount() const = 0;
    // UTF-8.
    virtual std::string AccessiblePlaceName(int place) const = 0;
    // In client coordinates.
    virtual CRect AccessiblePlaceRect(int place) const = 0;
    virtual bool AccessiblePlaceSelected(int place) const = 0;
    // The place the keyboard is at, or -1.
    virtual int AccessibleFocusPlace() const = 0;
    // What the window as a whole is, and what its status line says now (UTF-8).
    virtual std::string AccessibleWindowName() const = 0;
    virtual std::string AccessibleStatus() const = 0;
};

} // namespace tesu
