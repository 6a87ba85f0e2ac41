// Prints the lock keys as the application sees them, on the platform the environment names.

#include "platform/window/lock_keys.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const tesu::LockKeyState keys = tesu::ReadLockKeys();
    std::printf("caps=%d num=%d scroll=%d\n", keys.caps, keys.num, keys.scroll);
    return 0;
}
