// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs, the window placement helpers and Qt's own texts in French.
#include "messages/core/Localisation.h"
#include "support/gui/GuiTestFixture.h"
#include "ui_services/ui/FileDialogs.h"
#include "ui_services/ui/QtTranslation.h"
#include "ui_services/ui/WindowPlacement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <optional>

// Runs the load and save dialogs, the check for unexpected windows and the loading of Qt's French
// texts, and checks what each one leaves behind. init() builds a fixture for every test and
// cleanup() drops it; the tests take their home folder and the record of dialogs and errors from
// it. Two dialog tests queue an answer in FileDialogSeam before the call, then read from the
// record what the dialog was asked to show. Another turns the scripting off and types into the
// real dialog from a timer, as the call blocks until the dialog closes.
class ShellServicesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;

    QString home() const { return m_fixture->homePath(); }
    // Gives the path only: a test that needs the folder creates it first.
    QString documents() const { return home() + QStringLiteral("/Documents"); }
    // A failed QVERIFY here returns from this helper alone, so the test is marked as failed but
    // its caller goes on.
    void touch(const QString& path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Waits for the file dialog, notes its title, types the name into its name field and presses
    // Return.
    bool typeIntoTheOpenDialog(const QString& name, QString* title = nullptr)
    {
        QFileDialog* dialog = nullptr;
        // Runs inside the dialog's own modal loop. qWaitFor keeps handling events between tries,
        // so the dialog can finish showing; a timeout gives false.
        if (!QTest::qWaitFor([&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr && dialog->isVisible();
            }))
            return false;
        // Read before Return is pressed, since closing may destroy the dialog.
        if (title != nullptr)
            *title = dialog->windowTitle();
        // This is the object name in Qt's own dialog widget; a native platform dialog has no such
        // child.
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (field == nullptr) {
            // Without this the modal call in the test would never return, and the run would hang.
            dialog->reject();
            return false;
        }
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
        return true;
    }

  private slots:
    void init() { m_fixture = std::make_unique<GuiTestFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Paths are relative to the test's home folder; "-" is no start item.
    void startFolderAndSuggestedName_data()
    {
        // The values streamed into each row follow the order of these columns, and QFETCH must use
        // the same names and types. Plain literals become QString.
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<bool>("documentsExist");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shownName");
        // clang-format off
        QTest::newRow("load-no-start-documents") << false << "-" << "" << true << "Documents" << "";
        // With no start item and no Documents folder, the application's own folder is expected.
        QTest::newRow("load-no-start-no-documents") << false << "-" << "" << false << "@app" << "";
        QTest::newRow("load-folder") << false << "Primes" << "" << true << "Primes" << "";
        QTest::newRow("load-file-opens-its-folder") << false << "Primes/liste.txt" << "" << true << "Primes" << "";
        // The test never creates gone.txt, so the folder has to come from the path itself.
        QTest::newRow("load-missing-file-opens-its-folder") << false << "Primes/gone.txt" << "" << true << "Primes" << "";
        QTest::newRow("load-root-folder") << false << "@root" << "" << true << "@root" << "";
        QTest::newRow("save-no-start") << true << "-" << "" << true << "Documents" << "";
        QTest::newRow("save-file-suggests-its-name") << true << "Primes/liste.txt" << "" << true << "Primes" << "liste";
        // A name given by the caller wins over the start file's name and keeps its extension.
        QTest::newRow("save-file-keeps-given-name") << true << "Primes/liste.txt" << "autre.txt" << true << "Primes" << "autre.txt";
        // Only the last dot counts: "a.b.txt" gives "a.b".
        QTest::newRow("save-two-dots") << true << "Primes/a.b.txt" << "" << true << "Primes" << "a.b";
        QTest::newRow("save-trailing-dot") << true << "Primes/liste." << "" << true << "Primes" << "liste";
        // The only dot is the first character; cutting there would leave an empty name.
        QTest::newRow("save-leading-dot-only") << true << "Primes/.profile" << "" << true << "Primes" << ".profile";
        QTest::newRow("save-no-extension") << true << "Primes/liste" << "" << true << "Primes" << "liste";
        QTest::newRow("save-folder-suggests-nothing") << true << "Primes" << "" << true << "Primes" << "";
        // clang-format on
    }
    void startFolderAndSuggestedName()
    {
        QFETCH(bool, save);
        QFETCH(QString, start);
        QFETCH(QString, suggested);
        QFETCH(bool, documentsExist);
        QFETCH(QString, folder);
        QFETCH(QString, shownName);
        // The folder comes first, because QFile does not create missing folders.
        QDir(home()).mkpath(QStringLiteral("Primes"));
        for (const char* name : {"liste.txt", "a.b.txt", "liste.", ".profile", "liste"})
            touch(home() + QStringLiteral("/Primes/") + QString::fromLatin1(name));
        if (documentsExist)
            QDir(home()).mkpath(QStringLiteral("Documents"));
        // Serves both the start item and the expected folder: "Primes/liste.txt" is put under the
        // home folder, while the two "@" marks stand for places outside it.
        const auto resolve = [this](const QString& relative) {
            if (relative == QStringLiteral("@root"))
                return QStringLiteral("/");
            if (relative == QStringLiteral("@app"))
                return QCoreApplication::applicationDirPath();
            return home() + u'/' + relative;
        };
        // No start item is nullopt, which differs from an empty path.
        const std::optional<QString> startItem =
            start == QStringLiteral("-") ? std::nullopt : std::optional<QString>(resolve(start));

        // Cancelling is enough here: the request is recorded, and the answer must come back empty.
        FileDialogSeam::enqueueCancel();
        const std::optional<QString> answer =
            save ? Fncts::MyDialogSave(
                       startItem, QStringLiteral("Enregistrer"), Fncts::FileTypes::QueText(), suggested)
                 : Fncts::MyDialogLoad(startItem, QStringLiteral("Ouvrir"), Fncts::FileTypes::QueText());
        QVERIFY(!answer.has_value());
        QCOMPARE(m_fixture->fileDialogs().size(), 1);
        const ShownFileDialog& shown = m_fixture->fileDialogs()[0];
        QCOMPARE(shown.save, save);
        QCOMPARE(shown.title, save ? QStringLiteral("Enregistrer") : QStringLiteral("Ouvrir"));
        // Both sides are cleaned, so a trailing or doubled slash makes no difference.
        QCOMPARE(QDir::cleanPath(shown.startFolder), QDir::cleanPath(resolve(folder)));
        QCOMPARE(shown.filter, QStringLiteral("Fichiers texte (*.txt)"));
        QCOMPARE(shown.suggestedName, shownName);
    }

    void dialogHoldsTheCommandsAndGivesThemBack_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("drapMenuBefore");
        QTest::addColumn<QString>("chosen"); // empty: cancelled
        // clang-format off
        QTest::newRow("load-chosen") << false << true << "/tmp/primes.txt";
        QTest::newRow("load-cancelled") << false << true << "";
        // The one row where the commands are already held before the dialog: they must still be
        // held after it.
        QTest::newRow("save-chosen-while-held") << true << false << "/tmp/out.txt";
        QTest::newRow("save-cancelled") << true << true << "";
        // clang-format on
    }
    void dialogHoldsTheCommandsAndGivesThemBack()
    {
        QFETCH(bool, save);
        QFETCH(bool, drapMenuBefore);
        QFETCH(QString, chosen);
        // Without this call the commands stay held, as they are at the start of a test.
        if (drapMenuBefore)
            GuiTestFixture::busy().OpeningDone();
        if (chosen.isEmpty())
            FileDialogSeam::enqueueCancel();
        else
            FileDialogSeam::enqueuePath(chosen);
        // Never shown by the test, so the isVisible() check below holds only if the dialog call
        // shows it.
        QWidget window;
        const std::optional<QString> answer =
            save ? Fncts::MyDialogSave(
                       std::nullopt, QStringLiteral("t"), Fncts::FileTypes::QueText(), {}, &window)
                 : Fncts::MyDialogLoad(
                       std::nullopt, QStringLiteral("t"), Fncts::FileTypes::QueText(), &window);
        QCOMPARE(answer.has_value(), !chosen.isEmpty());
        if (answer)
            QCOMPARE(*answer, chosen);
        const ShownFileDialog& shown = m_fixture->fileDialogs().constLast();
        // These flags were noted while the dialog was open; by now that state is gone.
        QVERIFY(shown.commandsHeldWhileOpen);
        QVERIFY(shown.dialogOpenWhileOpen);
        QVERIFY(shown.arrowCursorWhileOpen);
        QVERIFY(shown.hadWindow);
        QVERIFY(window.isVisible());
        // The earlier state must come back, which is not the same as freeing the commands.
        QCOMPARE(GuiTestFixture::busy().CommandsFree(), drapMenuBefore);
        QVERIFY(!GuiTestFixture::busy().DialogOpen());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The real save dialog, typed into as a user does: a name without an extension is saved as
    // a text file, which the open dialog's filter then shows; a name with one keeps it.
    void realSaveDialogAddsTheTextExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no-extension") << "Mes premiers"
                                      << "Mes premiers.txt";
        QTest::newRow("text-extension") << "premiers.txt"
                                        << "premiers.txt";
        QTest::newRow("other-extension") << "premiers.csv"
                                         << "premiers.csv";
    }
    void realSaveDialogAddsTheTextExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QVERIFY(QDir().mkpath(documents()));
        m_fixture->allowDialogClass("QFileDialog");
        FileDialogSeam::setScripted(false);
        bool typedIn = false;
        QString title;
        // Queued before the blocking call; it fires once an event loop runs.
        QTimer::singleShot(0, this, [&] { typedIn = typeIntoTheOpenDialog(typed, &title); });
        const std::optional<QString> answer = Fncts::MyDialogSave(
            documents(), Localisation::Txt_SelectDossSauv(), Fncts::FileTypes::QueText(), {});
        // Restored before the checks, because a failed check returns from the test at once.
        FileDialogSeam::setScripted(true);
        QVERIFY(typedIn);
        // The prompt's colon is not part of the window's title.
        QCOMPARE(title, QStringLiteral("Sélectionner le dossier de sauvegarde"));
        QVERIFY(answer.has_value());
        QCOMPARE(*answer, documents() + u'/' + saved);
    }

    void unscriptedDialogFailsAtOnce()
    {
        QStringList failures;
        // No answer is queued, so the dialog call must fail; this handler collects the reason.
        const auto previous =
            FileDialogSeam::setFailureHandler([&](const QString& reason) { failures.append(reason); });
        const std::optional<QString> answer =
            Fncts::MyDialogLoad(std::nullopt, QStringLiteral("Choisir"), Fncts::FileTypes::QueText());
        // The handler refers to the local list, so it must not outlive this test.
        FileDialogSeam::setFailureHandler(previous);
        QVERIFY(!answer.has_value());
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures[0].contains(QStringLiteral("Choisir")));
        // Nothing freed the commands in this test, so held is simply the state before the call.
        QVERIFY(GuiTestFixture::busy().CommandsFree() == false && !GuiTestFixture::busy().DialogOpen());
    }

    void ctrlFenetrOuvReportsUnexpectedWindows()
    {
        QWidget main;
        main.setWindowTitle(QStringLiteral("Marvolentix"));
        main.show();
        // The list holds the windows allowed to be open.
        Fncts::CtrlFenetrOuv({&main});
        QVERIFY(m_fixture->internalErrors().isEmpty());

        QWidget about;
        about.setWindowTitle(QStringLiteral("À propos de Marvolentix"));
        about.show();
        // The second window is open but not in the list, so the report must name it by its title,
        // and leave out the main one.
        m_fixture->expectInternalError(QStringLiteral("Windows launched before read AffHelpTag"));
        Fncts::CtrlFenetrOuv({&main});
        QCOMPARE(m_fixture->internalErrors().size(), 1);
        QCOMPARE(m_fixture->internalErrors()[0],
                 QStringLiteral("Error ! Please contact the authors, PrefsCharger, Windows launched before "
                                "read AffHelpTag !\n • 'À propos de Marvolentix'"));
    }

    void qtOwnTextsAreFrench()
    {
        QTranslator* translator = InstallQtFrenchTranslation();
        QVERIFY2(translator != nullptr, "qtbase_fr.qm is missing: install qt6-translations-l10n");
        // The texts are read while the translator is installed and compared after its removal, so
        // a failed comparison cannot leave it in place for later tests.
        const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        // The program's own catalogue is untouched.
        const QString menuEdit = Localisation::Menu_Edit();
        QCoreApplication::removeTranslator(translator);
        // The test owns the returned translator.
        delete translator;
        QCOMPARE(copy, QStringLiteral("Cop&ier"));
        QCOMPARE(cancel, QStringLiteral("Annuler"));
        QCOMPARE(menuEdit, QStringLiteral("Édition"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ShellServicesTest)
#include "ShellServicesTest.moc"
