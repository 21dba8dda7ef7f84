// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/InternalErrorBox.h"

#include "messages/core/InternalError.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>

namespace {

// Shows an internal error by the means at hand: on stderr without an application, at once on the
// UI thread, or queued to that thread from another. ShowInternalErrorBox chooses, and showNow runs
// the seam when one is set, otherwise a modal box. On the UI thread the call returns only after
// the box has closed.
void showNow(const QString& message)
{
    if (Seams::InternalErrorBox.IsSet()) {
        Seams::InternalErrorBox(message);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void ShowInternalErrorBox(const QString& message)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    if (QThread::currentThread() == application->thread()) {
        showNow(message);
        return;
    }
    // Widgets live on the UI thread only; a background computation goes on without waiting.
    QMetaObject::invokeMethod(
        application, [message] { showNow(message); }, Qt::QueuedConnection);
}

void InstallInternalErrorBox()
{
    SetInternalErrorHandler(ShowInternalErrorBox);
}
