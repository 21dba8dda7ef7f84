// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/WinAide.h"

#include "app/ui/ProgramIcon.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/OpenUrl.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace {
// Builds a top-level window around a text browser that shows HTML pages held in the program's own
// resources. The constructor makes the browser and its two buttons, connects them, then loads the
// first page. ShowGuide only shows and raises what is already built, so calling it again keeps the
// page and the back history. A clicked link passes through FollowLink, which makes it absolute,
// then loads it into the browser when its scheme is qrc and hands it to Fncts::OpenUrl otherwise.
constexpr int WindowWidth = 640;
constexpr int WindowHeight = 600;
} // namespace

WinAide::WinAide(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WinAide"));
    setWindowTitle(Localisation::WinAide_Title());
    setWindowIcon(ProgramIcon());
    resize(WindowWidth, WindowHeight);

    TextBrowserAide = new QTextBrowser(this);
    TextBrowserAide->setObjectName(QStringLiteral("TextBrowserAide"));
    TextBrowserAide->setAccessibleName(Localisation::WinAide_Title());
    // Links are followed here: the guide's own pages in the window, the rest by the desktop.
    TextBrowserAide->setOpenLinks(false);
    connect(TextBrowserAide, &QTextBrowser::anchorClicked, this, &WinAide::FollowLink);

    auto* back = new QPushButton(Localisation::Btn_Retour(), this);
    back->setObjectName(QStringLiteral("PushButtonRetour"));
    // Disabled at first because there is no page to go back to; from then on backwardAvailable
    // alone switches it.
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, TextBrowserAide, &QTextBrowser::backward);
    connect(TextBrowserAide, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    auto* close = new QPushButton(Localisation::Btn_Fermer(), this);
    close->setObjectName(QStringLiteral("PushButtonFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(TextBrowserAide);
    column->addLayout(buttons);

    TextBrowserAide->setSource(GuideStart());
}

QUrl WinAide::GuideStart()
{
    return QUrl(QStringLiteral("qrc:/guide/guide.html"));
}

void WinAide::ShowGuide()
{
    show();
    raise();
    activateWindow();
    TextBrowserAide->setFocus(Qt::OtherFocusReason);
}

void WinAide::FollowLink(const QUrl& link)
{
    // A relative link is taken from the page being shown: on the first page, "#x" becomes
    // "qrc:/guide/guide.html#x", so its scheme can be tested; an absolute link stays as it is.
    const QUrl target = TextBrowserAide->source().resolved(link);
    if (target.scheme() == u"qrc")
        TextBrowserAide->setSource(target);
    else
        Fncts::OpenUrl(target);
}

void WinAide::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the guide, as it closes the program's other windows.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
