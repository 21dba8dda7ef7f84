// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QDialog;
class QMenu;
class QTimer;

// Answers, from their own event loop, the windows and menus that a step of the monkey opens and
// that block it: the settings window (WinPrefs), the About window (WinInfos) and pop-up menus.
// The dialogs of the program's seams are answered by the seams themselves. Everything is found by
// its name; `answer` draws the choices, `note` records them.
class ModalAnswerer : public QObject {
    Q_OBJECT

  public:
    using Note = std::function<void(const QString&)>;
    using Answer = std::function<int(int count)>;

    ModalAnswerer(Note note, Answer answer, QObject* parent = nullptr);
    // The settings and About windows answered so far (a greeting at the start among them): each
    // may change what the next quit writes.
    int windowsAnswered() const { return m_windowsAnswered; }

  private:
    void answerWhatIsOpen();
    void answerMenu(QMenu* menu);
    void answerPrefs(QDialog* prefs);
    void answerAbout(QDialog* about);

    Note m_note;
    Answer m_answer;
    QTimer* m_poll = nullptr;
    bool m_answering = false;
    int m_windowsAnswered = 0;
};
