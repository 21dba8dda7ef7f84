// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/VerMaJ.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

// Decides what the user is told after an update check, and whether a start-up check is due. The
// evaluation takes the outcome as one text, tells a failure from a response by the absence of a
// line feed, then checks the first three lines of the body and compares versions. It returns a
// beep flag and an optional dialog. A check the user did not ask for shows a dialog only for a
// newer version.
constexpr qint16 IconNote = 0;
constexpr qint16 IconCaution = 1;

QString WithLfOnly(QString text)
{
    // The pairs go first: replacing lone CRs before them would turn each CR LF into two line feeds
    // and shift the lines that are read by position.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

VerMaJDecision Impossible(const VerMaJTexts& texts, const QString& explanation)
{
    VerMaJDialog dialog;
    dialog.message = texts.impossible;
    dialog.explanation = explanation;
    dialog.actionCaption = texts.ok;
    dialog.icon = IconCaution;
    return {true, dialog};
}

// The numbers of a version ("1.05.2" gives 1, 5, 2), without leading zeros; none when it does not
// begin with one.
std::optional<QStringList> VersionNumbers(QStringView version)
{
    // Blanks before the first number are accepted, so "v. 1.6" reads like "v.1.6" once its "v." is
    // cut off.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)*)"));
    const QRegularExpressionMatch match = pattern.match(version.toString());
    if (!match.hasMatch())
        return std::nullopt;
    QStringList numbers = match.captured(1).split(u'.');
    for (QString& number : numbers) {
        // The last digit stays, so "00" becomes "0" and not an empty string.
        while (number.size() > 1 && number.startsWith(u'0'))
            number.remove(0, 1);
    }
    return numbers;
}

// The failure's cause and number ("3 le serveur est introuvable") in the dialog's words.
QString ErrorExplanation(const QString& outcome)
{
    const qsizetype blank = outcome.indexOf(u' ');
    bool numbered = false;
    const int number = outcome.left(blank).toInt(&numbered);
    // Text without a leading number and a blank is shown whole; "3 le serveur est introuvable" is
    // split into cause and number.
    if (blank < 0 || !numbered)
        return outcome;
    return Fncts::FillTemplate(Localisation::Txt_Ver_Cause(),
                               {outcome.mid(blank + 1), QString::number(number)});
}

} // namespace

QString VerMaJHistoryPage(const QString& versionFileUrl)
{
    // "_V.txt" is six characters long; the minimum keeps a shorter text from being cut by more
    // than it has.
    return versionFileUrl.chopped(std::min<qsizetype>(6, versionFileUrl.size())) +
           QStringLiteral("_AffV.html");
}

bool VerMaJSafeDownloadUrl(const QString& address)
{
    if (!address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return false;
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && url.userInfo().isEmpty() &&
           !url.authority().contains(u'@');
}

std::optional<int> VerMaJCompareVersions(QStringView a, QStringView b)
{
    const std::optional<QStringList> left = VersionNumbers(a);
    const std::optional<QStringList> right = VersionNumbers(b);
    if (!left || !right)
        return std::nullopt;
    for (qsizetype i = 0; i < std::max(left->size(), right->size()); ++i) {
        // The shorter version is filled with zeros, so 1.5 and 1.5.0 compare as equal.
        const QString x = left->value(i, QStringLiteral("0"));
        const QString y = right->value(i, QStringLiteral("0"));
        // Leading zeros are gone: the longer number is the larger, whatever its length.
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        // With equal lengths, the order of the digits as text is their order as numbers, so no
        // conversion can overflow.
        if (const int order = x.compare(y); order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

QString VerMaJNotes(QString notes)
{
    while (notes.endsWith(u'\n'))
        notes.chop(1);
    // This comes before the search for a remaining "-- ", which would otherwise match inside a "
    // -- " and lose its line break. "-- a -- b" ends as two lines, "• a" and "• b".
    notes.replace(QStringLiteral(" -- "), QStringLiteral("\n• "));
    const qsizetype first = notes.indexOf(QStringLiteral("-- "));
    if (first >= 0)
        notes.replace(first, 3, QStringLiteral("• "));
    return notes;
}

VerMaJDecision VrfVerMaJEvaluate(const QString& outcome,
                                 bool userAsked,
                                 const VerMaJTexts& texts,
                                 const QString& historyPage)
{
    const QString text = WithLfOnly(outcome);
    const qsizetype urlEnd = text.indexOf(u'\n');
    // VerMaJErrorOutcome removes line breaks, so a failed request always ends up here.
    if (urlEnd < 0) {
        if (!userAsked)
            return {};
        return Impossible(texts, ErrorExplanation(text));
    }
    QString body = text.mid(urlEnd + 1);
    const qsizetype older = body.indexOf(QStringLiteral("Older versions"));
    if (older >= 0)
        body.truncate(older);
    const QStringList lines = body.split(u'\n');
    // value() gives an empty string for a line that is not there, so a short body fails the tests
    // below instead of reading out of range.
    const QString line1 = lines.value(0);
    const QString line2 = lines.value(1);
    const QString line3 = lines.value(2);
    const bool versionLine = line3.startsWith(QStringLiteral("v."), Qt::CaseInsensitive);
    // sliced(2) needs at least two characters, which the "v." test has already established.
    const std::optional<int> order =
        versionLine ? VerMaJCompareVersions(QStringView(line3).sliced(2), texts.version) : std::nullopt;
    const bool versionFile = line1.startsWith(QStringLiteral("Release Notes"), Qt::CaseInsensitive) &&
                             VerMaJSafeDownloadUrl(line2) && order.has_value();
    if (!versionFile) {
        if (!userAsked)
            return {};
        return Impossible(texts, {});
    }

    VerMaJDialog dialog;
    dialog.explanation = line3;
    dialog.icon = IconNote;
    if (*order > 0) {
        // The notes follow the third line feed of the body.
        qsizetype at = -1;
        // Each turn moves to the next line feed; with fewer than three, the position ends at -1
        // and the notes stay empty.
        for (int n = 0; n < 3 && (at = body.indexOf(u'\n', at + 1)) >= 0; ++n) {
        }
        const QString notes = at < 0 ? QString() : body.mid(at + 1);
        dialog.message = texts.newUpdate;
        dialog.explanation += Fncts::LineEnd + VerMaJNotes(notes);
        dialog.actionCaption = texts.webSite;
        dialog.cancelCaption = texts.close;
        dialog.alternateCaption = texts.history;
        dialog.actionUrl = line2;
        dialog.alternateUrl = historyPage;
        // The beep draws attention to a dialog that the user did not ask for.
        return {!userAsked, dialog};
    }
    if (!userAsked)
        return {};
    dialog.message = texts.upToDate;
    dialog.actionCaption = texts.ok;
    dialog.cancelCaption = texts.history;
    dialog.cancelUrl = historyPage;
    return {false, dialog};
}

QString VerMaJErrorOutcome(int errorNumber, const QString& message)
{
    QString text = QString::number(errorNumber) + u' ' + message;
    // Breaks are removed, not replaced by blanks, so words they separated are joined.
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

qint64 VerMaJDayNumber(const QDateTime& moment)
{
    constexpr qint64 SecondsPerDay = 86400;
    const qint64 seconds = moment.toSecsSinceEpoch();
    // Rounded down, so that a moment before 1970 still falls on its own day.
    return seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
}

bool VerMaJAutoCheckDue(bool autoCheckUpdt, const QDateTime& dateDuJour, const QDateTime& dateDerLaunch)
{
    if (!autoCheckUpdt || !dateDuJour.isValid() || !dateDerLaunch.isValid())
        return false;
    // Days are compared, not elapsed hours: launches at 23:59 and 00:01 UTC make a check due after
    // two minutes. A clock set back gives zero or less, so no check.
    return VerMaJDayNumber(dateDuJour) - VerMaJDayNumber(dateDerLaunch) > 0;
}
