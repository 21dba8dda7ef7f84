// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPainter;

// The logo of the toolkit the program is built with, drawn by the program: a green badge with
// its top-left and bottom-right corners cut, bearing "Qt". The dark variant (a dark badge with a
// green rim and green letters) is drawn while the system's colours are dark, the light one
// otherwise; the canvas repaints when the colours change.
class DevLogoCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit DevLogoCanvas(QWidget* parent = nullptr);

    static constexpr int LogoWidth = 72;
    static constexpr int LogoHeight = 52;

    // True when the application's colours are dark (light text on a dark window).
    static bool SystemIsDark();
    // Draws the logo with its top-left corner at `origin`, at its own size.
    static void PaintLogo(QPainter& painter, QPoint origin, bool dark);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};
