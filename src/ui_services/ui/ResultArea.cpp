// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/ResultArea.h"

#include <QPlainTextEdit>

// Builds the area with a minimum height, which a layout may exceed: 5 lines of 16 pixels with a
// 1-pixel frame need 80 + 2 + 8 = 90.
QPlainTextEdit* ResultArea(QWidget* parent, const char* name, int lines)
{
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setReadOnly(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setTabChangesFocus(true);
    const int lineHeight = area->fontMetrics().lineSpacing();
    area->setMinimumHeight(lines * lineHeight + 2 * area->frameWidth() + 8);
    return area;
}
