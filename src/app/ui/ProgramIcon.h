// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, 128 x 128 device-independent pixels (icons/Marvolentix.svg, rendered to
// icons/Marvolentix.png and, for scaled screens, Marvolentix@2x.png by scripts/render-icon.sh):
// the windows' icon and the About window's picture.

// The picture for a screen of that device pixel ratio: 128 x 128 device-independent pixels,
// drawn from the larger rendering beyond 1x so that it stays sharp.
QPixmap ProgramIconPixmap(qreal devicePixelRatio = 1.0);
// Both renderings, for the window manager to choose from.
QIcon ProgramIcon();
