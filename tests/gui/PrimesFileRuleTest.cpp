// SPDX-License-Identifier: GPL-3.0-or-later
// The primes file with other programs on it, as a user meets it: the command-line tool (a real
// process) lengthens the file the window read, or makes the one the save command is aimed at; a
// save that fails on a new file; the quit question about a file of hundreds of gigabytes.
#include "PrimesFileSamples.h"
#include "WinMainHarness.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/WinNbresPremiers.h"
#include "support/FileSizeLimit.h"
#include "support/gui/FileBytes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

namespace {

QString Grouped(quint64 n)
{
    return FormatNbre(QString::number(n), true, QLocale()).trimmed();
}

// The tool run by the user in a terminal on the same file: every prime up to `limit` into it.
int ToolExtends(const QString& path, quint64 limit)
{
    return QProcess::execute(
        QStringLiteral(MARVO_CLI),
        {QStringLiteral("premiers"), QString::number(limit), QStringLiteral("--fichier"), path});
}

} // namespace

class PrimesFileRuleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;
    QString m_primes;

    // A run that leaves `m_primes` remembered in the settings file, as a user's earlier choice.
    void rememberPrimesFile()
    {
        App app;
        OpenAndWait(app);
        app.State().FichNbPrems = m_primes;
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate); // its 4 primes: "Ne pas enregistrer"
        app.CloseWinMain();
        MyDialogBoxSeam::clear();
    }
    // The save command (Ctrl+S) onto `path`, the file dialog having asked whether to replace it.
    static void saveCommandOnto(const QString& path)
    {
        FileDialogSeam::enqueuePath(path);
        MenuItem("FichSauvFichNbP")->trigger();
        WaitForFileWork();
    }

  private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiTestFixture>();
        m_primes = m_fixture->homePath() + QStringLiteral("/premiers.txt");
    }
    void cleanup() { m_fixture.reset(); }

    // The window read 168 primes; the tool then made the file 9 592 primes long. Ctrl+S onto the
    // same file, the dialog's "replace it?" answered yes, does not put the window's 1 229 in
    // their place: the file changed since it was read.
    void saveCommandAfterTheToolLengthenedTheFileIsRefused()
    {
        WriteAll(m_primes, PrimesFileText(1000));
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(TableSize(w), quint64{168});
        QCOMPARE(ToolExtends(m_primes, 100000), 0);
        const QByteArray byTheTool = ReadAll(m_primes);
        QCOMPARE(byTheTool, PrimesFileText(100000));
        ExtendTable(w, 10000);

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        saveCommandOnto(m_primes);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichNbPremModifie(), {m_primes}));
        QCOMPARE(ReadAll(m_primes), byTheTool);
        QCOMPARE(app.State().FichNbPrems, std::optional<QString>(m_primes));

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate); // the new primes: "Ne pas enregistrer"
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(ReadAll(m_primes), byTheTool);
    }

    // Ctrl+S onto another file, which the tool filled with more primes than the window holds:
    // the rule at the bottom keeps it beside, and the user is told both counts.
    void saveCommandOntoALongerFileKeepsItBeside()
    {
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 1000);
        const QString other = m_fixture->homePath() + QStringLiteral("/Liste des Nombres Premiers.txt");
        QCOMPARE(ToolExtends(other, 10000), 0);
        const QByteArray byTheTool = ReadAll(other);

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        saveCommandOnto(other);
        const QString kept = m_fixture->homePath() + QStringLiteral("/Liste des Nombres Premiers (") +
                             AncienMark(QStringLiteral("1 229")) + QStringLiteral(").txt");
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_AncienGardeCompte(),
                                     {other, Grouped(1229), Grouped(168), kept}));
        QCOMPARE(ReadAll(kept), byTheTool);
        QCOMPARE(ReadAll(other), PrimesFileText(1000));
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
    }

    // Ctrl+S onto "lien.txt", a link to the user's notes, the dialog's "replace it?" answered
    // yes: the notes are not written through, nothing is kept beside them, and the message names
    // the link and the notes. The same through a link to a primes file of ours writes it.
    void saveCommandOntoALinkWritesOnlyIntoAPrimesFile()
    {
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 1000);
        const QString documents = m_fixture->homePath() + QStringLiteral("/Documents");
        QVERIFY(QDir().mkpath(documents));
        const QString notes = documents + QStringLiteral("/notes.txt");
        const QString link = documents + QStringLiteral("/lien.txt");
        const QByteArray noted = "Mes notes importantes\n";
        WriteAll(notes, noted);
        QVERIFY(QFile::link(notes, link));

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        saveCommandOnto(link);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichNbPremLienEtranger(), {link, notes}));
        QCOMPARE(ReadAll(notes), noted);
        QCOMPARE(QDir(documents).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList({QStringLiteral("lien.txt"), QStringLiteral("notes.txt")}));
        QVERIFY(app.State().FichNbPrems != std::optional<QString>(link));

        WriteAll(notes, PrimesFileText(100));
        saveCommandOnto(link);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(ReadAll(notes), PrimesFileText(1000));
        QVERIFY(QFileInfo(link).isSymLink());
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
    }

    // "Sauver Fichier" to a new file fails (the disk is full: here a file size limit): the file
    // chosen before stays chosen, the message does not speak of an old file, and the quit still
    // offers the new primes.
    void failedSaveToANewFileKeepsTheChoiceBefore()
    {
        WriteAll(m_primes, PrimesFileText(100));
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 100000);
        const QString fresh = m_fixture->homePath() + QStringLiteral("/nouveau.txt");
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        {
            const FileSizeLimit limit(4096);
            saveCommandOnto(fresh);
        }
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichierNonEcritNouveau(),
                                     {fresh, Localisation::Txt_CauseTropGrand()}));
        QVERIFY(!QFileInfo::exists(fresh));
        QCOMPARE(app.State().FichNbPrems, std::optional<QString>(m_primes));
        QCOMPARE(ReadAll(m_primes), PrimesFileText(100));

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate); // "Ne pas enregistrer"
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 2);
        QVERIFY(m_fixture->dialogs()[1].message.startsWith(
            Fncts::FracTexte(Localisation::Txt_IlYaNouvNbPrem(), 1) + Grouped(9592 - 26)));
        // The next start reads the file chosen before.
        App again;
        WinMain& next = OpenAndWait(again);
        QCOMPARE(again.State().FichNbPrems, std::optional<QString>(m_primes));
        QCOMPARE(TableSize(next), quint64{26});
        QCOMPARE(m_fixture->dialogs().size(), 2);
        next.close();
        QTRY_COMPARE(m_fixture->quits(), 2);
    }

    // The same with no primes file before: the user asked for the new primes to be kept, so the quit
    // offers them all the same, and "Enregistrer" asks again where they go (proposing the file that
    // failed) instead of quitting without them.
    void failedSaveToANewFileWithNoFileBeforeStillOffersThePrimes()
    {
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 100000);
        const QString fresh = m_fixture->homePath() + QStringLiteral("/nouveau.txt");
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        {
            const FileSizeLimit limit(4096);
            saveCommandOnto(fresh);
        }
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QVERIFY(!QFileInfo::exists(fresh));
        QCOMPARE(app.State().FichNbPrems, std::optional<QString>());

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // "Enregistrer"
        FileDialogSeam::enqueuePath(fresh);
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 2);
        QVERIFY2(m_fixture->dialogs()[1].message.startsWith(
                     Fncts::FracTexte(Localisation::Txt_IlYaNouvNbPrem(), 1) + Grouped(9592)),
                 qPrintable(m_fixture->dialogs()[1].message));
        QCOMPARE(ReadAll(fresh), PrimesFileText(100000));
        QCOMPARE(app.State().FichNbPrems, std::optional<QString>(fresh));
    }

    // Every prime up to 10^12 known by counting: the quit question gives the file's size first,
    // and its default button (Return) is "Ne pas quitter": nothing written, nothing lost.
    void quitQuestionAboutALargeFileWaitsOnNePasQuitter()
    {
        WriteAll(m_primes, DefaultFileText);
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        const WinMainControls ui(&w);
        ui.SegButtListNb1ers->click();
        auto* list = w.findChild<WinNbresPremiers*>(QStringLiteral("WinNbresPremiers"));
        QVERIFY(list != nullptr);
        QTRY_VERIFY(list->isVisible());
        auto* limit = list->findChild<QLineEdit*>(QStringLiteral("EditFieldFin"));
        limit->setFocus(Qt::MouseFocusReason);
        limit->selectAll();
        QTest::keyClicks(limit, QStringLiteral("999999999999"));
        QTest::keyClick(limit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Jobs().CalculEnCours(), 20000);
        const KnownPrimes& known = w.Jobs().Known();
        QCOMPARE(known.count(), quint64{37'607'912'018});
        const quint64 bytes = PrimesFileBytes(known.upTo(), known.count(), 10);

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // Return
        w.close();
        QTRY_COMPARE(m_fixture->dialogs().size(), 1);
        const ShownDialog asked = m_fixture->dialogs()[0];
        QVERIFY2(asked.message.startsWith(
                     Fncts::FillTemplate(Localisation::Txt_EnregFichDe(), {PrimesFileSizeText(bytes)})),
                 qPrintable(asked.message));
        QVERIFY(asked.message.contains(Grouped(known.count() - 4)));
        QCOMPARE(asked.buttons(),
                 (QStringList{Localisation::Btn_NePasQuit(),
                              Localisation::Btn_NePasEnreg(),
                              Localisation::Btn_Enreg()}));
        // Escape, like Return, stays: neither writes a gigabyte nor loses the primes.
        QCOMPARE(asked.escapeAnswer, Fncts::BtnAction);
        QVERIFY(w.isVisible());
        QCOMPARE(m_fixture->quits(), 0);
        QCOMPARE(ReadAll(m_primes), DefaultFileText);

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel); // "Ne pas enregistrer"
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(ReadAll(m_primes), DefaultFileText);
    }
};

QTEST_MAIN(PrimesFileRuleTest)
#include "PrimesFileRuleTest.moc"
