// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/VerMaJ.h"

#include "core/words/PrintQString.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

const QString VersionFile = QStringLiteral("https://www.example.org/prg/Marvolentix_V.txt");
const QString History = QStringLiteral("https://www.example.org/prg/Marvolentix_AffV.html");
const QString Download = QStringLiteral("https://www.example.org/Marvolentix.html");

VerMaJTexts Texts()
{
    return {QStringLiteral("1.5.2"),
            QStringLiteral("A jour"),
            QStringLiteral("Nouvelle"),
            QStringLiteral("Impossible"),
            QStringLiteral("Ok"),
            QStringLiteral("Historique"),
            QStringLiteral("Site Web"),
            QStringLiteral("Fermer")};
}

QString Outcome(const QString& body)
{
    return VersionFile + u'\n' + body;
}

QString Body(const QString& version, const QString& notes)
{
    return QStringLiteral("Release Notes Marvolentix\n") + Download + QStringLiteral("\n") + version + u'\n' +
           notes;
}

VerMaJDialog UpToDate(const QString& line3)
{
    return {QStringLiteral("A jour"),
            line3,
            QStringLiteral("Ok"),
            QStringLiteral("Historique"),
            {},
            0,
            {},
            History,
            {}};
}

VerMaJDialog NewVersion(const QString& explanation)
{
    return {QStringLiteral("Nouvelle"),
            explanation,
            QStringLiteral("Site Web"),
            QStringLiteral("Fermer"),
            QStringLiteral("Historique"),
            0,
            Download,
            {},
            History};
}

VerMaJDialog Impossible(const QString& explanation)
{
    return {QStringLiteral("Impossible"), explanation, QStringLiteral("Ok"), {}, {}, 1, {}, {}, {}};
}

struct VerRow {
    std::string name;
    QString outcome;
    bool userAsked;
    bool beep;
    std::optional<VerMaJDialog> dialog;
};

class VerMaJTable : public ::testing::TestWithParam<VerRow> {};

TEST_P(VerMaJTable, ShowsWhatTheOutcomeCallsFor)
{
    const VerRow& row = GetParam();
    const VerMaJDecision decision = VrfVerMaJEvaluate(row.outcome, row.userAsked, Texts(), History);
    EXPECT_EQ(decision.beep, row.beep);
    ASSERT_EQ(decision.dialog.has_value(), row.dialog.has_value());
    if (!row.dialog)
        return;
    const VerMaJDialog& got = *decision.dialog;
    const VerMaJDialog& want = *row.dialog;
    EXPECT_EQ(got.message, want.message);
    EXPECT_EQ(got.explanation, want.explanation);
    EXPECT_EQ(got.actionCaption, want.actionCaption);
    EXPECT_EQ(got.cancelCaption, want.cancelCaption);
    EXPECT_EQ(got.alternateCaption, want.alternateCaption);
    EXPECT_EQ(got.icon, want.icon);
    EXPECT_EQ(got.actionUrl, want.actionUrl);
    EXPECT_EQ(got.cancelUrl, want.cancelUrl);
    EXPECT_EQ(got.alternateUrl, want.alternateUrl);
}

const QString Html404 = QStringLiteral("<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n"
                                       "<body><h1>Not Found</h1></body></html>\n");

INSTANTIATE_TEST_SUITE_P(
    Update,
    VerMaJTable,
    ::testing::Values(
        VerRow{"CurrentUser", Outcome(Body("v.1.5.2", "-- rien")), true, false, UpToDate("v.1.5.2")},
        VerRow{"CurrentAnyCaseUser", Outcome(Body("V.1.5.2", "")), true, false, UpToDate("V.1.5.2")},
        VerRow{"CurrentAutomaticSilent", Outcome(Body("v.1.5.2", "-- rien")), false, false, std::nullopt},
        VerRow{"NewerAnnouncedUser",
               Outcome(Body("v.1.5.10", "-- Correction")),
               true,
               false,
               NewVersion("v.1.5.10\n• Correction")},
        VerRow{"NewerAnnouncedAutomaticBeeps",
               Outcome(Body("v.1.5.10", "-- Correction")),
               false,
               true,
               NewVersion("v.1.5.10\n• Correction")},
        VerRow{"OlderAnnouncedUserUpToDate",
               Outcome(Body("v.1.5.1", "-- Correction")),
               true,
               false,
               UpToDate("v.1.5.1")},
        VerRow{
            "MuchOlderAnnouncedUserUpToDate", Outcome(Body("v.1.0.0", "")), true, false, UpToDate("v.1.0.0")},
        VerRow{"OlderAnnouncedAutomaticSilent", Outcome(Body("v.1.0.0", "")), false, false, std::nullopt},
        VerRow{"NotAVersionUser", Outcome(Body("v.prochaine", "")), true, true, Impossible({})},
        VerRow{"NotAVersionAutomaticSilent", Outcome(Body("v.", "")), false, false, std::nullopt},
        VerRow{"Bullets",
               Outcome(Body("v.1.6.0", "-- Un -- Deux\n\n\n")),
               true,
               false,
               NewVersion("v.1.6.0\n• Un\n• Deux")},
        VerRow{"HyphensInsideAWordStay",
               Outcome(Body("v.1.6.0", "Notes -- a--b")),
               true,
               false,
               NewVersion("v.1.6.0\nNotes\n• a--b")},
        VerRow{"OlderVersionsRightAfterLine3",
               Outcome(Body("v.1.6.0", "Older versions\nv.1.5.1 -- ancien")),
               true,
               false,
               NewVersion("v.1.6.0\n")},
        VerRow{"OlderVersionsEndTheNotes",
               Outcome(Body("v.1.6.0", "-- Neuf\nOlder versions\n-- ancien")),
               true,
               false,
               NewVersion("v.1.6.0\n• Neuf")},
        VerRow{"CrLfAndCrLineEnds",
               VersionFile + "\r\nRelease Notes\r" + Download + "\r\nv.1.6.0\r\n-- A\r\n",
               true,
               false,
               NewVersion("v.1.6.0\n• A")},
        VerRow{"TestsIgnoreCase",
               Outcome("release notes\nHTTPS://www.example.org/Marvolentix.html\nV.1.6.0\n"),
               true,
               false,
               VerMaJDialog{"Nouvelle",
                            "V.1.6.0\n",
                            "Site Web",
                            "Fermer",
                            "Historique",
                            0,
                            "HTTPS://www.example.org/Marvolentix.html",
                            {},
                            History}},
        VerRow{"HtmlErrorPageUser", Outcome(Html404), true, true, Impossible({})},
        VerRow{"HtmlErrorPageAutomaticSilent", Outcome(Html404), false, false, std::nullopt},
        VerRow{"ErrorTextUser",
               "3 le serveur est introuvable",
               true,
               true,
               Impossible("Cause\u00a0: le serveur est introuvable (erreur 3).")},
        VerRow{"ErrorTextAutomaticSilent", "5 Operation canceled", false, false, std::nullopt},
        VerRow{"PlainHttpDownloadRefused",
               Outcome("Release Notes\nhttp://www.example.org/x\nv.1.6.0\n"),
               true,
               true,
               Impossible({})},
        VerRow{"DownloadWithoutHostRefused",
               Outcome("Release Notes\nhttps:///chemin\nv.1.6.0\n"),
               true,
               true,
               Impossible({})},
        VerRow{"DownloadWithBlankRefused",
               Outcome("Release Notes\nhttps://www.exa mple.org/\nv.1.6.0\n"),
               true,
               true,
               Impossible({})},
        VerRow{"DownloadAnotherSchemeRefused",
               Outcome("Release Notes\nhttps:javascript:alert(1)\nv.1.6.0\n"),
               true,
               true,
               Impossible({})},
        VerRow{"DownloadWithUserInformationRefused",
               Outcome("Release Notes\nhttps://localhost:8443@evil.example/dl\nv.1.6.0\n"),
               true,
               true,
               Impossible({})},
        VerRow{"DownloadWithUserNameRefused",
               Outcome("Release Notes\nhttps://www.example.org@evil.example/\nv.1.6.0\n"),
               true,
               true,
               Impossible({})},
        VerRow{"TooFewLines", Outcome("Release Notes\n" + Download), true, true, Impossible({})},
        VerRow{"OlderVersionsCutsTheHeader",
               Outcome("Release Notes\n" + Download + "\nOlder versions v.1.6.0"),
               true,
               true,
               Impossible({})},
        VerRow{"EmptyBody", VersionFile + u'\n', true, true, Impossible({})}),
    RowName());

TEST(VerMaJ, HistoryPageBesideTheVersionFile)
{
    EXPECT_EQ(VerMaJHistoryPage(VersionFile), History);
    EXPECT_EQ(VerMaJHistoryPage(QStringLiteral("abc")), QStringLiteral("_AffV.html"));
}

TEST(VerMaJ, NotesKeepMarkupAsText)
{
    const VerMaJDecision decision = VrfVerMaJEvaluate(
        Outcome(Body("v.1.6.0", "<b>gras</b> &amp; <a href='x'>lien</a>")), true, Texts(), History);
    ASSERT_TRUE(decision.dialog.has_value());
    EXPECT_EQ(decision.dialog->explanation,
              QStringLiteral("v.1.6.0\n<b>gras</b> &amp; <a href='x'>lien</a>"));
}

TEST(VerMaJ, ErrorOutcomeHasNoLineBreak)
{
    EXPECT_EQ(VerMaJErrorOutcome(6, QStringLiteral("TLS\r\nhandshake\nfailed")),
              QStringLiteral("6 TLShandshakefailed"));
    // Without a line feed the evaluation takes it as a failed request, never as a version file.
    const VerMaJDecision decision = VrfVerMaJEvaluate(
        VerMaJErrorOutcome(0, QStringLiteral("Release Notes\nhttps://h/\nv.1.6.0")), true, Texts(), History);
    ASSERT_TRUE(decision.dialog.has_value());
    EXPECT_EQ(decision.dialog->message, QStringLiteral("Impossible"));
}

struct OrderRow {
    std::string name;
    const char* a;
    const char* b;
    int order;
};

class VerMaJOrderTable : public ::testing::TestWithParam<OrderRow> {};

TEST_P(VerMaJOrderTable, ComparedAsNumbers)
{
    const OrderRow& row = GetParam();
    const std::optional<int> order =
        VerMaJCompareVersions(QString::fromLatin1(row.a), QString::fromLatin1(row.b));
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(*order, row.order);
    EXPECT_EQ(VerMaJCompareVersions(QString::fromLatin1(row.b), QString::fromLatin1(row.a)), -row.order);
}

INSTANTIATE_TEST_SUITE_P(VerMaJ,
                         VerMaJOrderTable,
                         ::testing::Values(OrderRow{"Same", "1.5.2", "1.5.2", 0},
                                           OrderRow{"TenAfterNine", "1.10", "1.9", 1},
                                           OrderRow{"ThirdNumber", "1.5.10", "1.5.2", 1},
                                           OrderRow{"Older", "1.0.0", "1.5.2", -1},
                                           OrderRow{"MissingNumberIsZero", "1.5", "1.5.0", 0},
                                           OrderRow{"LeadingZeros", "1.05.2", "1.5.2", 0},
                                           OrderRow{"TextAfterTheNumbers", "1.6.0 beta", "1.5.2", 1},
                                           OrderRow{
                                               "BeyondSixtyFourBits", "99999999999999999999999", "1.5.2", 1}),
                         RowName());

TEST(VerMaJ, NotAVersionHasNoOrder)
{
    for (const char* text : {"", "suivante", "v1.6", ".5"})
        EXPECT_FALSE(VerMaJCompareVersions(QString::fromLatin1(text), u"1.5.2").has_value()) << text;
}

struct DueRow {
    std::string name;
    bool autoCheck;
    QDateTime today;
    QDateTime lastLaunch;
    bool due;
};

class VerMaJDueTable : public ::testing::TestWithParam<DueRow> {};

TEST_P(VerMaJDueTable, AtMostOncePerUtcDay)
{
    const DueRow& row = GetParam();
    EXPECT_EQ(VerMaJAutoCheckDue(row.autoCheck, row.today, row.lastLaunch), row.due);
}

QDateTime Utc(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

INSTANTIATE_TEST_SUITE_P(
    Update,
    VerMaJDueTable,
    ::testing::Values(
        DueRow{"NextDay", true, Utc("2026-12-14T08:00:00Z"), Utc("2026-12-13T22:00:00Z"), true},
        DueRow{"JustAfterUtcMidnight", true, Utc("2026-12-14T00:00:00Z"), Utc("2026-12-13T23:59:59Z"), true},
        DueRow{"SameUtcDay", true, Utc("2026-12-14T23:59:59Z"), Utc("2026-12-14T00:00:00Z"), false},
        DueRow{"SameMoment", true, Utc("2026-12-14T10:00:00Z"), Utc("2026-12-14T10:00:00Z"), false},
        // 00:30 in Paris on the 14th is still the 13th in UTC.
        DueRow{"LocalMidnightIsNotUtcMidnight",
               true,
               Utc("2026-12-14T00:30:00+01:00"),
               Utc("2026-12-13T22:00:00+00:00"),
               false},
        DueRow{"ClockSetBack", true, Utc("2026-12-12T10:00:00Z"), Utc("2026-12-14T10:00:00Z"), false},
        DueRow{"MonthsLater", true, Utc("2027-03-01T10:00:00Z"), Utc("2026-12-14T10:00:00Z"), true},
        DueRow{"NotAllowed", false, Utc("2026-12-15T10:00:00Z"), Utc("2026-12-14T10:00:00Z"), false},
        DueRow{"NoLastLaunch", true, Utc("2026-12-15T10:00:00Z"), QDateTime(), false}),
    RowName());

TEST(VerMaJ, DayNumbersCountFromTheEpoch)
{
    EXPECT_EQ(VerMaJDayNumber(Utc("1970-01-01T00:00:00Z")), 0);
    EXPECT_EQ(VerMaJDayNumber(Utc("1970-01-01T23:59:59Z")), 0);
    EXPECT_EQ(VerMaJDayNumber(Utc("1970-01-02T00:00:00Z")), 1);
    EXPECT_EQ(VerMaJDayNumber(Utc("1969-12-31T23:59:59Z")), -1);
}

} // namespace
