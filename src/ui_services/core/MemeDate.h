// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

#include <optional>

// A new date-time holding the same moment and time zone as `d` (none stays none); changing the
// copy later leaves `d` as it was.
std::optional<QDateTime> MemeDate(const std::optional<QDateTime>& d);
