// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/gui/AccessibilityAudit.h"

#include <QAccessible>
#include <QMultiHash>
#include <QWidget>

#include <functional>

namespace {

bool InteractiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
        return true;
    default:
        return false;
    }
}

// The name a screen reader says. On Linux a pop-up menu's own name is its current row: its name
// is the label that names it (the "labelled by" relation).
QString SpokenName(QAccessibleInterface* control)
{
    if (control->role() != QAccessible::ComboBox)
        return control->text(QAccessible::Name);
    const auto labels = control->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.constFirst().first->text(QAccessible::Name);
}

bool SaysSomething(const QString& name)
{
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

QString Describe(QAccessibleInterface* control)
{
    QObject* object = control->object();
    QString where;
    for (QObject* o = object; o != nullptr; o = o->parent()) {
        if (!o->objectName().isEmpty()) {
            where = o->objectName();
            if (o != object)
                where += QStringLiteral("/") + QString::fromLatin1(object->metaObject()->className());
            break;
        }
    }
    if (where.isEmpty() && object != nullptr)
        where = QString::fromLatin1(object->metaObject()->className());
    if (object == nullptr)
        where = QStringLiteral("(child of ") + Describe(control->parent()) + u')';
    return QStringLiteral("%1 (role 0x%2, name \"%3\")")
        .arg(where)
        .arg(static_cast<int>(control->role()), 0, 16)
        .arg(SpokenName(control));
}

// A text that takes the focus only to be selected (a message dialog's text): something to read,
// not a control. A text that Tab reaches (a link) is a control.
bool SelectableText(QAccessibleInterface* node)
{
    const auto* widget = qobject_cast<const QWidget*>(node->object());
    return node->role() == QAccessible::StaticText &&
           (widget == nullptr || !(widget->focusPolicy() & Qt::TabFocus));
}

// Visits the interactive, visible controls under `node`.
void VisitInteractive(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || !child->isValid() || child->state().invisible)
            continue;
        // A child window (a pop-up's list, a dialog) is audited as a window of its own.
        if (child->role() == QAccessible::Window || child->role() == QAccessible::Dialog)
            continue;
        if (InteractiveRole(child->role()) || (child->state().focusable && !SelectableText(child)))
            visit(child);
        VisitInteractive(child, visit);
    }
}

} // namespace

namespace AccessibilityAudit {

QStringList NamelessControls(QWidget* window)
{
    QStringList found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (root == nullptr)
        return {QStringLiteral("no accessibility interface for the window")};
    VisitInteractive(root, [&found](QAccessibleInterface* control) {
        if (!SaysSomething(SpokenName(control)))
            found.append(Describe(control));
    });
    return found;
}

QStringList SameNames(QWidget* window)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (root == nullptr)
        return {QStringLiteral("no accessibility interface for the window")};
    QMultiHash<QString, QAccessibleInterface*> byName;
    QStringList order;
    VisitInteractive(root, [&](QAccessibleInterface* control) {
        const QString name = SpokenName(control);
        if (control->role() == QAccessible::MenuItem || !SaysSomething(name))
            return;
        if (!byName.contains(name))
            order.append(name);
        byName.insert(name, control);
    });
    QStringList found;
    for (const QString& name : std::as_const(order)) {
        const QList<QAccessibleInterface*> controls = byName.values(name);
        if (controls.size() < 2)
            continue;
        QStringList described;
        for (QAccessibleInterface* control : controls)
            described.prepend(Describe(control));
        found.append(described.join(QStringLiteral(" = ")));
    }
    return found;
}

QStringList OutOfTabChain(QWidget* window)
{
    QStringList found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (root == nullptr)
        return {QStringLiteral("no accessibility interface for the window")};
    VisitInteractive(root, [&found](QAccessibleInterface* control) {
        // Menu items are reached from the menu bar (F10) and the arrow keys, not with Tab.
        if (control->role() == QAccessible::MenuItem)
            return;
        auto* widget = qobject_cast<QWidget*>(control->object());
        if (widget == nullptr || !widget->isVisible() || !widget->isEnabled())
            return;
        const QWidget* takesFocus = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
        if (!(takesFocus->focusPolicy() & Qt::TabFocus))
            found.append(Describe(control));
    });
    return found;
}

} // namespace AccessibilityAudit
