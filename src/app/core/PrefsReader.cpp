// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsReader.h"

#include "words/core/WordsText.h"

#include "app/core/PrefsValue.h"
#include "primes/core/PrimeTable.h"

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

// Field `index` of a comma-separated value; missing fields are empty.
QStringView Field(QStringView value, qsizetype index)
{
    qsizetype start = 0;
    for (qsizetype n = 0; n < index; ++n) {
        const qsizetype comma = value.indexOf(u',', start);
        if (comma < 0)
            return {};
        start = comma + 1;
    }
    const qsizetype comma = value.indexOf(u',', start);
    return comma < 0 ? value.mid(start) : value.mid(start, comma - start);
}

template <class Int, std::size_t N> std::array<Int, N> Fields(QStringView value)
{
    std::array<Int, N> numbers{};
    for (std::size_t i = 0; i < N; ++i)
        numbers[i] = PrefsNumber<Int>(Field(value, static_cast<qsizetype>(i)));
    return numbers;
}

bool Is(QStringView key, QStringView name)
{
    return key.compare(name, Qt::CaseInsensitive) == 0;
}

// Applies one line's value; false when the value names a row or button that does not exist.
bool Apply(Prefs& prefs, QStringView key, QStringView value)
{
    namespace K = PrefsKeys;
    if (Is(key, K::DateLaunch)) {
        const QDateTime date = QDateTime::fromString(value.toString(), u"yyyy-MM-dd HH:mm:ss");
        if (date.isValid())
            prefs.dateLaunch = date;
    } else if (Is(key, K::DejaDonne)) {
        prefs.dejaDonne = PrefsBool(value);
    } else if (Is(key, K::AutoCheckUpdt)) {
        prefs.autoCheckUpdt = PrefsBool(value);
    } else if (Is(key, K::WinMain)) {
        prefs.winMain = Fields<qint32, 4>(value);
    } else if (Is(key, K::Majuscule)) {
        prefs.majuscule = PrefsBool(value);
    } else if (Is(key, K::WinNBP)) {
        prefs.winNBP = Fields<qint16, 4>(value);
    } else if (Is(key, K::ListeVisible)) {
        prefs.listeVisible = PrefsBool(value);
    } else if (Is(key, K::FichierNbres1ers)) {
        prefs.fichierNbres1ers = value.toString();
    } else if (Is(key, K::NbreNbPparLigne)) {
        // The list window's field holds 1 to 999; anything else would reach the primes file writer.
        const auto count = PrefsNumber<qint16>(value);
        prefs.nbreNbPparLigne = count >= 1 && count <= 999 ? count : qint16{10};
    } else if (Is(key, K::BaseOrg) || Is(key, K::BaseDest)) {
        const auto row = PrefsNumber<qint32>(value);
        if (row < 0 || row >= PrefsBaseRows)
            return false;
        (Is(key, K::BaseOrg) ? prefs.baseOrgRow : prefs.baseDestRow) = row;
    } else if (Is(key, K::Radio09AZ)) {
        const auto index = PrefsNumber<qint32>(value);
        if (index < 0 || index >= PrefsRadio09AZButtons)
            return false;
        prefs.radio09AZ = index;
    } else if (Is(key, K::FormatAuto)) {
        prefs.formatAuto = PrefsBool(value);
    } else if (Is(key, K::TraitUnion)) {
        prefs.traitUnion = PrefsBool(value);
    } else if (Is(key, K::Langue)) {
        prefs.langCode = value.toString();
    } else if (Is(key, K::Monnaie)) {
        prefs.monnaie = value.toString();
    } else if (Is(key, K::Centime)) {
        prefs.centime = value.toString();
    } else if (Is(key, K::Monnaies)) {
        prefs.monnaies = value.toString();
    } else if (Is(key, K::Centimes)) {
        prefs.centimes = value.toString();
    } else if (Is(key, K::MemoryBudget)) {
        // Unusable, absent, or beyond this machine's memory (a file from a larger machine, or a
        // default written by an earlier version there): the machine's default.
        const auto budget = PrefsStrictPositive(value);
        prefs.memoryBudget = budget && *budget <= 2 * PrimeTable::DefaultMemoryBudget() ? *budget : 0;
    } else if (Is(key, K::MonnaieFeminin)) {
        prefs.monnaieFeminin = PrefsBool(value);
    } else if (Is(key, K::CentimeFeminin)) {
        prefs.centimeFeminin = PrefsBool(value);
    } else if (Is(key, K::Orthographe1990)) {
        prefs.orthographe1990 = PrefsBool(value);
    }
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
        // A bad value is passed over: one hand-edited line must not cost the settings after it.
        if (!Apply(result.prefs, key, value) && !result.error)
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
