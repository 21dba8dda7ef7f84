// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/WindowPlacement.h"

#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {

// Lists the open windows, reports the unexpected ones and gives the main screen's size.
// OpenWindows passes the active window and then the other top-level widgets through IsOpenWindow;
// CtrlFenetrOuv compares that list with the allowed windows and sends a single message naming all
// the others.
bool IsOpenWindow(const QWidget* widget)
{
    if (!widget->isWindow() || !widget->isVisible())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

} // namespace

namespace Fncts {

QList<QWidget*> OpenWindows()
{
    QList<QWidget*> windows;
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && IsOpenWindow(active))
        windows.append(active);
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        // The active window was dealt with above; skipping it here keeps it from being listed
        // twice.
        if (widget != active && IsOpenWindow(widget))
            windows.append(widget);
    }
    return windows;
}

void CtrlFenetrOuv(const QList<QWidget*>& allowed)
{
    const QList<QWidget*> windows = OpenWindows();
    QString report;
    // Going backwards while prepending leaves the report in the order of OpenWindows, active
    // window first.
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (!allowed.contains(windows[i]))
            report.prepend(Fncts::LineEnd + QStringLiteral(" • '") + windows[i]->windowTitle() +
                           QStringLiteral("'"));
    }
    if (!report.isEmpty())
        ShowInternalErrorMessage(QStringLiteral("Error ! Please contact the authors, PrefsCharger, "
                                                "Windows launched before read AffHelpTag !") +
                                 report);
}

QSize MainScreenSize()
{
    if (Seams::MainScreenSize.IsSet())
        return Seams::MainScreenSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the result is a default QSize, which is invalid (-1 by -1), not zero by
    // zero.
    return screen != nullptr ? screen->size() : QSize();
}

} // namespace Fncts
