// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QKeyEvent;
class QTextBrowser;
class QUrl;

// The user guide, in French, read offline: the guide's pages and the pictures of the program's
// windows are built into the program. A window of its own beside the main window, not modal, so
// that the user can read while trying; the command that opens it brings it back to the front.
// Links within the guide move in it; a web or mail address goes to the desktop's program.
class WinAide : public QWidget {
    Q_OBJECT

  public:
    explicit WinAide(QWidget* parent = nullptr);

    // Shows the guide at its beginning, or brings it to the front where the user left it.
    void ShowGuide();

    // Where the guide's first page is.
    static QUrl GuideStart();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FollowLink(const QUrl& link);

    QTextBrowser* TextBrowserAide = nullptr;
};
