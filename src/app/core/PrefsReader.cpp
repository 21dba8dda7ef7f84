// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsReader.h"

#include "words/core/WordsText.h"

#include "app/core/PrefsTable.h"
#include "app/core/PrefsValue.h"

#include <QStringList>

#include <algorithm>

namespace {

// The text cut at CR, LF or CR LF. A final line end opens no extra line.
QList<QStringView> Lines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool AffHelpTagOf(const QList<QStringView>& lines)
{
    const QString head = PrefsKeys::AffHelpTag.toString() + PrefsKeys::Separator.toString();
    for (const QStringView line : lines)
        if (line.startsWith(head, Qt::CaseInsensitive))
            return PrefsBool(line.mid(head.size()));
    return true;
}

} // namespace

PrefsParseResult PrefsParse(QByteArrayView bytes, const QDateTime& dateDuJour)
{
    PrefsParseResult result;
    result.prefs = PrefsDefaults(dateDuJour);
    const QString text = QString::fromUtf8(bytes);
    const QList<QStringView> lines = Lines(text);
    result.affHelpTag = AffHelpTagOf(lines);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const qsizetype separator = lines[n].indexOf(PrefsKeys::Separator);
        if (separator < 0)
            continue;
        const QStringView key = lines[n].left(separator);
        const QStringView value = lines[n].mid(separator + PrefsKeys::Separator.size());
        const PrefsSetting* setting = PrefsSettingOf(key);
        // A bad value is passed over: one hand-edited line must not cost the settings after it.
        if (setting != nullptr && !setting->read(result.prefs, value) && !result.error)
            result.error = PrefsReadError{key.toString(), value.toString(), n + 1};
    }
    return result;
}

QPoint PrefsWinMainPosition(const Prefs& prefs, QSize screen, QSize window)
{
    const qint64 left = prefs.winMain ? (*prefs.winMain)[0] : -1;
    const qint64 top = prefs.winMain ? (*prefs.winMain)[1] : -1;
    // In 64 bits: a saved left near the 32-bit limit plus the width may not wrap.
    if (left < 0 || top < 30 || screen.width() < left + window.width() ||
        screen.height() < top + window.height()) {
        // 60 from the top, higher on a screen that leaves no room for it under the title bar.
        constexpr int TitleBar = 30;
        return {20, std::clamp(screen.height() - window.height() - TitleBar, 30, 60)};
    }
    return {static_cast<int>(left), static_cast<int>(top)};
}

std::optional<qint32> PrefsLangRow(QStringView code)
{
    // The rows of the language menu, whose texts are the codes ("en", "fr", "ch be", "be").
    const std::span<const QStringView> rows = WordsLanguageRows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (code.compare(rows[row], Qt::CaseInsensitive) == 0)
            return static_cast<qint32>(row);
    return std::nullopt;
}

QString PrefsLangErrorDetail(const QString& code)
{
    return QStringLiteral("PrefsCharger, LangNbreLettr = '") + code + u'\'';
}
