// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/ProgramIcon.h"

// The resources live in a static library: they are registered by hand, outside any namespace.
static void LoadProgramIconResources()
{
    static bool loaded = false;
    if (!loaded) {
        Q_INIT_RESOURCE(app_icons);
        loaded = true;
    }
}

QPixmap ProgramIconPixmap()
{
    LoadProgramIconResources();
    return QPixmap(QStringLiteral(":/app/Marvolentix.png"));
}

QIcon ProgramIcon()
{
    return QIcon(ProgramIconPixmap());
}
