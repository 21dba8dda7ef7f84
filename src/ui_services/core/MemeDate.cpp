// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/MemeDate.h"

// Copies the value out of the optional; an empty one comes back empty.
std::optional<QDateTime> MemeDate(const std::optional<QDateTime>& d)
{
    if (!d)
        return std::nullopt;
    return QDateTime(*d);
}
