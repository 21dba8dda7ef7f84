// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/PopupMenuName.h"

#include <QComboBox>
#include <QLabel>

// Names the pop-up directly and through a hidden buddy label, which takes its parent and object
// name from the pop-up.
void NamePopupMenu(QComboBox* popup, const QString& name)
{
    popup->setAccessibleName(name);
    auto* label = new QLabel(name, popup->parentWidget());
    label->setObjectName(popup->objectName() + QStringLiteral("Label"));
    label->setBuddy(popup);
    label->hide();
}
