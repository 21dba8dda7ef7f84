// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the user guide's pictures from the program's own windows, as the build makes them, so
// that the guide shows the windows as they are: marvolentix-guide-pictures <folder>.
// The windows are opened bare (no settings file read or written, no greeting), in French, on
// the toolkit's off-screen platform unless another is asked for.
#include "app/ui/App.h"
#include "app/ui/WinPrefs.h"
#include "main_window/ui/WinMain.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/QtTranslation.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "words/ui/WinLireMontant.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool Save(QWidget& window, const QString& folder, const char* name)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (window.grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "marvolentix-guide-pictures: %s not written\n", qPrintable(path));
    return false;
}

template <class Widget> Widget* Child(QWidget& window, const char* name)
{
    return window.findChild<Widget*>(QString::fromLatin1(name));
}

// The main window with an amount typed, its three panels answered.
bool MainWindowPicture(WinMain& w, const QString& folder)
{
    auto* number = Child<QLineEdit>(w, "EditFieldNbre");
    auto* words = Child<QPlainTextEdit>(w, "TxtAreaLettres");
    if (number == nullptr || words == nullptr)
        return false;
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("1984"));
    if (!QTest::qWaitFor([&] { return !words->toPlainText().isEmpty(); }, 10000))
        return false;
    return Save(w, folder, "fenetre-principale.png");
}

// The prime list window, having counted the primes up to a million.
bool ListWindowPicture(WinMain& w, const QString& folder)
{
    WinNbresPremiers& list = w.ShowListWindow();
    auto* limit = Child<QLineEdit>(list, "EditFieldFin");
    auto* count = Child<QLabel>(list, "StaticTextNbNbre1ers");
    if (limit == nullptr || count == nullptr)
        return false;
    limit->selectAll();
    QTest::keyClicks(limit, QStringLiteral("1000000"));
    QTest::keyClick(limit, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return count->text().startsWith(QStringLiteral("78")); }, 20000))
        return false;
    return Save(list, folder, "liste-premiers.png");
}

// The window that reads an amount written in words, with a slip in it.
bool ReadingWindowPicture(WinMain& w, const QString& folder)
{
    QWidget& reading = w.ShowLireMontant();
    auto* words = Child<QLineEdit>(reading, "EditFieldMontantLettres");
    auto* figures = Child<QLabel>(reading, "LabelMontantChiffres");
    if (words == nullptr || figures == nullptr)
        return false;
    words->setFocus();
    QTest::keyClicks(words, QStringLiteral("trois milles quatre-vingt euros"));
    if (!QTest::qWaitFor([&] { return !figures->text().isEmpty(); }, 10000))
        return false;
    return Save(reading, folder, "lire-montant.png");
}

// The preferences window, taken while it is up.
bool PrefsPicture(App& app, WinMain& w, const QString& folder)
{
    bool saved = false;
    QTimer::singleShot(0, &w, [&] {
        QWidget* prefs = nullptr;
        if (!QTest::qWaitFor([&] { return (prefs = QApplication::activeModalWidget()) != nullptr; }, 5000))
            return;
        saved = Save(*prefs, folder, "preferences.png");
        // The window closes through its own buttons only: Annuler, as Escape does.
        if (auto* dialog = qobject_cast<QDialog*>(prefs))
            dialog->reject();
    });
    WinPrefs::ShowModal(app.State(), &w);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: marvolentix-guide-pictures <folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallQtFrenchTranslation();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Nothing to hear, and no one to answer a dialog: one would be a fault of the pictures.
    MyDialogBoxSeam::setScripted(true);
    Seams::Sound.Set([](const PlayedSound&) {});
    Seams::Beep.Set([] {});
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        return 1;

    App app;
    WinMain& w = app.OpenWinMain(App::Opening::Bare);
    const bool done = QTest::qWaitFor([&] { return !app.OpeningUnderWay(); }, 10000) &&
                      MainWindowPicture(w, folder) && ListWindowPicture(w, folder) &&
                      ReadingWindowPicture(w, folder) && PrefsPicture(app, w, folder);
    app.CloseWinMain();
    if (!done)
        std::fprintf(stderr, "marvolentix-guide-pictures: a window did not come as expected\n");
    return done ? 0 : 1;
}
