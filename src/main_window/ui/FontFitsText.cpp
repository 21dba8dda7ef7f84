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

FontFitsText::FontFitsText(QLineEdit* field) : QObject(field), field_(field), full_(field->font())
{
    // The row keeps the height of the field's own font, so that nothing around it moves.
    field->setMinimumHeight(field->sizeHint().height());
    connect(field, &QLineEdit::textChanged, this, &FontFitsText::Fit);
    field->installEventFilter(this);
}

bool FontFitsText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Fit();
    return QObject::eventFilter(watched, event);
}

void FontFitsText::Fit()
{
    const int frame = field_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field_);
    const QMargins text = field_->textMargins();
    const qreal room = field_->width() - 2 * frame - text.left() - text.right() - InnerMargins;
    QFont font = full_;
    const QString shown = field_->text();
    while (font.pointSizeF() - PointStep >= MinimumPointSize &&
           QFontMetricsF(font).horizontalAdvance(shown) > room)
        font.setPointSizeF(font.pointSizeF() - PointStep);
    if (font != field_->font())
        field_->setFont(font);
}
