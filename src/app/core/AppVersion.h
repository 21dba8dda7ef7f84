// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's version, as shown to the user and compared with the published one.
inline constexpr const char* AppVersionText = "1.5.2";
inline constexpr const char* AppName = "Marvolentix";
