// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets window, the yardstick of the main window's first paint (FirstPaintBench.cpp):
// a label in a QWidget, shown; prints the clock once QApplication is made, and at the end of its
// first paint, where it ends.
#include "FirstPaintWatch.h"

#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::printf("step 0 %.3f\n", MonotonicMs());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Fenêtre Qt nue")));
    FirstPaintWatch watch(window);
    window.show();
    return QApplication::exec();
}
