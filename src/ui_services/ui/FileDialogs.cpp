// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/FileDialogs.h"

#include "ui_services/ui/ProgramFlags.h"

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

struct SeamState {
    bool scripted = false;
    QQueue<std::optional<QString>> answers;
    QList<ShownFileDialog> recorded;
    FileDialogSeam::FailureHandler onFailure;
    FileDialogSeam::Chooser chooser;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

// Flags and cursor of an open dialog, put back on every way out: the commands are held as for
// every dialog (ModalScope), and the arrow shows over a busy cursor.
class OpenFileDialogState {
  public:
    OpenFileDialogState() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~OpenFileDialogState() { QApplication::restoreOverrideCursor(); }
    OpenFileDialogState(const OpenFileDialogState&) = delete;
    OpenFileDialogState& operator=(const OpenFileDialogState&) = delete;

  private:
    const ModalScope m_modal{ModalScope::Dialog};
};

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
        const QFileInfo item(*startItem);
        if (item.isDir())
            return {item.absoluteFilePath(), {}};
        if (!item.isRoot() && !item.fileName().isEmpty())
            return {item.absolutePath(), item.fileName()};
    }
    return {DefaultFolder(), {}};
}

void ReportFailure(const QString& reason)
{
    if (seam().onFailure)
        seam().onFailure(reason);
    else
        qWarning("File dialog: %s", qUtf8Printable(reason));
}

std::optional<QString> ScriptedAnswer(const ShownFileDialog& shown)
{
    if (seam().answers.isEmpty() && seam().chooser)
        return seam().chooser(shown);
    if (seam().answers.isEmpty()) {
        ReportFailure(
            QStringLiteral("a file dialog was shown with no scripted answer left: \"%1\"").arg(shown.title));
        return std::nullopt;
    }
    return seam().answers.dequeue();
}

std::optional<QString> RealDialogAnswer(const ShownFileDialog& shown, QWidget* window)
{
    QFileDialog dialog(window != nullptr ? window : QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(shown.title);
    dialog.setDirectory(shown.startFolder);
    if (shown.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(shown.suggestedName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setNameFilter(shown.filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> ShowFileDialog(ShownFileDialog shown, QWidget* window)
{
    const OpenFileDialogState openState;
    QPointer<QWidget> guardedWindow(window);
    shown.hadWindow = window != nullptr;
    if (guardedWindow) {
        guardedWindow->show();
        guardedWindow->raise();
        guardedWindow->activateWindow();
    }
    if (!seam().scripted)
        return RealDialogAnswer(shown, guardedWindow.data());

    shown.drapMenuWhileOpen = Flags::DrapMenu;
    shown.drapDiagBoxWhileOpen = Flags::DrapDiagBox;
    const QCursor* cursor = QApplication::overrideCursor();
    shown.arrowCursorWhileOpen = cursor != nullptr && cursor->shape() == Qt::ArrowCursor;
    shown.answer = ScriptedAnswer(shown);
    seam().recorded.append(shown);
    return shown.answer;
}

} // namespace

namespace Fncts {

QString FileTypes::QueText()
{
    return QStringLiteral("text (*.txt)");
}

std::optional<QString> MyDialogLoad(const std::optional<QString>& startItem,
                                    const QString& title,
                                    const QString& filter,
                                    QWidget* window)
{
    ShownFileDialog shown;
    shown.title = title;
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
    seam().answers.enqueue(path);
}

void FileDialogSeam::enqueueCancel()
{
    seam().answers.enqueue(std::nullopt);
}

qsizetype FileDialogSeam::pendingAnswers()
{
    return seam().answers.size();
}

const QList<ShownFileDialog>& FileDialogSeam::recordedDialogs()
{
    return seam().recorded;
}

void FileDialogSeam::clear()
{
    seam().answers.clear();
    seam().recorded.clear();
}

FileDialogSeam::FailureHandler FileDialogSeam::setFailureHandler(FailureHandler handler)
{
    return std::exchange(seam().onFailure, std::move(handler));
}

FileDialogSeam::Chooser FileDialogSeam::setChooser(Chooser chooser)
{
    return std::exchange(seam().chooser, std::move(chooser));
}
