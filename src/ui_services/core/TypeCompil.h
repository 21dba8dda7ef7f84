// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What this build was compiled for, fixed at build time: e.g. "Linux 64-bit (Qt 6.4.2,
// GCC 12.2.0)".
QString TypeCompil();
