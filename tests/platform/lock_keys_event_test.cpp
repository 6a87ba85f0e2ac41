// The lock keys where the platform has no indicators to ask (here Qt's offscreen platform, as
// on Wayland): they follow the locked modifiers the key events carry.

#include "platform/window/lock_keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace tesu {
namespace {

struct Carried {
    quint32 nativeModifiers;
    bool caps;
    bool num;
};

TEST(LockKeysFromKeyEvents, FollowTheLockedModifiersTheEventsCarry) {
    const Carried cases[] = {
        {0x00, false, false}, {0x02, true, false},  {0x10, false, true},
        {0x12, true, true},   {0x01, false, false}, // Shift
        {0x0D, false, false},                       // Shift, Control and Alt
        {0x16, true, true},                         // Control with both locks
        {0x00, false, false},                       // and off again
    };
    for (const Carried& c : cases) {
        const QKeyEvent key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 38, 0x61,
                            c.nativeModifiers);
        const LockKeyState after = ReadLockKeys(key);
        EXPECT_EQ(after.caps, c.caps) << std::hex << c.nativeModifiers;
        EXPECT_EQ(after.num, c.num) << std::hex << c.nativeModifiers;
        EXPECT_FALSE(after.scroll) << std::hex << c.nativeModifiers;
        // Until the next key, the state is what the last one carried.
        const LockKeyState later = ReadLockKeys();
        EXPECT_EQ(later.caps, c.caps) << std::hex << c.nativeModifiers;
        EXPECT_EQ(later.num, c.num) << std::hex << c.nativeModifiers;
    }
}

} // namespace
} // namespace tesu
