// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/ui/WinMain.h"

#include "app/core/AppVersion.h"
#include "app/ui/App.h"
#include "main_window/ui/CopyButton.h"
#include "main_window/ui/NumberValidator.h"
#include "main_window/ui/ProgramFlags.h"
#include "main_window/ui/ProgressWheel.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/MemeDate.h"
#include "words/core/WordsText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

namespace {
WinMain* theWinMain = nullptr;

constexpr int WindowWidth = 550;
constexpr int WindowHeight = 594;
constexpr int BaseOrgDefaultRow = 14; // base 16
constexpr int BaseDestDefaultRow = 0; // base 2

template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPlainTextEdit* ResultArea(const char* name, int lines)
{
    auto* area = Named(new QPlainTextEdit, name);
    area->setReadOnly(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setTabChangesFocus(true);
    const int lineHeight = area->fontMetrics().lineSpacing();
    area->setMinimumHeight(lines * lineHeight + 2 * area->frameWidth() + 8);
    return area;
}

QTimer* SingleShotTimer(QObject* owner, const char* name, int milliseconds)
{
    auto* timer = Named(new QTimer(owner), name);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    return timer;
}
} // namespace

WinMain* WinMain::Instance()
{
    return theWinMain;
}

WinMain::WinMain(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    theWinMain = this;
    setObjectName(QStringLiteral("WinMain"));
    setWindowTitle(QString::fromLatin1(AppName));
    setFixedSize(WindowWidth, WindowHeight);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    BuildNumberRow(column);
    column->addWidget(BuildBasePanel());
    column->addWidget(BuildDecompPanel(), 2);
    column->addWidget(BuildWordsPanel(), 3);
    setCentralWidget(central);
    setTabOrder(EditFieldNbre, EditFieldBaseOrg);

    TimerTempo = SingleShotTimer(this, "TimerTempo", 20);
    TimerQuit = SingleShotTimer(this, "TimerQuit", 10);
    TimerThr = SingleShotTimer(this, "TimerThr", 1);

    ConnectHandlers();
    Event_Opening();
}

WinMain::~WinMain()
{
    JoinDecompThread();
    if (busyCursor_)
        QGuiApplication::restoreOverrideCursor();
    if (theWinMain == this)
        theWinMain = nullptr;
}

void WinMain::BuildNumberRow(QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    EditFieldNbre = Named(new QLineEdit, "EditFieldNbre");
    EditFieldNbre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont numberFont = EditFieldNbre->font();
    numberFont.setPointSizeF(numberFont.pointSizeF() + 4);
    EditFieldNbre->setFont(numberFont);
    EditFieldNbre->setValidator(new NumberValidator(EditFieldNbre, QLocale()));
    EditFieldNbre->installEventFilter(this);

    StaticTextEnBase10 = Named(new QLabel, "StaticTextEnBase10");
    ProgressWheel1 = Named(new ProgressWheel, "ProgressWheel1");
    QSizePolicy keepPlace = ProgressWheel1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ProgressWheel1->setSizePolicy(keepPlace);
    ProgressWheel1->hide();
    CheckBoxFormatAuto = Named(new QCheckBox(Localisation::ChBoxFormatAuto()), "CheckBoxFormatAuto");

    row->addWidget(EditFieldNbre, 1);
    row->addWidget(StaticTextEnBase10);
    row->addSpacing(6);
    row->addWidget(ProgressWheel1);
    row->addWidget(CheckBoxFormatAuto);
    layout->addLayout(row);
}

QGroupBox* WinMain::BuildBasePanel()
{
    GroupBox1 = Named(new QGroupBox(Localisation::GpBox1()), "GroupBox1");
    auto* grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(8);
    PopupMenuBaseOrg = Named(new QComboBox, "PopupMenuBaseOrg");
    PopupMenuBaseDest = Named(new QComboBox, "PopupMenuBaseDest");
    PopupMenuBaseOrg->setMaxVisibleItems(12);
    PopupMenuBaseDest->setMaxVisibleItems(12);
    EditFieldBaseOrg = Named(new QLineEdit, "EditFieldBaseOrg");
    EditFieldBaseOrg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditFieldBaseOrg->installEventFilter(this);
    EditFieldBaseDest = Named(new QLineEdit, "EditFieldBaseDest");
    EditFieldBaseDest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditFieldBaseDest->setReadOnly(true);
    PushButtonPressPapBOrg = Named(new CopyButton, "PushButtonPressPapBOrg");
    PushButtonPressPapBDest = Named(new CopyButton, "PushButtonPressPapBDest");
    RadioButton09AZ[0] = Named(new QRadioButton(QStringLiteral("01…89AB…YZ")), "RadioButton09AZ0");
    RadioButton09AZ[1] = Named(new QRadioButton(QStringLiteral("AB…YZ01…89")), "RadioButton09AZ1");

    grid->addWidget(PopupMenuBaseOrg, 0, 0);
    grid->addWidget(EditFieldBaseOrg, 0, 1);
    grid->addWidget(PushButtonPressPapBOrg, 0, 2);
    grid->addWidget(PopupMenuBaseDest, 1, 0);
    grid->addWidget(EditFieldBaseDest, 1, 1);
    grid->addWidget(PushButtonPressPapBDest, 1, 2);
    auto* alphabets = new QHBoxLayout;
    alphabets->addWidget(RadioButton09AZ[0]);
    alphabets->addSpacing(16);
    alphabets->addWidget(RadioButton09AZ[1]);
    alphabets->addStretch(1);
    grid->addLayout(alphabets, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return GroupBox1;
}

QGroupBox* WinMain::BuildDecompPanel()
{
    GroupBox2 = Named(new QGroupBox(Localisation::GpBox2()), "GroupBox2");
    auto* grid = new QGridLayout(GroupBox2);
    TxtAreaDecomp1er = ResultArea("TxtAreaDecomp1er", 2);
    PushButtonPressPapPrem = Named(new CopyButton, "PushButtonPressPapPrem");
    PushButtDecomposer = Named(new QPushButton(Localisation::Btn_Decomposer()), "PushButtDecomposer");
    PushButtDecomposer->setEnabled(false);
    SegButtListNb1ers = Named(new QPushButton(Localisation::BevButtListe()), "SegButtListNb1ers");
    SegButtListNb1ers->setCheckable(true);

    grid->addWidget(TxtAreaDecomp1er, 0, 0);
    grid->addWidget(PushButtonPressPapPrem, 0, 1, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PushButtDecomposer);
    buttons->addStretch(1);
    buttons->addWidget(SegButtListNb1ers);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    return GroupBox2;
}

QGroupBox* WinMain::BuildWordsPanel()
{
    GroupBoxLettre = Named(new QGroupBox(Localisation::GpBox3()), "GroupBoxLettre");
    auto* grid = new QGridLayout(GroupBoxLettre);
    TxtAreaLettres = ResultArea("TxtAreaLettres", 3);
    PushButtonPressPapLettr = Named(new CopyButton, "PushButtonPressPapLettr");
    EditFieldMonnaie = Named(new QLineEdit, "EditFieldMonnaie");
    EditFieldMonnaies = Named(new QLineEdit, "EditFieldMonnaies");
    EditFieldCentime = Named(new QLineEdit, "EditFieldCentime");
    EditFieldCentimes = Named(new QLineEdit, "EditFieldCentimes");
    PopupMenuLg = Named(new QComboBox, "PopupMenuLg");
    for (QStringView row : WordsLanguageRows()) {
        PopupMenuLg->addItem(row.toString());
        PopupMenuLg->setItemData(
            PopupMenuLg->count() - 1, WordsLanguageDescription(*WordsLanguageFromRow(row)), Qt::ToolTipRole);
    }
    CheckBoxTrUnion = Named(new QCheckBox(QStringLiteral("-")), "CheckBoxTrUnion");
    CheckBoxMajusc = Named(new QCheckBox(Localisation::ChBoxMajusc()), "CheckBoxMajusc");

    grid->addWidget(TxtAreaLettres, 0, 0, 1, 2);
    grid->addWidget(PushButtonPressPapLettr, 0, 2, Qt::AlignTop);
    grid->addWidget(EditFieldMonnaie, 1, 0);
    grid->addWidget(EditFieldMonnaies, 1, 1);
    grid->addWidget(EditFieldCentime, 2, 0);
    grid->addWidget(EditFieldCentimes, 2, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(PopupMenuLg);
    options->addSpacing(12);
    options->addWidget(CheckBoxTrUnion);
    options->addSpacing(12);
    options->addWidget(CheckBoxMajusc);
    options->addStretch(1);
    grid->addLayout(options, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    return GroupBoxLettre;
}

void WinMain::ConnectHandlers()
{
    connect(EditFieldNbre, &QLineEdit::textChanged, this, &WinMain::EditFieldNbre_TextChanged);
    connect(CheckBoxFormatAuto, &QCheckBox::toggled, this, &WinMain::CheckBoxFormatAuto_ValueChanged);
    connect(TimerTempo, &QTimer::timeout, this, &WinMain::TimerTempo_Action);
    connect(TimerQuit, &QTimer::timeout, this, &WinMain::TimerQuit_Action);
    ConnectWordsHandlers();
    ConnectBaseHandlers();
    ConnectDecompHandlers();
}

// The opening steps that this window needs before the settings and the primes file exist:
// every control gets its factory default, and the prime table starts with 2, 3, 5, 7.
void WinMain::Event_Opening()
{
    NbreMax = 999'999'999'999ULL;
    if (App* app = App::Instance()) {
        app->DrapOkQuit = false;
        app->DateDuJour = MemeDate(QDateTime::currentDateTime());
    }
    MemErrConv.clear();
    MemErrDecomp.clear();
    CalculEnCours = false;
    StaticTextEnBase10->setText(Localisation::Txt_EnBase() + QStringLiteral("10"));
    PopupMenuBaseOrg->clear();
    PopupMenuBaseDest->clear();
    for (int base = 2; base <= 36; ++base) {
        const QString row = Localisation::Txt_EnBase() + QString::number(base);
        PopupMenuBaseOrg->addItem(row);
        PopupMenuBaseDest->addItem(row);
    }
    Nbre_Decompose = {0};

    CheckBoxFormatAuto->setChecked(true);
    PopupMenuBaseOrg->setCurrentIndex(BaseOrgDefaultRow);
    PopupMenuBaseDest->setCurrentIndex(BaseDestDefaultRow);
    RadioButton09AZ[0]->setChecked(true);
    const CurrencyNames names = CurrencyNames::Defaults();
    EditFieldMonnaie->setText(names.unit);
    EditFieldMonnaies->setText(names.units);
    EditFieldCentime->setText(names.hundredth);
    EditFieldCentimes->setText(names.hundredths);
    PopupMenuLg->setCurrentIndex(qMax(0, PopupMenuLg->findText(Localisation::A_LangLoc())));
    Nbres_Premiers.reset();
    Nb_NbrePcharg = 4;
    NbreNbPparLigne = 10;

    Flags::DrapMenu = true;
    App::EnableMenuBoutons();
    Flags::AinitProg = true;
    DrapTimerNbre = true;
    EditFieldNbre->setFocus(Qt::OtherFocusReason);
    FocusNbre = true;
    FocusBase = false;
}

void WinMain::closeEvent(QCloseEvent* event)
{
    // Until the full closing sequence exists, closing stops a running job and quits.
    Flags::ArretUrg = true;
    JoinDecompThread();
    Flags::AinitProg = false;
    Flags::DrapMenu = false;
    QMainWindow::closeEvent(event);
}

void WinMain::TimerQuit_Action()
{
    if (CalculEnCours)
        TimerQuit->start();
}
