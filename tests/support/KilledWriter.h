// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/core/DurableFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

// A write of `path` that a kill -9 ends midway: a child process starts replacing the file as every
// writer of the program does (DurableFile), writes `partial`, and is killed while it waits to
// commit. What is left is what a real kill leaves; returns the temporary's path, empty on failure.
inline QString KillWriterMidway(const QString& path, const QByteArray& partial)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        DurableFile file(path);
        if (file.open() && file.write(partial)) {
            const QByteArray name = QFile::encodeName(file.target());
            [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], name.constData(), size_t(name.size()));
        }
        ::close(pipeFds[1]);
        for (;;)
            ::pause();
    }
    ::close(pipeFds[1]);
    QByteArray name;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        name.append(buffer, n);
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (name.isEmpty())
        return {};
    // open() names it NAME.tmp-PID-N beside the target.
    const QFileInfo target(QFile::decodeName(name));
    const QStringList left = target.absoluteDir().entryList(
        {target.fileName() + QStringLiteral(".tmp-") + QString::number(child) + QStringLiteral("-*")},
        QDir::Files | QDir::Hidden);
    return left.size() == 1 ? target.absoluteDir().filePath(left.first()) : QString();
}
