// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Runs `check` with a user's ordinary rights and returns what it returns. Run as root (which
// reads and writes everything), it runs in a child process that has become the user "nobody",
// so that a test of permissions means the same for root as for a user; the folders it uses must
// let "nobody" through. Otherwise it runs in place.
inline QByteArray AsUnprivileged(const std::function<QByteArray()>& check)
{
    if (::geteuid() != 0)
        return check();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        constexpr uid_t Nobody = 65534;
        const QByteArray out = ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 ? check() : "setuid failed";
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray out;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}
