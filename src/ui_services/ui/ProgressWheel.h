// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

// A small turning wheel that shows that a computation runs; it turns only while visible.
class ProgressWheel : public QWidget {
    Q_OBJECT

  public:
    explicit ProgressWheel(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QTimer m_turn;
    int m_step = 0;
};
