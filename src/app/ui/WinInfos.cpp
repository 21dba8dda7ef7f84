// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/WinInfos.h"

#include "app/core/AppVersion.h"
#include "app/ui/DevLogoCanvas.h"
#include "app/ui/LinkControl.h"
#include "app/ui/ProgramIcon.h"
#include "app/ui/WebAddresses.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/core/TypeCompil.h"
#include "ui_services/ui/OpenUrl.h"
#include "ui_services/ui/ShownText.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextEdit>

#include <iterator>

namespace {
// The window cannot be resized. TexteInfo takes the height the other rows leave, and its text
// scrolls.
constexpr int WindowWidth = 430;
constexpr int WindowHeight = 480;
const QColor DonationFace(255, 232, 184);

// The folder that holds the program's data folder on this system (the user's data folder), the
// home folder written "~".
QString SettingsParentShown()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString home = QDir::homePath();
    // The slash keeps a folder that merely begins like the home folder from matching. With the
    // home "/home/u", "/home/u/.local/share" is shown as "~/.local/share", while "/home/u2/data"
    // stays whole.
    if (folder.startsWith(home + u'/'))
        return u'~' + folder.mid(home.size());
    return folder;
}

template <typename T> T* Named(T* widget, const char* name)
{
    // Handing back the same pointer with its own type lets a control be created, named and stored
    // in one expression.
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* LinkLabel(const char* name, const QString& text)
{
    auto* label = Named(new QLabel(text), name);
    // The text comes from the build's settings; as plain text it is shown literally, even if it
    // looks like markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // A label draws its text in the WindowText colour, so the palette's own link colour is copied
    // there and follows the user's theme.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    // Fixed at the size of its text, so the empty space to its right is not part of the link.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The frame is always there, so that the keyboard focus shows without moving the text.
    label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; }"
                                        "QLabel:focus { border: 1px dotted palette(link); }"));
    return label;
}
} // namespace

WinInfos::WinInfos(ProgramState& state, QWidget* parent) : MovableModal(parent), m_state(state)
{
    setObjectName(QStringLiteral("WinInfos"));
    setWindowTitle(Localisation::Menu_AppleApropos());
    setWindowIcon(ProgramIcon());
    setFixedSize(WindowWidth, WindowHeight);
    // BuildControls comes first: the two calls after it, and the tab order, use the controls it
    // creates.
    BuildControls();
    FillTexts();
    ConnectLinks();
    // Tab: the text first (the window opens on it), then the links and the logo, then the buttons
    // (once the links take the focus: setTabOrder leaves controls without focus aside).
    const std::initializer_list<QWidget*> tabOrder{
        TexteInfo, Web1, Email1, Web2, Email2, CanvDevLogo, BevButtDon, BevButtDejDon, BoutonOk};
    // setTabOrder takes two widgets at a time, so the loop starts at the second and ties each to
    // the one before: TexteInfo to Web1, then Web1 to Email1, up to BoutonOk.
    for (auto next = std::next(tabOrder.begin()); next != tabOrder.end(); ++next)
        setTabOrder(*std::prev(next), *next);
}

void WinInfos::ShowModal(Mode mode, ProgramState& state, QWidget* parent)
{
    // The window lives on the stack and exec() returns when it closes. It keeps only a reference
    // to the state, which the donation buttons write to.
    WinInfos window(state, parent);
    // Must come after the constructor, whose FillTexts has put in the ordinary text that the
    // reminder replaces.
    if (mode == Mode::DonationReminder)
        window.PrepareDonationReminder();
    window.exec();
}

void WinInfos::BuildControls()
{
    CanvIcon = Named(new QLabel, "CanvIcon");
    CanvIcon->setFixedSize(128, 128);
    CanvIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture is chosen for the screen's ratio at this moment, and fills the 128 x 128 label
    // at any ratio.
    CanvIcon->setPixmap(ProgramIconPixmap(devicePixelRatioF()));

    StaticTextNomProg = Named(new QLabel, "StaticTextNomProg");
    QFont nameFont = StaticTextNomProg->font();
    nameFont.setBold(true);
    nameFont.setPointSize(16);
    StaticTextNomProg->setFont(nameFont);
    StaticTextVersion = Named(new QLabel, "StaticTextVersion");
    QFont versionFont = StaticTextVersion->font();
    versionFont.setBold(true);
    StaticTextVersion->setFont(versionFont);
    StTextCopRight = Named(new QLabel, "StTextCopRight");
    StTextCopRight->setWordWrap(true);
    CanvDevLogo = Named(new DevLogoCanvas, "CanvDevLogo");

    TexteInfo = Named(new QTextEdit, "TexteInfo");
    TexteInfo->setReadOnly(true);
    TexteInfo->setAcceptRichText(false);
    TexteInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the links instead of being kept by the text, which comes first in the tab
    // order.
    TexteInfo->setTabChangesFocus(true);
    TexteInfo->setAccessibleName(Localisation::Acc_TexteInfo());
    QFont infoFont = TexteInfo->font();
    infoFont.setPointSize(11);
    TexteInfo->setFont(infoFont);

    Web1 = LinkLabel("Web1", WebAddresses::Author1Web());
    Email1 = LinkLabel("Email1", WebAddresses::Author1Email());
    Web2 = LinkLabel("Web2", WebAddresses::Author2Web());
    Email2 = LinkLabel("Email2", WebAddresses::Author2Email());
    for (QLabel* link : {Web1, Web2})
        link->setAccessibleDescription(Localisation::Acc_LienWeb_Desc());
    for (QLabel* link : {Email1, Email2})
        link->setAccessibleDescription(Localisation::Acc_LienEmail_Desc());
    CanvDevLogo->setAccessibleName(Localisation::Acc_CanvDevLogo());
    CanvDevLogo->setAccessibleDescription(Localisation::Acc_LienWeb_Desc());

    BevButtDon = Named(new QPushButton(Localisation::Btn_FaireDon()), "BevButtDon");
    BevButtDejDon = Named(new QPushButton(Localisation::Btn_DejDon()), "BevButtDejDon");
    // An explicit hide lasts when the dialog is shown, so this button appears only if
    // PrepareDonationReminder makes it visible.
    BevButtDejDon->hide();
    BoutonOk = Named(new QPushButton(Localisation::Btn_Ok()), "BoutonOk");
    // Enter presses this button when no other button has the focus.
    BoutonOk->setDefault(true);

    auto* heading = new QVBoxLayout;
    heading->addWidget(StaticTextNomProg);
    heading->addWidget(StaticTextVersion);
    heading->addWidget(StTextCopRight);
    heading->addStretch();
    heading->addWidget(CanvDevLogo, 0, Qt::AlignRight);
    auto* top = new QHBoxLayout;
    top->addWidget(CanvIcon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(heading, 1);

    // One link per line: the addresses are settings of the build and may be long.
    auto* credits = new QVBoxLayout;
    credits->setSpacing(2);
    for (QLabel* link : {Web1, Email1, Web2, Email2})
        credits->addWidget(link, 0, Qt::AlignLeft);
    // Index 2 falls after Web1 and Email1, so the extra space separates the two authors' pairs of
    // links.
    credits->insertSpacing(2, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BevButtDon);
    buttons->addWidget(BevButtDejDon);
    buttons->addStretch();
    buttons->addWidget(BoutonOk);

    // The controls were created without a parent. Joining the layout of this dialog makes them its
    // children, and it deletes them with itself.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->addLayout(top);
    // The only row with a stretch factor, so all the spare height goes to the text.
    column->addWidget(TexteInfo, 1);
    column->addLayout(credits);
    column->addLayout(buttons);

    connect(BoutonOk, &QPushButton::clicked, this, &WinInfos::BoutonOk_Pressed);
    connect(BevButtDon, &QPushButton::clicked, this, &WinInfos::BevButtDon_Pressed);
    connect(BevButtDejDon, &QPushButton::clicked, this, &WinInfos::BevButtDejDon_Pressed);
}

void WinInfos::FillTexts()
{
    StaticTextNomProg->setText(QString::fromLatin1(AppName));
    StaticTextVersion->setText(QStringLiteral("v.") + QString::fromLatin1(AppVersionText));
    StTextCopRight->setText(QString::fromUtf8(AppLongVersion) + Localisation::Infos_StTextCopRight());
    // The template receives the folder as the user would read it, shortened with "~" where it lies
    // under the home folder.
    const QString info = Fncts::FillTemplate(Localisation::Infos_Texte(), {SettingsParentShown()});
    TexteInfo->setPlainText(Fncts::ShownText(info) + QStringLiteral("\n \n \n") +
                            Fncts::ShownText(Localisation::Infos_Licence()));
}

void WinInfos::ConnectLinks()
{
    // The address is read from the label when the link is followed, so what opens is what is
    // shown. The address of the flag is handed over as well, so the flags must remain members of
    // the window.
    new LinkControl(Web1, &OnWeb1, [this] { Fncts::OpenUrl(QUrl(Web1->text())); });
    new LinkControl(Web2, &OnWeb2, [this] { Fncts::OpenUrl(QUrl(Web2->text())); });
    new LinkControl(Email1, &OnEmail1, [this] { Fncts::OpenUrl(MailUrl(Email1->text())); });
    new LinkControl(Email2, &OnEmail2, [this] { Fncts::OpenUrl(MailUrl(Email2->text())); });
    new LinkControl(CanvDevLogo, &OnDevLogo, [] { Fncts::OpenUrl(WebAddresses::ToolkitSite()); });
    // No flag and no action here: the press is handled by BevButtDon_Pressed, connected to clicked
    // in BuildControls.
    new LinkControl(BevButtDon, nullptr, {});
}

QUrl WinInfos::MailUrl(const QString& address)
{
    const QString subject = QStringLiteral("A propos de ") + QString::fromLatin1(AppName) +
                            QStringLiteral(" v.") + QString::fromLatin1(AppVersionText) + u' ' + TypeCompil();
    // The address and the subject are encoded separately, so that a space, "&" or "?" inside them
    // cannot be taken for part of the URL's structure: a space becomes "%20" and "@" becomes
    // "%40". fromEncoded then takes the result as already encoded.
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(address) +
                             QByteArrayLiteral("?Subject=") + QUrl::toPercentEncoding(subject));
}

void WinInfos::PrepareDonationReminder()
{
    const QString title = Localisation::Btn_FaireDon();
    // The title has to open the text, because the formatting below finds it by position, from 0 to
    // its length.
    TexteInfo->setPlainText(title + Fncts::LineEnd + Fncts::LineEnd +
                            Fncts::ShownText(Localisation::Infos_Text_Don()));
    QTextCursor cursor(TexteInfo->document());
    // The first call sets the anchor and the second moves only the position, which selects the
    // title: a title of 12 characters is selected from 0 to 12.
    cursor.setPosition(0);
    cursor.setPosition(static_cast<int>(title.size()), QTextCursor::KeepAnchor);
    QTextCharFormat emphasis;
    emphasis.setFontWeight(QFont::Bold);
    emphasis.setFontUnderline(true);
    // Two points above the 11 set in BuildControls, so 13. Merging changes only the properties set
    // here and keeps the rest of the format.
    emphasis.setFontPointSize(TexteInfo->font().pointSizeF() + 2);
    cursor.mergeCharFormat(emphasis);
    // Drops the selection before the widget takes this cursor; otherwise the title would appear
    // highlighted.
    cursor.setPosition(0);
    TexteInfo->setTextCursor(cursor);
    BevButtDejDon->setVisible(true);
}

void WinInfos::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, as when a minimised window is restored. It
    // must not run the opening steps again.
    if (!event->spontaneous())
        Event_Opening();
    MovableModal::showEvent(event);
}

void WinInfos::Event_Opening()
{
    BeginMovableModal();
    // ConnectLinks gave the addresses of these flags to the link controls; each opening starts
    // with all of them cleared.
    OnWeb1 = false;
    OnWeb2 = false;
    OnEmail1 = false;
    OnEmail2 = false;
    OnDevLogo = false;
    // A light orange face, one pixel inside the button's edge, for the two donation buttons.
    for (QPushButton* button : {BevButtDon, BevButtDejDon}) {
        // Here %1 is "#ffe8b8", the hexadecimal form of 255, 232, 184. darker(112) divides the
        // brightness by 1.12, from 255 to about 228, for the pressed face.
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                             " border: 1px solid #b8956a; border-radius: 3px;"
                                             " padding: 4px 10px; }"
                                             "QPushButton:pressed { background-color: %2; }")
                                  .arg(DonationFace.name(), DonationFace.darker(112).name()));
    }
}

void WinInfos::BoutonOk_Pressed()
{
    FermeFentr();
}

void WinInfos::BevButtDon_Pressed()
{
    // Recorded on the press itself, before the page opens: nothing is awaited from the browser.
    // The state belongs to the caller, so the value outlives this window.
    m_state.DejaDonne = true;
    Fncts::OpenUrl(WebAddresses::DonationPage());
    FermeFentr();
}

void WinInfos::BevButtDejDon_Pressed()
{
    // Sets the same flag as the donation button, but opens no page.
    m_state.DejaDonne = true;
    FermeFentr();
}
