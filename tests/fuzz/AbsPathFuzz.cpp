// SPDX-License-Identifier: GPL-3.0-or-later
// GetFitemAbsPath on arbitrary path strings, over a small tree of awkward names and over the real
// root volume: it must never crash, and whatever existing item it finds must give the same item
// back through AbsPath_f.
#include "ui_services/core/AbsPath.h"
#include "ui_services/core/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Tree {
    QTemporaryDir dir;
    QList<Volume> volumes;
    Tree()
    {
        const QString root = dir.path();
        for (const char* folder : {"Docs", "a\\b", "été", ".cache", "100%", "Docs/sous dossier"})
            QDir(root).mkpath(QString::fromUtf8(folder));
        for (const char* file :
             {"Docs/liste.txt", "a\\b/c\\d.txt", "été/%41.txt", ".cache/..x", "Docs/sous dossier/f"}) {
            QFile f(root + u'/' + QString::fromUtf8(file));
            f.open(QIODevice::WriteOnly);
        }
        QFile::link(root + QStringLiteral("/Docs/liste.txt"), root + QStringLiteral("/Docs/lien"));
        QFile::link(root + QStringLiteral("/absent"), root + QStringLiteral("/Docs/mort"));
        volumes = {{QStringLiteral("/"), QStringLiteral("/")},
                   {QStringLiteral("Disque"), root},
                   {QStringLiteral("disque"), root + QStringLiteral("/Docs")},
                   {QStringLiteral("Absent"), root + QStringLiteral("/nulle part")}};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Tree tree;
    if (size == 0)
        return 0;
    const bool followAlias = (data[0] & 1) != 0;
    const QString path =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString item = GetFitemAbsPath(path, followAlias, tree.volumes);
    if (item.isEmpty())
        return 0;
    if (!item.startsWith(u'/') || item != QDir::cleanPath(item))
        std::abort();
    // An existing item comes back (a missing one may be found again on another volume of the same
    // name that holds a file so named). Not after following a link: its target may lie anywhere.
    if (!followAlias && PasNil_Existe_Alias(item, false)) {
        const QString stored = AbsPath_f(item, false, tree.volumes);
        if (stored.isEmpty() || GetFitemAbsPath(stored, false, tree.volumes) != item)
            std::abort();
    }
    return 0;
}
