// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messages/core/InternalError.h"

#include <QStringList>

// Records the internal errors reported while it lives, instead of showing them.
class RecordedInternalErrors {
  public:
    RecordedInternalErrors()
        : m_previous(SetInternalErrorHandler([this](const QString& m) { messages.append(m); }))
    {
    }
    ~RecordedInternalErrors() { SetInternalErrorHandler(m_previous); }
    RecordedInternalErrors(const RecordedInternalErrors&) = delete;
    RecordedInternalErrors& operator=(const RecordedInternalErrors&) = delete;

    QStringList messages;

  private:
    InternalErrorHandler m_previous;
};
