// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/PathHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// QFileInfo::exists() follows links and is false for one whose target is gone; the second test
// keeps such a link as existing.
bool ItemExists(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

} // namespace

bool Fncts::DossPasPack_f(const QString& item)
{
    return !item.isEmpty() && QFileInfo(item).isDir() && !IsPackage_f(item);
}

QString Extension_f(const QString& item)
{
    // Cleaning drops a final "/", after which fileName() would be empty: "a/b.d/" gives "b.d",
    // hence ".d".
    const QString name = QFileInfo(QDir::cleanPath(item)).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    // A single dot at the start (".profile") marks a hidden name, not an extension.
    if (dot == 0 && name.count(u'.') == 1)
        return {};
    return name.mid(dot);
}

bool PasNil_Existe_Alias(const QString& item, bool checkAlias)
{
    if (item.isEmpty())
        return false;
    const QFileInfo info(item);
    if (!ItemExists(info))
        return false;
    if (checkAlias && info.isSymLink()) {
        const QString target = GetItemMoT_f(item, true);
        // GetItemMoT_f hands back the alias itself when its chain leads nowhere, so a result that
        // is still a link means a broken alias.
        return !target.isEmpty() && !QFileInfo(target).isSymLink();
    }
    return true;
}

QString GetItemMoT_f(const QString& item, bool followAlias)
{
    if (item.isEmpty())
        return {};
    // Cleaning works on the text alone: "a/../b" becomes "b" even where "a" is a link to another
    // folder.
    const QString path = QDir::cleanPath(QFileInfo(item).absoluteFilePath());
    const QFileInfo info(path);
    if (path == u"/")
        return ItemExists(info) ? path : QString();
    if (followAlias && info.isSymLink()) {
        // Empty when the chain of links ends nowhere (or loops): the alias itself is kept.
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

QString RetDossCetApp()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // With no application object, the folder comes from the kernel's link to the running
    // executable.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
