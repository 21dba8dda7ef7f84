// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, 128 x 128 pixels (icons/Marvolentix.svg, rendered to icons/Marvolentix.png
// by scripts/render-icon.sh): the windows' icon and the About window's picture.
QPixmap ProgramIconPixmap();
QIcon ProgramIcon();
