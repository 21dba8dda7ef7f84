// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/AbsPath.h"

#include "ui_services/core/PathHelpers.h"
#include "ui_services/core/TextPassThrough.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

// Translates between file system paths and a text form: a volume name, then item names, joined by
// backslashes. AbsPath_f builds the text by finding the volume a path lies on and escaping each
// name below it; GetFitemAbsPath goes back, trying the volumes that bear the first name. Escaping
// keeps a backslash inside a name apart from a separator, so text must be split before its pieces
// are unescaped. The overloads without a volume list read the mounted volumes anew at each call.
constexpr QChar Separator = u'\\';

bool ItemExists(const QString& path)
{
    // exists() follows links and is false for one whose target is gone; the link itself still
    // counts as an item here.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString Child(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool Usable(const Volume& volume)
{
    const QFileInfo root(volume.rootPath);
    return !volume.name.isEmpty() && root.isDir() && root.isReadable();
}

// The volume with the longest mount point above `path`; null when none is.
const Volume* VolumeOf(const QString& path, const QList<Volume>& volumes)
{
    const Volume* best = nullptr;
    for (const Volume& volume : volumes) {
        const QString root = QDir::cleanPath(volume.rootPath);
        // The added slash keeps "/mnt/a" from counting as above "/mnt/ab".
        const bool above = root == u"/" || path == root || path.startsWith(root + u'/');
        if (above && (best == nullptr || root.size() > QDir::cleanPath(best->rootPath).size()))
            best = &volume;
    }
    return best;
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// A name this system can hold as one step of a path.
bool PlainName(const QString& name)
{
    // Checked after unescaping, since "%2F" becomes a slash and would turn one name into several
    // steps. An empty name passes; GetFitemAbsPath deals with it.
    return name != u"." && name != u".." && !name.contains(u'/');
}

} // namespace

QString AbsPathEscapeName(const QString& name)
{
    QString text;
    text.reserve(name.size());
    for (const QChar c : name) {
        // The percent sign is escaped too, so a name that really contains "%41" is written "%2541"
        // and reads back unchanged.
        if (c == u'%' || c == Separator || c.unicode() < 0x20 || c.unicode() == 0x7F)
            text += u'%' + QStringLiteral("%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            text += c;
    }
    return text;
}

QString AbsPathUnescapeName(QStringView text)
{
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A percent sign without two hex digits after it stays as it is: "50%" and "%4" come back
        // unaltered.
        if (text[i] == u'%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            // "%5C" gives 5 * 16 + 12 = 92, the backslash.
            name += QChar(static_cast<char16_t>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            name += text[i];
        }
    }
    return name;
}

QList<Volume> MountedVolumes()
{
    // The root comes first and is always present, so an absolute path has at least this volume
    // above it.
    QList<Volume> volumes{{QStringLiteral("/"), QStringLiteral("/")}};
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady())
            continue;
        const QString root = QDir::cleanPath(storage.rootPath());
        // Files mounted over files (as containers do) are no volumes.
        const QFileInfo info(root);
        if (root == u"/" || !info.isDir() || !info.isReadable())
            continue;
        if (std::any_of(
                volumes.cbegin(), volumes.cend(), [&](const Volume& v) { return v.rootPath == root; }))
            continue;
        volumes.append({root, root});
    }
    return volumes;
}

QString AbsPath_f(const QString& item, bool markFolders, const QList<Volume>& volumes)
{
    if (item.isEmpty())
        return {};
    const QString path = QDir::cleanPath(QFileInfo(item).absoluteFilePath());
    const Volume* volume = VolumeOf(path, volumes);
    if (volume == nullptr)
        return {};
    // Below "/mnt/x" the rest starts with a slash, below "/" it does not; skipping empty parts
    // makes both split alike, and leaves no names for the volume itself.
    const QString below = path.mid(QDir::cleanPath(volume->rootPath).size());
    QString text = AbsPathEscapeName(Fncts::Naff(volume->name, false, false));
    for (const QString& name : below.split(u'/', Qt::SkipEmptyParts))
        text += Separator + AbsPathEscapeName(Fncts::Naff(name, false, false));
    if (markFolders && QFileInfo(path).isDir())
        text += Separator;
    return text;
}

QString AbsPath_f(const QString& item, bool markFolders)
{
    return AbsPath_f(item, markFolders, MountedVolumes());
}

QString GetFitemAbsPath(const QString& path, bool followAlias, const QList<Volume>& volumes)
{
    QString text = path;
    // Drops the folder mark that AbsPath_f may add. Only one goes: a second leaves an empty last
    // name, which no volume accepts.
    if (text.endsWith(Separator))
        text.chop(1);
    text = Fncts::NrmStgEnc(text, static_cast<quint32>(-128));
    if (text.isEmpty())
        return {};
    QStringList names;
    for (const QStringView piece : QStringView(text).split(Separator))
        names.append(AbsPathUnescapeName(piece));
    if (names[0].isEmpty())
        return {};
    const qsizetype last = names.size() - 1;
    for (qsizetype i = 1; i <= last; ++i)
        if (!PlainName(names[i]))
            return {};

    // Volumes named exactly so come first, then those named so in another letter case: two
    // volumes whose names differ only in case each keep their own files.
    QList<const Volume*> candidates;
    for (const Qt::CaseSensitivity pass : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (const Volume& volume : volumes)
            if (Usable(volume) && volume.name.compare(names[0], pass) == 0 && !candidates.contains(&volume))
                candidates.append(&volume);

    // An existing item wins, even on a later candidate. Otherwise the first volume holding the
    // parent folder serves, so a file still to be created gets a path.
    const Volume* chosen = nullptr;
    const Volume* fallback = nullptr;
    for (const Volume* volume : candidates) {
        QString folder = QDir::cleanPath(volume->rootPath);
        bool rejected = false;
        for (qsizetype i = 1; i < last; ++i) {
            if (names[i].isEmpty()) {
                rejected = true;
                break;
            }
            folder = Child(folder, names[i]);
            // Stopping at a missing folder is enough: the isDir test below then drops this volume.
            if (!ItemExists(folder))
                break;
        }
        if (rejected || !QFileInfo(folder).isDir())
            continue;
        // The text named the volume alone, so its root is the answer.
        if (last == 0) {
            chosen = volume;
            break;
        }
        if (!names[last].isEmpty()) {
            if (ItemExists(Child(folder, names[last]))) {
                chosen = volume;
                break;
            }
            if (fallback == nullptr)
                fallback = volume;
        }
    }
    if (chosen == nullptr)
        chosen = fallback;
    if (chosen == nullptr)
        return {};
    QString item = QDir::cleanPath(chosen->rootPath);
    for (qsizetype i = 1; i <= last; ++i)
        item = Child(item, names[i]);
    return last >= 1 ? GetItemMoT_f(item, followAlias) : item;
}

QString GetFitemAbsPath(const QString& path, bool followAlias)
{
    return GetFitemAbsPath(path, followAlias, MountedVolumes());
}

QString AbsPathDisplay(const QString& path)
{
    const QStringList names = path.split(Separator, Qt::SkipEmptyParts);
    if (names.isEmpty())
        return {};
    QString shown = AbsPathUnescapeName(names.front());
    for (qsizetype i = 1; i < names.size(); ++i) {
        // A volume named "/" already ends in a slash: "/\home\a" is shown as "/home/a", not
        // "//home/a".
        if (!shown.endsWith(u'/'))
            shown += u'/';
        shown += AbsPathUnescapeName(names[i]);
    }
    return shown;
}
