// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/ProgramIcon.h"

#include <QtMath>

// The resources live in a static library: they are registered by hand, outside any namespace.
static void LoadProgramIconResources()
{
    static bool loaded = false;
    if (!loaded) {
        Q_INIT_RESOURCE(app_icons);
        loaded = true;
    }
}

namespace {
constexpr int IconSide = 128;
} // namespace

QPixmap ProgramIconPixmap(qreal devicePixelRatio)
{
    LoadProgramIconResources();
    // Up to 1x the plain rendering goes out untouched, so its pixels and its device-independent
    // units are the same.
    if (devicePixelRatio <= 1.0)
        return QPixmap(QStringLiteral(":/app/Marvolentix.png"));
    // Rounded up to whole pixels: a ratio of 1.5 gives 192, and 1.1 gives 140.8, hence 141.
    const int side = qCeil(IconSide * devicePixelRatio);
    QPixmap large(QStringLiteral(":/app/Marvolentix@2x.png"));
    if (large.width() != side)
        large = large.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Without this ratio a 256-pixel picture would be laid out 256 units wide instead of 128.
    large.setDevicePixelRatio(devicePixelRatio);
    return large;
}

QIcon ProgramIcon()
{
    LoadProgramIconResources();
    QIcon icon(QStringLiteral(":/app/Marvolentix.png"));
    icon.addFile(QStringLiteral(":/app/Marvolentix@2x.png"));
    return icon;
}
