// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/WinNbresPremiers.h"

#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimeCount.h"
#include "primes/ui/ListNumberField.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/ContextMenuKeys.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/ProgressWheel.h"
#include "ui_services/ui/ShownText.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace {
bool IsReturn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

WinNbresPremiers::WinNbresPremiers(PrimeJobs& jobs, Busy& busy, ProgramState& state, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_jobs(jobs), m_busy(busy), m_state(state)
{
    setObjectName(QStringLiteral("WinNbresPremiers"));
    setWindowTitle(Localisation::WinNbresTitre());
    setMinimumSize(WindowWidth, MinHeight);
    setMaximumWidth(WindowWidth);
    resize(WindowWidth, InitialHeight);
    BuildControls();

    connect(PushButtonCalcPrems, &QPushButton::clicked, this, &WinNbresPremiers::PushButtonCalcPrems_Pressed);
    connect(PushButtonFichier, &QPushButton::clicked, this, &WinNbresPremiers::PushButtonFichier_Pressed);
    // Damage found in the file while the window is up shortens its range: shown at once.
    connect(&m_jobs, &PrimeJobs::KnownChanged, this, [this] {
        if (isVisible())
            FaireListe(Rebuild::Always, Keep::End);
    });
    // Many window managers keep Alt-click for themselves: opening the file in the editor is also
    // in the button's context menu (right click, the Menu key or Shift+F10).
    ActionEditerFichier = new QAction(Localisation::Menu_EditerFichNbP(), PushButtonFichier);
    ActionEditerFichier->setObjectName(QStringLiteral("ActionEditerFichier"));
    connect(ActionEditerFichier, &QAction::triggered, this, [this] { Btn_Fich(FileCommand::EditFile); });
    PushButtonFichier->addAction(ActionEditerFichier);
    PushButtonFichier->setContextMenuPolicy(Qt::ActionsContextMenu);
    OpenContextMenuFromKeys(PushButtonFichier);
    PushButtonFichier->setAccessibleDescription(Localisation::Acc_PushButtonFichier_Desc());
}

WinNbresPremiers::~WinNbresPremiers() = default;

void WinNbresPremiers::BuildControls()
{
    const auto name = [](QWidget* control, const char* objectName, const QString& accessible) {
        control->setObjectName(QString::fromLatin1(objectName));
        control->setAccessibleName(accessible);
    };
    PushButtonCalcPrems = new QPushButton(Localisation::Btn_CalcPrems(), this);
    name(PushButtonCalcPrems, "PushButtonCalcPrems", Localisation::Btn_CalcPrems());
    EditFieldFin = new ListNumberField(12, this);
    name(EditFieldFin, "EditFieldFin", Localisation::Acc_EditFieldFin());
    StaticTextAffDu = new QLabel(Localisation::StTextAffDu(), this);
    name(StaticTextAffDu, "StaticTextAffDu", Localisation::StTextAffDu());
    // Ranks up to the count of primes below 10^12, 37 607 912 018: eleven figures.
    EditFieldAffDu = new ListNumberField(RankFigures, this);
    name(EditFieldAffDu, "EditFieldAffDu", Localisation::Acc_EditFieldAffDu());
    StaticTextAffAu = new QLabel(Localisation::StTextAffAu(), this);
    name(StaticTextAffAu, "StaticTextAffAu", Localisation::StTextAffAu());
    EditFieldAffAu = new ListNumberField(RankFigures, this);
    name(EditFieldAffAu, "EditFieldAffAu", Localisation::Acc_EditFieldAffAu());
    EditFieldAffAu->setToolTip(Fncts::ShownText(Localisation::EditFieldAffAu_HT()));
    StaticTextEme = new QLabel(Localisation::StTextEme(), this);
    name(StaticTextEme, "StaticTextEme", Localisation::StTextEme());
    StaticTextAffDu->setBuddy(EditFieldAffDu);
    StaticTextAffAu->setBuddy(EditFieldAffAu);

    TxtAreaListeNbres1ers = new QPlainTextEdit(this);
    name(TxtAreaListeNbres1ers, "TxtAreaListeNbres1ers", Localisation::Acc_TxtAreaListeNbres1ers());
    TxtAreaListeNbres1ers->setReadOnly(true);
    TxtAreaListeNbres1ers->setFocusPolicy(Qt::ClickFocus);
    TxtAreaListeNbres1ers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtAreaListeNbres1ers->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtAreaListeNbres1ers->setTabStopDistance(
        TxtAreaListeNbres1ers->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));

    StaticTextNbNbre1ers = new QLabel(QStringLiteral("… Nombres Premiers …"), this);
    name(StaticTextNbNbre1ers, "StaticTextNbNbre1ers", Localisation::Acc_StaticTextNbNbre1ers());
    EditFieldNbNbresLigne = new QLineEdit(this);
    name(EditFieldNbNbresLigne, "EditFieldNbNbresLigne", Localisation::Acc_EditFieldNbNbresLigne());
    EditFieldNbNbresLigne->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditFieldNbNbresLigne->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), EditFieldNbNbresLigne));
    EditFieldNbNbresLigne->setToolTip(Fncts::ShownText(Localisation::EdFieldNbNbresLigne_HT()));
    EditFieldNbNbresLigne->setMaximumWidth(EditFieldNbNbresLigne->fontMetrics().horizontalAdvance(u'0') * 5 +
                                           16);
    PushButtonFichier = new QPushButton(Localisation::Btn_ChoixFich(), this);
    name(PushButtonFichier, "PushButtonFichier", Localisation::Btn_ChoixFich());
    ProgressWheel2 = new ProgressWheel(this);
    name(ProgressWheel2, "ProgressWheel2", Localisation::Acc_ProgressWheel2());
    ProgressWheel2->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(PushButtonCalcPrems);
    limitRow->addWidget(EditFieldFin, 1);
    column->addLayout(limitRow);
    auto* ranksRow = new QHBoxLayout;
    ranksRow->addWidget(StaticTextAffDu);
    ranksRow->addWidget(EditFieldAffDu, 1);
    ranksRow->addWidget(StaticTextAffAu);
    ranksRow->addWidget(EditFieldAffAu, 1);
    ranksRow->addWidget(StaticTextEme);
    column->addLayout(ranksRow);
    column->addWidget(TxtAreaListeNbres1ers, 1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(StaticTextNbNbre1ers, 1);
    fileRow->addWidget(ProgressWheel2);
    fileRow->addWidget(EditFieldNbNbresLigne);
    fileRow->addWidget(PushButtonFichier);
    column->addLayout(fileRow);

    for (QLineEdit* field : {static_cast<QLineEdit*>(EditFieldFin),
                             static_cast<QLineEdit*>(EditFieldAffDu),
                             static_cast<QLineEdit*>(EditFieldAffAu)})
        field->installEventFilter(this);
    setTabOrder(EditFieldFin, EditFieldAffDu);
    setTabOrder(EditFieldAffDu, EditFieldAffAu);
    setTabOrder(EditFieldAffAu, EditFieldNbNbresLigne);
}

void WinNbresPremiers::Open()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Event_Opening();
}

void WinNbresPremiers::Event_Opening()
{
    ShowFileState();
    RestoreBounds();
    emit ListShown(true);
    m_indDerPrem = 0;
    EditFieldNbNbresLigne->setText(QString::number(m_state.NbreNbPparLigne));
    SetGrouped(m_grouped);
    EditFieldAffDu->SetNumber(1);
    EditFieldAffAu->SetNumber(ListeNbres1ers::MaxShown);
    ProgressWheel2->show();
    show();
    FaireListe(Rebuild::Always, Keep::Start);
    activateWindow();
    EditFieldFin->setFocus(Qt::OtherFocusReason);
    EditFieldFin->selectAll();
    ProgressWheel2->hide();
}

// The remembered bounds, unless they would not fit the main screen or the window's minimum size:
// then the minimum size, 10 pixels from the screen's right edge, 60 from its top.
void WinNbresPremiers::RestoreBounds()
{
    QList<qint16>& b = m_state.WinNBP;
    const QSize screen = Fncts::MainScreenSize();
    const bool rejected = b.size() != 4 || b[0] < 0 || b[1] < 30 || b[2] < minimumWidth() ||
                          b[3] < minimumHeight() || b[0] + b[2] > screen.width() ||
                          b[1] + b[3] > screen.height();
    if (rejected) {
        b = {static_cast<qint16>(screen.width() - width() - 10),
             60,
             static_cast<qint16>(minimumWidth()),
             static_cast<qint16>(minimumHeight())};
    }
    setGeometry(b[0], b[1], b[2], b[3]);
}

void WinNbresPremiers::FaireListe(Rebuild rebuild, Keep keep)
{
    const PrimeTable* table = m_jobs.Table();
    if (table == nullptr)
        return;
    // The list answers for every prime the program knows, counted: the table holds only a prefix.
    const KnownPrimes& known = m_jobs.Known();
    const auto lastIndex = static_cast<qint64>(known.count()) - 1;
    if (rebuild == Rebuild::IfGrown && m_indDerPrem >= lastIndex)
        return;
    TxtAreaListeNbres1ers->setPlainText(Localisation::Txt_Attente());
    StaticTextNbNbre1ers->setText(Localisation::Txt_Attente());
    m_indDerPrem = lastIndex;
    const ListeNbres1ers::Stretch stretch = ListeNbres1ers::ChooseStretch(
        EditFieldAffDu->Value(), EditFieldAffAu->Value(), lastIndex, keep == Keep::Start);
    EditFieldAffDu->SetNumber(stretch.first + 1);
    EditFieldAffAu->SetNumber(stretch.last + 1);
    const std::vector<quint64> primes = known.Stretch(
        *table, static_cast<quint64>(stretch.first + 1), static_cast<quint64>(stretch.last + 1));
    const QString text = ListeNbres1ers::StretchText(primes);
    StaticTextNbNbre1ers->setText(Number(lastIndex + 1) + Localisation::Txt_NombresPremiers());
    EditFieldFin->SetNumber(static_cast<qint64>(known.last()));
    SetColumns(known.last());
    TxtAreaListeNbres1ers->setPlainText(text);
}

// Six right-aligned columns across the area, each wide enough for `largest`: every prime of a
// line is seen without scrolling, in columns, whatever its number of figures. Primes of ten
// figures and more do not fit six to a line in the window's font: the list's font is made smaller
// for them rather than hiding the last column behind a sideways scroll.
void WinNbresPremiers::SetColumns(quint64 largest)
{
    QTextDocument* document = TxtAreaListeNbres1ers->document();
    const qreal usable = TxtAreaListeNbres1ers->viewport()->width() - 2 * document->documentMargin() - 2;
    const QString widest = QString::number(largest) + u'0';
    QFont font = TxtAreaListeNbres1ers->parentWidget()->font();
    qreal needed = QFontMetricsF(font).horizontalAdvance(widest);
    if (needed * ListeNbres1ers::PerLine > usable && font.pointSizeF() > 0) {
        font.setPointSizeF(std::max(6.0, font.pointSizeF() * usable / (needed * ListeNbres1ers::PerLine)));
        needed = QFontMetricsF(font).horizontalAdvance(widest);
        // Point sizes do not scale advances exactly: step down until the line fits.
        while (needed * ListeNbres1ers::PerLine > usable && font.pointSizeF() > 6.0) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            needed = QFontMetricsF(font).horizontalAdvance(widest);
        }
    }
    if (TxtAreaListeNbres1ers->font() != font)
        TxtAreaListeNbres1ers->setFont(font);
    const qreal column = std::max(usable / ListeNbres1ers::PerLine, needed);
    QList<QTextOption::Tab> tabs;
    for (int k = 1; k <= ListeNbres1ers::PerLine; ++k)
        tabs.append(QTextOption::Tab(k * column, QTextOption::RightTab));
    QTextOption option = document->defaultTextOption();
    option.setTabs(tabs);
    document->setDefaultTextOption(option);
}

void WinNbresPremiers::DefNbreNbPparLigne()
{
    auto count = static_cast<qint16>(ListeNbres1ers::ReadFieldNumber(EditFieldNbNbresLigne->text()));
    if (count == 0) {
        count = 10;
        EditFieldNbNbresLigne->setText(QStringLiteral("10"));
        Fncts::TellCaution(Localisation::Txt_VsPouvPasMettre0());
    }
    m_state.NbreNbPparLigne = count;
}

void WinNbresPremiers::SetGrouped(bool grouped)
{
    m_grouped = grouped;
    for (ListNumberField* field : {EditFieldFin, EditFieldAffDu, EditFieldAffAu}) {
        field->SetGrouped(grouped);
        field->Regroup();
    }
}

QString WinNbresPremiers::Number(qint64 value) const
{
    return FormatType(QString::number(value), 10, m_grouped);
}

void WinNbresPremiers::PushButtonCalcPrems_Pressed()
{
    const qint64 n = std::max<qint64>(EditFieldFin->Value(), 0);
    if (m_jobs.CalculEnCours()) {
        Fncts::BeepNbT(1);
        return;
    }
    // A press always clears a stop left raised by the last run.
    m_jobs.ClearStop();
    if (static_cast<quint64>(n) > Primes::NbreMax) {
        Fncts::BeepNbT(1);
        EditFieldFin->SetMessage(NbMaxText(m_grouped));
        EditFieldFin->selectAll();
        return;
    }
    // The range grows at once by counting: no table to extend, whatever the limit and the memory
    // budget. As the table's extension did, the range ends at the first odd number at or above the
    // limit, and a limit of 0 adds the next prime.
    const quint64 upTo =
        n == 0 ? PrimeCount::NthPrime(m_jobs.Known().count() + 1) : static_cast<quint64>(n) | 1;
    m_jobs.ExtendKnown(upTo);
    EditFieldAffAu->SetNumber(0);
    FaireListe(Rebuild::Always, Keep::End);
}

void WinNbresPremiers::PushButtonFichier_Pressed()
{
    Btn_Fich(FileButtonCommand(m_state.PrimesFileUsable(), QApplication::queryKeyboardModifiers()));
}

// In the order of the command list.
void WinNbresPremiers::EnableCommands(bool on)
{
    PushButtonCalcPrems->setEnabled(on);
    EditFieldFin->setEnabled(on);
    EditFieldAffDu->setEnabled(on);
    EditFieldAffAu->setEnabled(on);
    TxtAreaListeNbres1ers->setEnabled(on);
    EditFieldNbNbresLigne->setEnabled(on);
    PushButtonFichier->setEnabled(on);
}

bool WinNbresPremiers::EditFieldFin_KeyDown(int key)
{
    if (!IsReturn(key))
        return false;
    PushButtonCalcPrems_Pressed();
    return true;
}

bool WinNbresPremiers::EditFieldAffDu_KeyDown(int key)
{
    if (!IsReturn(key))
        return false;
    FaireListe(Rebuild::Always, Keep::Start);
    return true;
}

bool WinNbresPremiers::EditFieldAffAu_KeyDown(int key)
{
    if (!IsReturn(key))
        return false;
    FaireListe(Rebuild::Always, Keep::End);
    return true;
}

bool WinNbresPremiers::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == EditFieldFin)
            return EditFieldFin_KeyDown(key);
        if (watched == EditFieldAffDu)
            return EditFieldAffDu_KeyDown(key);
        if (watched == EditFieldAffAu)
            return EditFieldAffAu_KeyDown(key);
    }
    return QWidget::eventFilter(watched, event);
}

void WinNbresPremiers::keyPressEvent(QKeyEvent* event)
{
    event->setAccepted(Event_KeyDown(event->key()));
}

// Keys that reach the window itself: Escape stops a running computation once. Every key but
// Tab counts as handled.
bool WinNbresPremiers::Event_KeyDown(int key)
{
    if (key == Qt::Key_Escape && m_jobs.RequestStop())
        Fncts::PlayT(Fncts::Zoum, true);
    return key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

bool WinNbresPremiers::CloseAsAppQuits()
{
    if (!isVisible())
        return true;
    m_quitAsked = true;
    const bool closed = close();
    m_quitAsked = false;
    return closed;
}

// Once the quit sequence has begun, every close is part of it (the application closes its windows
// as it quits), whoever asks.
void WinNbresPremiers::closeEvent(QCloseEvent* event)
{
    event->setAccepted(!Event_CancelClosing(m_quitAsked || m_state.DrapOkQuit));
}

// Returns true to refuse the close. A running computation is never left behind: the user may
// stop it and quit the program, the window stays open meanwhile.
bool WinNbresPremiers::Event_CancelClosing(bool quitAsked)
{
    if (m_jobs.CalculEnCours()) {
        emit StopAndQuitAsked();
        return true;
    }
    if (!quitAsked) {
        if (!m_busy.CommandsFree()) {
            Fncts::BeepNbT(1);
            return true;
        }
    } else if (!m_state.DrapOkQuit) {
        emit QuitGoesOn();
        return true;
    }
    emit ListShown(false);
    const QRect frame = geometry();
    m_state.WinNBP = {static_cast<qint16>(frame.left()),
                      static_cast<qint16>(frame.top()),
                      static_cast<qint16>(frame.width()),
                      static_cast<qint16>(frame.height())};
    DefNbreNbPparLigne();
    return false;
}
