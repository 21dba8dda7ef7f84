// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/ui/WinMain.h"

#include "app/core/AppVersion.h"
#include "bases/ui/BasePanel.h"
#include "main_window/ui/FontFitsText.h"
#include "main_window/ui/NumberValidator.h"
#include "messages/core/Localisation.h"
#include "number/core/SharedValues.h"
#include "primes/ui/DecompPanel.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/GroupedNumberField.h"
#include "ui_services/ui/ProgressWheel.h"
#include "ui_services/ui/QuitSequence.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"
#include "words/ui/WordsPanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr int WindowWidth = 550;
// The outer size of the fixed window. FitScreen uses both numbers again as the size its scrolled
// content must keep, so a change here reaches both places.
constexpr int WindowHeight = 594;
// Room left around the window on the screen for the desktop's panels and the title bar.
constexpr int ScreenMargin = 60;

// The timer comes back stopped and belongs to `owner`. Being single-shot, each start gives one
// timeout, so TimerTempo_Action has to start it again itself while a computation runs.
QTimer* SingleShotTimer(QObject* owner, const char* name, int milliseconds)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    return timer;
}
} // namespace

WinMain::WinMain(ProgramState& state, Busy& busy, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_state(state), m_busy(busy)
{
    setObjectName(QStringLiteral("WinMain"));
    setWindowTitle(QString::fromLatin1(AppName));
    setFixedSize(WindowWidth, WindowHeight);
    // Made before the panels because DecompPanel takes a reference to it.
    m_jobs = new PrimeJobs(m_busy, this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    BuildNumberRow(column, central);
    m_basePanel = new BasePanel(m_busy, central);
    m_decompPanel = new DecompPanel(*m_jobs, central);
    m_wordsPanel = new WordsPanel(m_busy, central);
    column->addWidget(m_basePanel);
    // The stretch factors share the remaining height 2 to 3 between these two panels, as far as
    // their minimum sizes allow: 300 pixels give about 120 and 180.
    column->addWidget(m_decompPanel, 2);
    column->addWidget(m_wordsPanel, 3);
    setCentralWidget(central);
    // Tab: the number, the base panel, Format Auto, then the panels below in reading order.
    setTabOrder(EditFieldNbre, m_basePanel->TabEntry());
    setTabOrder(m_basePanel->TabExit(), CheckBoxFormatAuto);

    TimerTempo = SingleShotTimer(this, "TimerTempo", 20);
    m_quit = new QuitSequence(this);

    // The connections must exist before the opening sets its defaults: the first tick of Format
    // Auto reaches EditFieldNbre only through the toggled signal. The timer, the quit sequence and
    // the panels are all made above, since a connection needs both of its ends.
    ConnectHandlers();
    Event_Opening();
}

// Swaps the fixed layout for a scrolling one when the screen is too small. On a 1024 x 600 screen
// the room is 964 x 540, so the 550 x 594 window becomes 540 high and, with a scroll bar 16 pixels
// wide, 566 wide.
void WinMain::FitScreen(QSize screen)
{
    const QSize room = screen - QSize(ScreenMargin, ScreenMargin);
    // Each dimension is cut on its own. An unchanged size means the window fits; an empty one
    // means the screen size is unusable (60 pixels or less in a dimension, or invalid), and the
    // window is then left alone.
    QSize fitted = size().boundedTo(room);
    if (fitted == size() || fitted.isEmpty())
        return;
    // A window that scrolls up and down is widened by its scroll bar where the screen allows.
    if (fitted.height() < height())
        fitted.setWidth(std::min(width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), room.width()));
    // Taken out rather than replaced: setCentralWidget would delete the old central widget, and
    // with it every panel.
    QWidget* content = takeCentralWidget();
    // The scroll area resizes its content to the viewport, so without this minimum the controls
    // would be squeezed instead of scrolled. The menu bar's height comes off because the window's
    // fixed height includes it.
    content->setMinimumSize(WindowWidth, WindowHeight - menuBar()->sizeHint().height());
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollAreaWinMain"));
    scroll->setAccessibleName(Localisation::Acc_ScrollAreaWinMain());
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    setFixedSize(fitted);
}

WinMain::~WinMain()
{
    // The job first: its thread may still be running, and its busy cursor goes with the window.
    delete m_jobs;
    // Deleting a QObject removes it from its parent's children, so the base destructor does not
    // delete it again.
    m_jobs = nullptr;
}

// Creates the number row's controls and puts them at the top of the column. It has to run before
// the tab order is set and before ConnectHandlers, which both use these controls.
void WinMain::BuildNumberRow(QBoxLayout* layout, QWidget* central)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    EditFieldNbre = new GroupedNumberField(
        NumberFieldForms(),
        [this] { return m_busy.HandlersLive(); },
        GroupedNumberField::Caret::AtEnd,
        central);
    EditFieldNbre->setObjectName(QStringLiteral("EditFieldNbre"));
    QFont numberFont = EditFieldNbre->font();
    numberFont.setPointSizeF(numberFont.pointSizeF() + 4);
    EditFieldNbre->setFont(numberFont);
    // Must follow setFont: FontFitsText copies the field's font when built and returns to it
    // whenever the text fits. A 9-point default thus gives 13 points, reduced by half points down
    // to 7 for a long text. The field owns the object, so no pointer is kept.
    new FontFitsText(EditFieldNbre);
    // The validator keeps the default locale of this moment, while NumberFieldForms asks for it at
    // each call. The default locale must therefore be set before the window is built, or the two
    // could disagree on the decimal separator.
    EditFieldNbre->setValidator(new NumberValidator(EditFieldNbre, QLocale()));
    EditFieldNbre->installEventFilter(this);
    EditFieldNbre->setAccessibleName(Localisation::Acc_EditFieldNbre());
    EditFieldNbre->setAccessibleDescription(Localisation::Acc_EditFieldNbre_Desc());

    StaticTextEnBase10 = new QLabel(central);
    StaticTextEnBase10->setObjectName(QStringLiteral("StaticTextEnBase10"));
    ProgressWheel1 = new ProgressWheel(central);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    // The hidden wheel keeps its space, so the row does not shift each time a job starts or ends.
    QSizePolicy keepPlace = ProgressWheel1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ProgressWheel1->setSizePolicy(keepPlace);
    ProgressWheel1->hide();
    CheckBoxFormatAuto = new QCheckBox(Localisation::ChBoxFormatAuto(), central);
    CheckBoxFormatAuto->setObjectName(QStringLiteral("CheckBoxFormatAuto"));
    CheckBoxFormatAuto->setAccessibleDescription(Localisation::Acc_CheckBoxFormatAuto_Desc());

    row->addWidget(EditFieldNbre, 1);
    row->addWidget(StaticTextEnBase10);
    row->addSpacing(6);
    row->addWidget(ProgressWheel1);
    row->addWidget(CheckBoxFormatAuto);
    layout->addLayout(row);
}

void WinMain::ConnectHandlers()
{
    connect(
        EditFieldNbre, &GroupedNumberField::ChangedWhileEditing, this, &WinMain::EditFieldNbre_TextChanged);
    // The number fields follow the box before any handler runs.
    connect(CheckBoxFormatAuto, &QCheckBox::toggled, EditFieldNbre, &GroupedNumberField::SetGrouped);
    connect(CheckBoxFormatAuto, &QCheckBox::toggled, m_basePanel, &BasePanel::SetGrouped);
    // No keystroke or paste that the field refuses vanishes silently.
    connect(EditFieldNbre, &QLineEdit::inputRejected, this, [] { Fncts::BeepNbT(1); });
    // Qt calls slots in the order they were connected. This one calls Regroup, which needs the new
    // pattern, so it has to stay after the two SetGrouped connections.
    connect(CheckBoxFormatAuto, &QCheckBox::toggled, this, &WinMain::CheckBoxFormatAuto_ValueChanged);
    connect(TimerTempo, &QTimer::timeout, this, &WinMain::TimerTempo_Action);
    connect(m_quit, &QuitSequence::GoOn, this, &WinMain::GoOnWithQuit);

    connect(m_basePanel, &BasePanel::DecimalTyped, this, &WinMain::EditFieldBaseOrg_TextChanged);
    // Runs at once, without the timer, and converts from whichever field was the last source.
    connect(m_basePanel, &BasePanel::BasesChanged, this, &WinMain::ConvertAgainFromSource);
    connect(m_basePanel, &BasePanel::EscapePressed, this, [this] { EditFieldNbre_KeyDown(Qt::Key_Escape); });
    connect(m_decompPanel, &DecompPanel::DecompositionAsked, this, &WinMain::PushButtDecomposer_Pressed);
    connect(m_decompPanel, &DecompPanel::ListToggled, this, &WinMain::SegButtListNb1ers_Pressed);
    // The overload without arguments reads the number field itself, so a change of wording options
    // redoes the words alone.
    connect(m_wordsPanel, &WordsPanel::OptionsChanged, this, qOverload<>(&WinMain::ConvNbreLettresD));

    connect(m_jobs, &PrimeJobs::JobStarted, ProgressWheel1, &QWidget::show);
    connect(m_jobs, &PrimeJobs::JobEnded, ProgressWheel1, &QWidget::hide);
    connect(m_jobs, &PrimeJobs::DecompositionDone, this, &WinMain::RefreshListWindow);
    // A quit that waits for the running computation goes on at its end.
    connect(m_jobs, &PrimeJobs::Idle, this, [this] {
        // In any other quit state the end of a job asks nothing of the quit. The event is recorded
        // before the next move is scheduled.
        if (m_quit->State() == QuitStep::StoppingJob) {
            m_quit->Take(QuitEvent::JobEnded);
            m_quit->GoOnSoon();
        }
    });
    // The controls that the commands' state switches, each panel its own.
    connect(&m_busy, &Busy::CommandsEnabled, this, &WinMain::EnableCommands);
    // The prime list window is connected to the same signal in ShowListWindow, because it does not
    // exist yet.
    connect(&m_busy, &Busy::CommandsEnabled, m_basePanel, &BasePanel::EnableCommands);
    connect(&m_busy, &Busy::CommandsEnabled, m_decompPanel, &DecompPanel::EnableCommands);
    connect(&m_busy, &Busy::CommandsEnabled, m_wordsPanel, &WordsPanel::EnableCommands);
}

// The opening steps that this window needs before the settings and the primes file exist:
// every control gets its factory default, and the prime table starts with 2, 3, 5, 7. The
// application object goes on from here (App::OpenWinMain) and ends with FinishOpening.
void WinMain::Event_Opening()
{
    StaticTextEnBase10->setText(Localisation::Txt_EnBase() + QStringLiteral("10"));
    // A new check box is unticked, so this emits toggled. CheckBoxFormatAuto_ValueChanged also
    // hears it but returns at once while the handlers are not live.
    CheckBoxFormatAuto->setChecked(true);
    m_basePanel->SetGrouped(true);
    m_basePanel->SetDefaults();
    m_wordsPanel->SetDefaults();
    m_jobs->Reset();
    m_state.NbreNbPparLigne = Shared::NbreNbPparLigneDefault;
}

// OpeningDone comes first so that the handlers are live before a field or window takes the focus
// and the user can type.
void WinMain::FinishOpening()
{
    m_busy.OpeningDone();
    m_dispatchFromNumberField = true;
    // The list window takes the focus when it opens; otherwise the number field has it.
    if (m_decompPanel->ListSelected())
        ShowListWindow();
    else
        EditFieldNbre->setFocus(Qt::OtherFocusReason);
    // Done in both cases, so the number field is set to editing even when the list window was
    // opened.
    EditFieldNbre->SetEditing(true);
}

void WinMain::ApplySettings(const Settings& settings)
{
    CheckBoxFormatAuto->setChecked(settings.formatAuto);
    // setChecked emits toggled only when the tick changes, so the panel is told directly and has
    // the right pattern in either case.
    m_basePanel->SetGrouped(settings.formatAuto);
    // Without a stored value the segment stays as it is. FinishOpening reads it later to decide
    // whether the list window opens, so the settings must be applied before that call.
    if (settings.listSelected)
        m_decompPanel->SetListSelected(*settings.listSelected);
    m_basePanel->ApplyChoices(settings.bases);
    m_wordsPanel->ApplyChoices(settings.words);
}

// The counterpart of ApplySettings: a field added to Settings has to be handled in both. Here
// listSelected always gets a value.
WinMain::Settings WinMain::CollectSettings() const
{
    Settings settings;
    settings.formatAuto = CheckBoxFormatAuto->isChecked();
    settings.listSelected = m_decompPanel->ListSelected();
    settings.bases = m_basePanel->CollectChoices();
    settings.words = m_wordsPanel->CollectChoices();
    return settings;
}

QString WinMain::LanguageCode() const
{
    return m_wordsPanel->LanguageCode();
}

void WinMain::SetLanguageRow(qint32 row)
{
    m_wordsPanel->SetLanguageRow(row);
}

// The number row's listed control: Format Auto.
void WinMain::EnableCommands(bool on)
{
    // Disabling the box leaves its tick alone, so Grouped() still gives the current pattern while
    // the commands are held.
    CheckBoxFormatAuto->setEnabled(on);
}

bool WinMain::Grouped() const
{
    return CheckBoxFormatAuto->isChecked();
}
