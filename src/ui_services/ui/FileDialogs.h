// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The program's two file-choosing dialogs. A file or folder is named by its absolute path;
// std::nullopt stands for "no file" (no start item, or a cancelled dialog).
//
// While a dialog is up (also in scripted mode, see FileDialogSeam):
//   - the commands are held (a dialog hold of the program's Busy, see DialogGuard), and a
//     background job's result waits until the last dialog has closed;
//   - an arrow override cursor is pushed and popped afterwards.
//
// The dialog opens in:
//   - the start item itself when it is a folder (no folder is a package on this system);
//   - otherwise the start item's folder (the dialog opens where the current file lies);
//   - with no start item, or a start item without a parent: the user's documents folder when the
//     system has one, otherwise the folder of the program's executable.
namespace Fncts {

// The program's only file type: text files. Its filter text goes to both dialogs.
namespace FileTypes {
QString QueText();
} // namespace FileTypes

// Lets the user choose an existing file. `window`, when given, is brought to the front first.
std::optional<QString> MyDialogLoad(const std::optional<QString>& startItem,
                                    const QString& title,
                                    const QString& filter,
                                    QWidget* window = nullptr);

// Lets the user choose where to save. When the start item is a file and `suggestedName` is
// empty, the file's name without its extension is suggested.
std::optional<QString> MyDialogSave(const std::optional<QString>& startItem,
                                    const QString& title,
                                    const QString& filter,
                                    const QString& suggestedName,
                                    QWidget* window = nullptr);

} // namespace Fncts

// What a call of MyDialogLoad or MyDialogSave asked to show.
struct ShownFileDialog {
    bool save = false;
    QString title;
    QString startFolder;
    QString filter;
    QString suggestedName; // empty for an open dialog
    bool hadWindow = false;
    // The program's state while the dialog was up.
    bool commandsHeldWhileOpen = false;
    bool dialogOpenWhileOpen = false;
    bool arrowCursorWhileOpen = false;
    std::optional<QString> answer; // what the caller got back
};

// Test seam of the file dialogs. In scripted mode no dialog is shown: each call records a
// ShownFileDialog and returns the next scripted path (or none for a scripted cancel); the flags
// and cursor protocol runs all the same. A call with nothing scripted is reported to the failure
// handler (the GUI test support turns it into a test failure) and returns none at once.
// UI thread only. tests/support/gui/GuiTestFixture.h switches this on for every GUI test.
class FileDialogSeam {
  public:
    using FailureHandler = std::function<void(const QString& reason)>;

    static void setScripted(bool on);
    static bool isScripted();

    // Queues the choice of the next dialog: a path, or a cancel.
    static void enqueuePath(const QString& path);
    static void enqueueCancel();
    static qsizetype pendingAnswers();

    // Every dialog of scripted mode since the last clear(), oldest first.
    static const QList<ShownFileDialog>& recordedDialogs();
    // Forgets the recorded dialogs and the pending answers.
    static void clear();

    // Returns the previous handler.
    static FailureHandler setFailureHandler(FailureHandler handler);

    // Chooses for a dialog when nothing is queued (a driver that answers at random); returns the
    // previous chooser.
    using Chooser = std::function<std::optional<QString>(const ShownFileDialog&)>;
    static Chooser setChooser(Chooser chooser);
};
