// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/InChild.h"

#include <unistd.h>

// Runs `check` with a user's ordinary rights and returns what it returns. Run as root (which
// reads and writes everything), it runs in a child process that has become the user "nobody",
// so that a test of permissions means the same for root as for a user; the folders it uses must
// let "nobody" through. Otherwise it runs in place.
inline QByteArray AsUnprivileged(const std::function<QByteArray()>& check)
{
    if (::geteuid() != 0)
        return check();
    return InChild([&] {
        constexpr uid_t Nobody = 65534;
        return ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 ? check() : QByteArray("setuid failed");
    });
}
