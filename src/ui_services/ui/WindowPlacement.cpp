// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/WindowPlacement.h"

#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTextEdit>
#include <QWidget>

#include <functional>

namespace {

struct KindOffset {
    std::function<bool(const QWidget*)> isKind;
    int offset;
};

// The first matching kind counts.
const KindOffset& KindOf(const QWidget* control)
{
    static const KindOffset table[] = {
        {[](const QWidget* w) {
             return qobject_cast<const QLineEdit*>(w) != nullptr ||
                    qobject_cast<const QPlainTextEdit*>(w) != nullptr ||
                    qobject_cast<const QTextEdit*>(w) != nullptr;
         },
         0},
        {[](const QWidget* w) { return qobject_cast<const QLabel*>(w) != nullptr; }, 0},
        {[](const QWidget* w) { return qobject_cast<const QSlider*>(w) != nullptr; }, 2},
        {[](const QWidget* w) { return qobject_cast<const QProgressBar*>(w) != nullptr; }, 3},
        {[](const QWidget* w) { return qobject_cast<const QAbstractSpinBox*>(w) != nullptr; }, 0},
        {[](const QWidget*) { return true; }, 0},
    };
    for (const KindOffset& kind : table) {
        if (kind.isKind(control))
            return kind;
    }
    return table[std::size(table) - 1];
}

bool LayoutHolds(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (const QLayout* inner = item->layout(); inner != nullptr && LayoutHolds(inner, widget))
            return true;
    }
    return false;
}

bool PlacedByLayout(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent != nullptr && parent->layout() != nullptr && LayoutHolds(parent->layout(), widget);
}

bool IsOpenWindow(const QWidget* widget)
{
    if (!widget->isWindow() || !widget->isVisible())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

} // namespace

namespace Fncts {

void DecPosCtrl(QWidget* window)
{
    if (window == nullptr)
        return;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const int offset = KindOf(control).offset;
        if (offset != 0 && !PlacedByLayout(control))
            control->move(control->x(), control->y() + offset);
    }
}

QList<QWidget*> OpenWindows()
{
    QList<QWidget*> windows;
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && IsOpenWindow(active))
        windows.append(active);
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        if (widget != active && IsOpenWindow(widget))
            windows.append(widget);
    }
    return windows;
}

void CtrlFenetrOuv(const QList<QWidget*>& allowed)
{
    const QList<QWidget*> windows = OpenWindows();
    QString report;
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

void WAcrashWinClose(QWidget* window)
{
    Q_UNUSED(window);
}

} // namespace Fncts
