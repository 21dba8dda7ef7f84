// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/core/InternalError.h"

#include "messages/core/Fncts.h"

#include <QMutex>

#include <cstdio>
#include <utility>

namespace {
// Keeps one process-wide handler behind a mutex and passes reported messages to it, or to standard
// error when none is set.
QMutex gMutex;
InternalErrorHandler gHandler;
} // namespace

InternalErrorHandler SetInternalErrorHandler(InternalErrorHandler handler)
{
    QMutexLocker lock(&gMutex);
    return std::exchange(gHandler, std::move(handler));
}

void ShowInternalError(const QString& detail)
{
    ShowInternalErrorMessage(QStringLiteral("Error ! Please contact the authors.") + Fncts::LineEnd + detail);
}

void ShowInternalErrorMessage(const QString& message)
{
    InternalErrorHandler handler;
    {
        // The lock covers only the copy: a handler that reports an error or installs another would
        // otherwise deadlock on this non-recursive mutex.
        QMutexLocker lock(&gMutex);
        handler = gHandler;
    }
    if (handler)
        handler(message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}
