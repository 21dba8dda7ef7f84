// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/MenuBar1.h"

#include "app/ui/EditCommands.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/Busy.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

namespace {

// Linux desktops open a menu and run its items with Alt or the underlined letter. The letter is
// marked here rather than in the catalogue, whose texts are also shown outside the menus; a
// caption that already carries its mark keeps it.
QString WithAccessKey(const QString& caption, QChar key)
{
    if (caption.contains(u'&'))
        return caption;
    const qsizetype at = caption.indexOf(key);
    return at < 0 ? caption : caption.left(at) + u'&' + caption.mid(at);
}

QMenu* NamedMenu(QMenuBar* bar, const char* name, const QString& caption, QChar key)
{
    QMenu* menu = bar->addMenu(WithAccessKey(caption, key));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* Item(QMenu* menu,
              const char* name,
              const QString& caption,
              QChar key,
              const QString& shortcut = {},
              QAction::MenuRole role = QAction::NoRole)
{
    QAction* action = menu->addAction(WithAccessKey(caption, key));
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    action->setMenuRole(role);
    return action;
}

void Separator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

} // namespace

// Keeps a reference to busy, which must therefore outlive the bar.
MenuBar1::MenuBar1(Busy& busy, QWidget* parent) : QMenuBar(parent), m_busy(busy)
{
    setObjectName(QStringLiteral("MenuBar1"));
    BuildFichMenu();
    BuildEditMenu();
    BuildAideMenu();
    ConnectCommands();
    // F10 opens the first menu, as on most Linux desktops, and the arrow keys go on from there.
    setAccessibleDescription(Localisation::Acc_MenuBar1_Desc());
    // Has the bar as parent, so it is deleted together with it.
    auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    openMenus->setObjectName(QStringLiteral("ShortcutMenuBar"));
    connect(openMenus, &QShortcut::activated, this, [this] {
        if (!actions().isEmpty())
            setActiveAction(actions().constFirst());
    });
    // Until the main window has opened, the commands are not free (Busy): they start disabled.
    Event_MenuBarSelected();
}

MenuBar1::~MenuBar1() = default;

void MenuBar1::BuildFichMenu()
{
    FichMenu = NamedMenu(this, "FichMenu", Localisation::Menu_Fichier(), u'F');
    FichChoixFichNbP =
        Item(FichMenu, "FichChoixFichNbP", Localisation::Menu_ChoiFichNbP(), u'C', QStringLiteral("Ctrl+O"));
    FichSauvFichNbP =
        Item(FichMenu, "FichSauvFichNbP", Localisation::Menu_SauvFichNbP(), u'E', QStringLiteral("Ctrl+S"));
    Separator(FichMenu, "UntitledSeparator0");
    // The toolkit's quit item under the caption and shortcut of French desktop programs.
    FichierQuitter = Item(FichMenu,
                          "FichierQuitter",
                          QStringLiteral("&Quitter"),
                          u'Q',
                          QStringLiteral("Ctrl+Q"),
                          QAction::QuitRole);
}

void MenuBar1::BuildEditMenu()
{
    EditMenu = NamedMenu(this, "EditMenu", Localisation::Menu_Edit(), u'd');
    EditUndo = Item(EditMenu, "EditUndo", Localisation::Menu_EditUndo(), u'A', QStringLiteral("Ctrl+Z"));
    Separator(EditMenu, "UntitledSeparator");
    EditCut = Item(EditMenu, "EditCut", Localisation::Menu_EditCut(), u'u', QStringLiteral("Ctrl+X"));
    EditCopy = Item(EditMenu, "EditCopy", Localisation::Menu_EditCopy(), u'C', QStringLiteral("Ctrl+C"));
    EditPaste = Item(EditMenu, "EditPaste", Localisation::Menu_EditPaste(), u'o', QStringLiteral("Ctrl+V"));
    EditClear = Item(EditMenu, "EditClear", Localisation::Menu_EditClear(), u'E');
    EditSelectAll =
        Item(EditMenu, "EditSelectAll", Localisation::Menu_EditSelectAll(), u's', QStringLiteral("Ctrl+A"));
    Separator(EditMenu, "UntitledSeparator0");
    EditLireMontant =
        Item(EditMenu, "EditLireMontant", Localisation::Menu_LireMontant(), u'L', QStringLiteral("Ctrl+L"));
    ApplePrefs = Item(EditMenu,
                      "ApplePrefs",
                      Localisation::Menu_Preferences(),
                      u'P',
                      QStringLiteral("Ctrl+,"),
                      QAction::PreferencesRole);
}

void MenuBar1::BuildAideMenu()
{
    AideMenu = NamedMenu(this, "AideMenu", Localisation::Menu_Aide(), u'A');
    AideAide = Item(AideMenu, "AideAide", Localisation::Menu_AideAide(), u'A', QStringLiteral("Ctrl+?"));
    Separator(AideMenu, "UntitledSeparator2");
    AppleAPropos =
        Item(AideMenu, "AppleAPropos", Localisation::Menu_AppleApropos(), u'p', {}, QAction::AboutRole);
    AppleDon =
        Item(AideMenu, "AppleDon", Localisation::Btn_FaireDon(), u'd', {}, QAction::ApplicationSpecificRole);
    Separator(AideMenu, "UntitledSeparator1");
    AppleVMaJ = Item(
        AideMenu, "AppleVMaJ", Localisation::Menu_AppleVMaJ(), u'V', {}, QAction::ApplicationSpecificRole);
}

void MenuBar1::ConnectCommands()
{
    using Request = void (MenuBar1::*)();
    const std::pair<QAction*, Request> commands[] = {
        {FichChoixFichNbP, &MenuBar1::ChooseFileAsked},
        {FichSauvFichNbP, &MenuBar1::SaveFileAsked},
        {ApplePrefs, &MenuBar1::PrefsAsked},
        {AideAide, &MenuBar1::HelpAsked},
        {AppleAPropos, &MenuBar1::AboutAsked},
        {AppleDon, &MenuBar1::DonationAsked},
        {AppleVMaJ, &MenuBar1::UpdateCheckAsked},
    };
    for (const auto& [action, request] : commands) {
        // The item's state is brought up to date first, as the desktop does before it runs a
        // command: a shortcut pressed while the commands are held does nothing.
        connect(action, &QAction::triggered, this, [this, item = action, request = request] {
            Event_MenuBarSelected();
            if (item->isEnabled())
                emit(this->*request)();
        });
    }
    connect(FichierQuitter, &QAction::triggered, this, &MenuBar1::QuitAsked);
    connect(EditLireMontant, &QAction::triggered, this, &MenuBar1::ReadAmountAsked);

    connect(EditUndo, &QAction::triggered, this, [] { EditCommands::Undo(); });
    connect(EditCut, &QAction::triggered, this, [] { EditCommands::Cut(); });
    connect(EditCopy, &QAction::triggered, this, [] { EditCommands::Copy(); });
    connect(EditPaste, &QAction::triggered, this, [] { EditCommands::Paste(); });
    connect(EditClear, &QAction::triggered, this, [] { EditCommands::Clear(); });
    connect(EditSelectAll, &QAction::triggered, this, [] { EditCommands::SelectAll(); });

    // The program's commands and the quit answer their shortcuts from any of the program's
    // windows (the prime list window among them), not only the main window; a modal window still
    // holds them, and the disabled ones do nothing.
    for (QAction* action : {FichChoixFichNbP, FichSauvFichNbP, FichierQuitter, ApplePrefs, AideAide})
        action->setShortcutContext(Qt::ApplicationShortcut);

    for (QMenu* menu : {FichMenu, EditMenu, AideMenu})
        connect(menu, &QMenu::aboutToShow, this, &MenuBar1::Event_MenuBarSelected);
    connect(EditMenu, &QMenu::aboutToShow, this, &MenuBar1::RefreshEditItems);
}

// Safe to repeat at will, since it derives each state from the current conditions and not from the
// previous state.
void MenuBar1::Event_MenuBarSelected()
{
    for (QAction* item :
         {FichChoixFichNbP, FichSauvFichNbP, ApplePrefs, AideAide, AppleAPropos, AppleDon, AppleVMaJ})
        item->setEnabled(m_busy.CommandsFree());
    // Must follow the loop, which has just enabled the item if the commands are free. While a
    // check runs and the commands are free, the other six are enabled and this one is not.
    if (m_updateCheckRunning)
        AppleVMaJ->setEnabled(false);
}

// Stores the flag and recomputes instead of enabling the item directly: a check that ends while
// the commands are held leaves it disabled.
void MenuBar1::SetUpdateCheckRunning(bool running)
{
    m_updateCheckRunning = running;
    Event_MenuBarSelected();
}

// Sets the six items from a single reading of the focused field. With no text field focused the
// reading is all false and all six are disabled; ApplePrefs is left to Event_MenuBarSelected.
void MenuBar1::RefreshEditItems()
{
    const EditCommands::Available can = EditCommands::AvailableNow();
    EditUndo->setEnabled(can.undo);
    EditCut->setEnabled(can.cut);
    EditCopy->setEnabled(can.copy);
    EditPaste->setEnabled(can.paste);
    EditClear->setEnabled(can.clear);
    EditSelectAll->setEnabled(can.selectAll);
}
