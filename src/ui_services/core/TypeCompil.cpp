// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/TypeCompil.h"

#include <QSysInfo>
#include <QtGlobal>

// Joins the kernel's name, the word size, the Qt version and the compiler's version into one line
// of text.
QString TypeCompil()
{
    QString compiler;
#if defined(__clang__)
    // Tested before GCC because Clang defines __GNUC__ as well.
    compiler =
        QStringLiteral("Clang %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    compiler = QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    compiler = QStringLiteral("unknown compiler");
#endif
    QString system = QSysInfo::kernelType();
    // Writing to index 0 needs a non-empty string; "linux" becomes "Linux".
    if (!system.isEmpty())
        system[0] = system[0].toUpper();
    return QStringLiteral("%1 %2 bits (Qt %3, %4)")
        .arg(system)
        .arg(QSysInfo::WordSize)
        .arg(QStringLiteral(QT_VERSION_STR), compiler);
}
