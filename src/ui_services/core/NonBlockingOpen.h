// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <sys/stat.h>

class QFile;

// How a file the program reads (the settings file, the primes file) is opened: the open itself
// never waits. A FIFO or a device put in the file's place would hold a plain open, and the
// program with it, until something wrote to it. Only a regular file is kept; its descriptor is
// made blocking again and handed to the QFile, which closes it.
struct NonBlockingOpen {
    enum Outcome { Opened, NotRegular, Failed };
    Outcome outcome = Failed;
    // The system's error number when the open failed.
    int error = 0;
    // The opened file's status (device, inode, size, modification time).
    struct stat info {};
};

NonBlockingOpen OpenForReadingWithoutBlocking(QFile& file, const QString& path);
