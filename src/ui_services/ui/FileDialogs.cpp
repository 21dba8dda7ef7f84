// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/FileDialogs.h"

#include "messages/core/Localisation.h"
#include "ui_services/ui/DialogGuard.h"
#include "ui_services/ui/ScriptedSeam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QQueue>
#include <QStandardPaths>

#include <utility>

namespace {

// Works out where a file dialog opens and which name it suggests, then either runs it or answers
// it from a script. MyDialogLoad and MyDialogSave fill a ShownFileDialog and pass it to
// ShowFileDialog, which takes the guard, brings the window forward and branches on the scripted
// flag. The seam is a single static shared with the FileDialogSeam methods, so what they set
// applies to later dialogs as well.
ScriptedSeam<ShownFileDialog, std::optional<QString>>& seam()
{
    static ScriptedSeam<ShownFileDialog, std::optional<QString>> state;
    return state;
}

// The user's documents folder when it exists, otherwise the folder of the executable.
QString DefaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QCoreApplication::applicationDirPath();
}

// The name without its extension; a name whose only dot leads it (".profile") has none.
QString WithoutExtension(const QString& name)
{
    // Only the last dot cuts: "primes.old.txt" becomes "primes.old". Without a dot the index is -1
    // and the name comes back whole.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

struct StartPlace {
    QString folder;
    QString nameOfStartFile; // set when the dialog opens in the start file's folder
};

StartPlace StartPlaceOf(const std::optional<QString>& startItem)
{
    if (startItem && !startItem->isEmpty()) {
        // The item need not exist: a path that is no folder is split, so "/data/new.txt" gives the
        // folder "/data" and the name "new.txt". A missing folder written with a final slash has
        // an empty file name and falls through to the default folder.
        const QFileInfo item(*startItem);
        if (item.isDir())
            return {item.absoluteFilePath(), {}};
        if (!item.isRoot() && !item.fileName().isEmpty())
            return {item.absolutePath(), item.fileName()};
    }
    return {DefaultFolder(), {}};
}

// The catalogue's prompts end with a colon, which a window title does not: the desktop writes the
// program's name after the title (« Sélectionner le dossier de sauvegarde — Marvolentix »).
QString WindowTitleOf(QString prompt)
{
    while (prompt.endsWith(u':') || prompt.endsWith(u' ') || prompt.endsWith(QChar(0x00a0)))
        prompt.chop(1);
    return prompt;
}

std::optional<QString> RealDialogAnswer(const ShownFileDialog& shown, QWidget* window, DialogGuard& guard)
{
    QFileDialog dialog(window != nullptr ? window : QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(WindowTitleOf(shown.title));
    dialog.setDirectory(shown.startFolder);
    if (shown.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(shown.suggestedName);
        // A name typed without an extension gets the program's: the open dialog shows text
        // files only, and would hide the file saved without it. The dialog adds it before it
        // asks whether to replace a file of that name.
        dialog.setDefaultSuffix(QStringLiteral("txt"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setNameFilter(shown.filter);
    guard.Keeps(dialog);
    if (dialog.exec() != QDialog::Accepted || DialogGuard::EndedForQuit() || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> ShowFileDialog(ShownFileDialog shown, QWidget* window)
{
    // A quit under way: no file is chosen.
    if (DialogGuard::EndedForQuit())
        return std::nullopt;
    DialogGuard guard;
    QPointer<QWidget> guardedWindow(window);
    shown.hadWindow = window != nullptr;
    if (guardedWindow) {
        guardedWindow->show();
        guardedWindow->raise();
        guardedWindow->activateWindow();
    }
    if (!seam().scripted)
        return RealDialogAnswer(shown, guardedWindow.data(), guard);

    shown.commandsHeldWhileOpen = guard.CommandsHeld();
    shown.dialogOpenWhileOpen = guard.DialogOpen();
    const QCursor* cursor = QApplication::overrideCursor();
    shown.arrowCursorWhileOpen = cursor != nullptr && cursor->shape() == Qt::ArrowCursor;
    const QString what = QStringLiteral("a file dialog \"%1\"").arg(shown.title);
    const std::optional<QString> scripted = seam().Respond(
        shown, &ShownFileDialog::answer, what, std::nullopt, std::nullopt, [](const std::optional<QString>&) {
            return true;
        });
    // Closed by a quit while it was up.
    return DialogGuard::EndedForQuit() ? std::nullopt : scripted;
}

} // namespace

namespace Fncts {

QString FileTypes::QueText()
{
    return Localisation::Txt_FiltreFichTexte();
}

std::optional<QString> MyDialogLoad(const std::optional<QString>& startItem,
                                    const QString& title,
                                    const QString& filter,
                                    QWidget* window)
{
    ShownFileDialog shown;
    shown.title = title;
    // The start file's name is dropped here: an open dialog starts in its folder with nothing
    // preselected.
    shown.startFolder = StartPlaceOf(startItem).folder;
    shown.filter = filter;
    return ShowFileDialog(std::move(shown), window);
}

std::optional<QString> MyDialogSave(const std::optional<QString>& startItem,
                                    const QString& title,
                                    const QString& filter,
                                    const QString& suggestedName,
                                    QWidget* window)
{
    const StartPlace place = StartPlaceOf(startItem);
    ShownFileDialog shown;
    shown.save = true;
    shown.title = title;
    shown.startFolder = place.folder;
    shown.filter = filter;
    shown.suggestedName = suggestedName;
    // The caller's name wins. With none, a start item "/data/primes.txt" suggests "primes", and a
    // start folder leaves the suggestion empty.
    if (shown.suggestedName.isEmpty() && !place.nameOfStartFile.isEmpty())
        shown.suggestedName = WithoutExtension(place.nameOfStartFile);
    return ShowFileDialog(std::move(shown), window);
}

} // namespace Fncts

void FileDialogSeam::setScripted(bool on)
{
    seam().scripted = on;
}

bool FileDialogSeam::isScripted()
{
    return seam().scripted;
}

void FileDialogSeam::enqueuePath(const QString& path)
{
    seam().Enqueue(path);
}

void FileDialogSeam::enqueueCancel()
{
    // A cancel is queued as an answer like a path, so a script can mix the two.
    seam().Enqueue(std::nullopt);
}

qsizetype FileDialogSeam::pendingAnswers()
{
    return seam().Pending();
}

const QList<ShownFileDialog>& FileDialogSeam::recordedDialogs()
{
    return seam().Recorded();
}

void FileDialogSeam::clear()
{
    seam().Clear();
}

FileDialogSeam::FailureHandler FileDialogSeam::setFailureHandler(FailureHandler handler)
{
    return seam().SetFailureHandler(std::move(handler));
}

FileDialogSeam::Chooser FileDialogSeam::setChooser(Chooser chooser)
{
    return seam().SetResponder(std::move(chooser));
}
