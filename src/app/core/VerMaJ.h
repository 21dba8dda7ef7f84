// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// What the update check shows once its outcome is in (VrfVerMaJ without the windows and flags).
//
// The outcome text is the requested URL, a line break and the body of the version file, or an
// error text without line breaks when the request failed. Every line end is first taken as LF. The
// body's part from the first "Older versions" on is dropped; then line 1 must begin with
// "Release Notes", line 2 must be an https:// address with a host and no user information (it is
// offered to the browser) and line 3 must be "v." and a version, numbers separated by dots (the
// tests ignore letter case). The versions are compared as numbers (1.10 is after 1.9): only a
// newer one is announced; the same or an older one is up to date.
// After an evaluation the check counts as asked for by the user (AlertVerAjour becomes true).

// The texts VrfVerMaJ is given: the short version, then catalogue texts.
struct VerMaJTexts {
    QString version;    // "1.5.2"
    QString upToDate;   // Txt_Ver_a_jour
    QString newUpdate;  // Txt_Ver_Nouv
    QString impossible; // Txt_Ver_MaJ_impo
    QString ok;         // Btn_Ok
    QString history;    // Btn_Historic
    QString webSite;    // Btn_SiteWeb
    QString close;      // Btn_Fermer
};

// A dialog for MyDialogBox. The explanation holds the version file's release notes: show it as
// plain text, never as rich text.
struct VerMaJDialog {
    QString message;
    QString explanation;
    QString actionCaption;
    QString cancelCaption;
    QString alternateCaption; // empty: no third button
    qint16 icon = 0;          // icon code of MyDialogBox: 0 note, 1 caution
    // The page each answer opens; empty: nothing.
    QString actionUrl;
    QString cancelUrl;
    QString alternateUrl;
};

struct VerMaJDecision {
    bool beep = false;                  // one beep before the dialog (or alone)
    std::optional<VerMaJDialog> dialog; // none: nothing shown
};

// `userAsked` is AlertVerAjour; `historyPage` is the version history page (VerMaJHistoryPage).
VerMaJDecision VrfVerMaJEvaluate(const QString& outcome,
                                 bool userAsked,
                                 const VerMaJTexts& texts,
                                 const QString& historyPage);

// The version history page beside the version file: "…_V.txt" becomes "…_AffV.html".
QString VerMaJHistoryPage(const QString& versionFileUrl);

// An address the browser may be given: https, with a host, well formed, and no user information
// ("https://trusted.example@other.example/" reads as one host and opens the other).
bool VerMaJSafeDownloadUrl(const QString& address);

// The order of two versions written as numbers separated by dots ("1.5.2"; text after the
// numbers, as in "1.6.0 beta", is left out; a missing number counts as 0): negative when `a` comes
// before `b`, 0 when they are the same, positive after. None when either is not a version.
std::optional<int> VerMaJCompareVersions(QStringView a, QStringView b);

// The release notes as shown: trailing line feeds dropped, each " -- " starts a new line with a
// bullet "• ", then the first remaining "-- " becomes "• ".
QString VerMaJNotes(QString notes);

// A version file is a few kilobytes: a response body beyond this size is refused unread.
inline constexpr qint64 VerMaJMaxBodyBytes = qint64{1} << 20;

// The outcome text of a request that failed: the error number, a blank and the message (its cause
// in French), with every line break removed (a line break would make it read as a response). A
// user check shows it as Txt_Ver_Cause.
QString VerMaJErrorOutcome(int errorNumber, const QString& message);

// Whole days since 1970-01-01 00:00 UTC.
qint64 VerMaJDayNumber(const QDateTime& moment);

// The start-up check is due: the user allows it and this launch falls on a later UTC day than
// the previous one. A missing or unreadable date never makes it due.
bool VerMaJAutoCheckDue(bool autoCheckUpdt, const QDateTime& dateDuJour, const QDateTime& dateDerLaunch);
