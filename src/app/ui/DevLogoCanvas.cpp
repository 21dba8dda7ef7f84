// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/DevLogoCanvas.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
// Paints a small badge with vector drawing, in one of two colour schemes. Each paint asks
// SystemIsDark again and passes the answer to PaintLogo, so no scheme is stored and a palette
// change needs only a repaint. PaintLogo is static and takes its origin and scheme as arguments,
// so it can also draw on a painter that is not the widget's.
const QColor Green(0x41, 0xcd, 0x52);
const QColor DarkBadge(0x1f, 0x26, 0x2b);
constexpr double Cut = 12.0; // size of the cut corners
} // namespace

DevLogoCanvas::DevLogoCanvas(QWidget* parent) : QWidget(parent)
{
    setFixedSize(LogoWidth, LogoHeight);
}

bool DevLogoCanvas::SystemIsDark()
{
    const QPalette palette = QApplication::palette();
    // Compares background with text, not with a fixed limit: a window lightness of 50 under text
    // of 240 is dark, and equal values count as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void DevLogoCanvas::PaintLogo(QPainter& painter, QPoint origin, bool dark)
{
    // Paired with the restore at the end, so the caller gets back its own pen, font and origin.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);

    // Inset by 1 because the dark rim is 2 wide and centred on the outline: it reaches 1 beyond
    // the badge and still fits in the 72 by 52 area.
    const QRectF badge(1, 1, LogoWidth - 2, LogoHeight - 2);
    QPainterPath outline;
    // Runs clockwise from (13, 1) through (71, 1), (71, 39), (59, 51), (1, 51) and (1, 13);
    // closing the path draws the top-left cut.
    outline.moveTo(badge.left() + Cut, badge.top());
    outline.lineTo(badge.right(), badge.top());
    outline.lineTo(badge.right(), badge.bottom() - Cut);
    outline.lineTo(badge.right() - Cut, badge.bottom());
    outline.lineTo(badge.left(), badge.bottom());
    outline.lineTo(badge.left(), badge.top() + Cut);
    outline.closeSubpath();
    painter.setPen(dark ? QPen(Green, 2) : Qt::NoPen);
    painter.setBrush(dark ? DarkBadge : Green);
    painter.drawPath(outline);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(dark ? Green : Qt::white);
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("Qt"));
    painter.restore();
}

void DevLogoCanvas::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    PaintLogo(painter, QPoint(0, 0), SystemIsDark());
    // The logo is a link: show where the keyboard focus is.
    if (hasFocus()) {
        QStyleOptionFocusRect focusFrame;
        focusFrame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focusFrame);
    }
}

void DevLogoCanvas::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}
