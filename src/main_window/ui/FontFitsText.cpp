// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/ui/FontFitsText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>

namespace {
constexpr qreal MinimumPointSize = 7;
constexpr qreal PointStep = 0.5;
// The line edit's inner margin on each side and room for the caret.
constexpr int InnerMargins = 2 * 2 + 2;
} // namespace

FontFitsText::FontFitsText(QLineEdit* field) : QObject(field), m_field(field), m_full(field->font())
{
    // The row keeps the height of the field's own font, so that nothing around it moves.
    field->setMinimumHeight(field->sizeHint().height());
    connect(field, &QLineEdit::textChanged, this, &FontFitsText::Fit);
    field->installEventFilter(this);
}

bool FontFitsText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Fit();
    return QObject::eventFilter(watched, event);
}

void FontFitsText::Fit()
{
    const int frame = m_field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_field);
    const QMargins text = m_field->textMargins();
    const qreal room = m_field->width() - 2 * frame - text.left() - text.right() - InnerMargins;
    QFont font = m_full;
    const QString shown = m_field->text();
    while (font.pointSizeF() - PointStep >= MinimumPointSize &&
           QFontMetricsF(font).horizontalAdvance(shown) > room)
        font.setPointSizeF(font.pointSizeF() - PointStep);
    if (font != m_field->font())
        m_field->setFont(font);
}
