// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/ui/BasePanel.h"

#include "bases/core/BasePanelCalc.h"
#include "bases/core/ConvNbreBase.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"
#include "number/core/NumberText.h"
#include "number/core/SharedValues.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/CopyButton.h"
#include "ui_services/ui/GroupedNumberField.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/PopupMenuName.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QRadioButton>

#include <functional>
#include <iterator>

namespace {
// Menu rows count from zero, so a base becomes a row by subtracting the offset, and OriginBase and
// DestinationBase add it back. SetDefaults puts base 2 in row 0; with an offset of 2, base 16 is
// row 14 and base 2 is row 0.
constexpr int BaseOrgDefaultRow = 16 - Shared::BaseRowOffset;
constexpr int BaseDestDefaultRow = 2 - Shared::BaseRowOffset;

// Hands back the pointer it was given, with its own type, so a control can be created, named and
// stored in one expression.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

// The order of the calls matters: the controls must exist before the layout takes them, and the
// layout must have made the panel their parent before the pop-ups are named. The menus are still
// empty afterwards; SetDefaults fills them, and until then no row is current.
BasePanel::BasePanel(Busy& busy, QWidget* parent) : QGroupBox(Localisation::GpBox1(), parent), m_busy(busy)
{
    setObjectName(QStringLiteral("GroupBox1"));
    CreateControls();
    LayOut();
    NameControlsForAccessibility();
    SetTabOrder();
    ConnectHandlers();
}

// The controls are created without a parent. LayOut adds them to the panel's grid, which makes the
// panel their parent and so the one that deletes them.
void BasePanel::CreateControls()
{
    PopupMenuBaseOrg = Named(new QComboBox, "PopupMenuBaseOrg");
    PopupMenuBaseDest = Named(new QComboBox, "PopupMenuBaseDest");
    PopupMenuBaseOrg->setMaxVisibleItems(12);
    PopupMenuBaseDest->setMaxVisibleItems(12);
    // The base is passed as a function rather than a value: the menu is read each time the digits
    // are formatted, so the grouping follows the current choice without the field being told.
    EditFieldBaseOrg = Named(DigitsField([this] { return OriginBase(); }), "EditFieldBaseOrg");
    // Lets eventFilter see this field's key presses before the field does.
    EditFieldBaseOrg->installEventFilter(this);
    // Never edited: shown in its display form.
    EditFieldBaseDest = Named(DigitsField([this] { return DestinationBase(); }), "EditFieldBaseDest");
    EditFieldBaseDest->setReadOnly(true);
    PushButtonPressPapBOrg = Named(new CopyButton, "PushButtonPressPapBOrg");
    PushButtonPressPapBDest = Named(new CopyButton, "PushButtonPressPapBDest");
    RadioButton09AZ[0] = Named(new QRadioButton(QStringLiteral("01…89AB…YZ")), "RadioButton09AZ0");
    RadioButton09AZ[1] = Named(new QRadioButton(QStringLiteral("AB…YZ01…89")), "RadioButton09AZ1");
}

// Each field groups its digits by the group size of its own base.
GroupedNumberField* BasePanel::DigitsField(std::function<qint16()> base)
{
    // The first form takes typed or grouped text back to plain text by removing its spaces, and it
    // always yields a value. The second formats for display with the base current at that moment.
    // `base` is captured by copy because the field keeps these functions after this call has
    // returned.
    GroupedNumberField::Forms forms{
        [](const QString& text) { return std::optional<QString>(NumberText::RemoveSpaces(text)); },
        [base](const QString& text, bool grouped) { return FormatType(text, base(), grouped); }};
    return new GroupedNumberField(
        std::move(forms), [this] { return m_busy.HandlersLive(); }, GroupedNumberField::Caret::AtEnd);
}

void BasePanel::NameControlsForAccessibility()
{
    EditFieldBaseOrg->setAccessibleName(Localisation::Acc_EditFieldBaseOrg());
    EditFieldBaseOrg->setAccessibleDescription(Localisation::Acc_EditFieldBaseOrg_Desc());
    EditFieldBaseDest->setAccessibleName(Localisation::Acc_EditFieldBaseDest());
    PushButtonPressPapBOrg->setAccessibleName(Localisation::Acc_PushButtonPressPapBOrg());
    PushButtonPressPapBDest->setAccessibleName(Localisation::Acc_PushButtonPressPapBDest());
    RadioButton09AZ[0]->setAccessibleName(Localisation::Acc_RadioButton09AZ0());
    RadioButton09AZ[1]->setAccessibleName(Localisation::Acc_RadioButton09AZ1());
    for (QRadioButton* button : RadioButton09AZ)
        button->setAccessibleDescription(Localisation::Acc_RadioButton09AZ_Desc());
    // The pop-ups' names need their parent: the layout gives it.
    NamePopupMenu(PopupMenuBaseOrg, Localisation::Acc_PopupMenuBaseOrg());
    NamePopupMenu(PopupMenuBaseDest, Localisation::Acc_PopupMenuBaseDest());
}

void BasePanel::LayOut()
{
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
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
    // The alphabets have a row of their own across all three columns, so their width does not
    // widen the menu column.
    grid->addLayout(alphabets, 2, 0, 1, 3);
    // Only the column of the two number fields takes the extra width when the panel grows.
    grid->setColumnStretch(1, 1);
}

// Tab goes through the two numbers and their copy buttons first, then the choices of bases and
// alphabet: from the number field, the origin field is the next stop, and back.
void BasePanel::SetTabOrder()
{
    // The first and last entries must stay the controls that TabEntry and TabExit return, since
    // the window links its own Tab order to those two.
    const std::initializer_list<QWidget*> tabOrder{EditFieldBaseOrg,
                                                   PushButtonPressPapBOrg,
                                                   EditFieldBaseDest,
                                                   PushButtonPressPapBDest,
                                                   PopupMenuBaseOrg,
                                                   PopupMenuBaseDest,
                                                   RadioButton09AZ[0],
                                                   RadioButton09AZ[1]};
    // Qt links two widgets at a time, so the chain is built from neighbouring pairs, front to
    // back: eight controls give seven calls.
    for (auto next = std::next(tabOrder.begin()); next != tabOrder.end(); ++next)
        setTabOrder(*std::prev(next), *next);
}

void BasePanel::ConnectHandlers()
{
    connect(EditFieldBaseOrg,
            &GroupedNumberField::ChangedWhileEditing,
            this,
            &BasePanel::EditFieldBaseOrg_TextChanged);
    connect(PopupMenuBaseOrg,
            &QComboBox::currentIndexChanged,
            this,
            &BasePanel::PopupMenuBaseOrg_SelectionChanged);
    // Both menus share one handler, because a change of either base calls for the same new
    // conversion.
    connect(PopupMenuBaseDest,
            &QComboBox::currentIndexChanged,
            this,
            &BasePanel::PopupMenuBaseOrg_SelectionChanged);
    for (QRadioButton* button : RadioButton09AZ) {
        // Switching alphabets toggles two buttons, one off and one on. Reacting only to the one
        // that becomes checked gives a single BasesChanged per switch.
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RadioButton09AZ_ValueChanged();
        });
    }
    connect(PushButtonPressPapBOrg, &QPushButton::clicked, this, &BasePanel::PushButtonPressPapBOrg_Pressed);
    connect(
        PushButtonPressPapBDest, &QPushButton::clicked, this, &BasePanel::PushButtonPressPapBDest_Pressed);
}

void BasePanel::SetDefaults()
{
    // Forgetting the last discrepancy lets the same one be told again after a reset.
    m_lastDiscrepancy.clear();
    PopupMenuBaseOrg->clear();
    PopupMenuBaseDest->clear();
    // Emptying the menus first keeps a second call from doubling the rows. The loop gives 35 rows,
    // bases 2 to 36; 36 is the most that ten figures and twenty-six letters can write.
    for (int base = 2; base <= 36; ++base) {
        const QString row = Localisation::Txt_EnBase() + QString::number(base);
        PopupMenuBaseOrg->addItem(row);
        PopupMenuBaseDest->addItem(row);
    }
    PopupMenuBaseOrg->setCurrentIndex(BaseOrgDefaultRow);
    PopupMenuBaseDest->setCurrentIndex(BaseDestDefaultRow);
    RadioButton09AZ[0]->setChecked(true);
}

void BasePanel::ApplyChoices(const Choices& choices)
{
    // A row is taken only if the menu has it: with 35 rows, 0 to 34 are accepted, while -1 or 35
    // changes nothing. SetDefaults must have run before, as an empty menu refuses every row.
    if (choices.baseOrgRow >= 0 && choices.baseOrgRow < PopupMenuBaseOrg->count())
        PopupMenuBaseOrg->setCurrentIndex(choices.baseOrgRow);
    if (choices.baseDestRow >= 0 && choices.baseDestRow < PopupMenuBaseDest->count())
        PopupMenuBaseDest->setCurrentIndex(choices.baseDestRow);
    // The value is checked as a signed number before the cast; a negative one would otherwise
    // become a huge index.
    if (choices.alphabet >= 0 && choices.alphabet < static_cast<qint32>(RadioButton09AZ.size()))
        RadioButton09AZ[static_cast<std::size_t>(choices.alphabet)]->setChecked(true);
}

BasePanel::Choices BasePanel::CollectChoices() const
{
    Choices choices;
    choices.baseOrgRow = PopupMenuBaseOrg->currentIndex();
    choices.baseDestRow = PopupMenuBaseDest->currentIndex();
    // Gives -1 when neither button is checked, a value ApplyChoices ignores.
    choices.alphabet = RadioButton09AZ[0]->isChecked() ? 0 : RadioButton09AZ[1]->isChecked() ? 1 : -1;
    return choices;
}

QWidget* BasePanel::TabEntry() const
{
    return EditFieldBaseOrg;
}

QWidget* BasePanel::TabExit() const
{
    return RadioButton09AZ[1];
}

QStringView BasePanel::CurrentAlphabet() const
{
    // Anything but the first button checked means letters first, including no button checked at
    // all.
    return RadioButton09AZ[0]->isChecked() ? AlphabetDigitsFirst : AlphabetLettersFirst;
}

qint16 BasePanel::OriginBase() const
{
    return static_cast<qint16>(PopupMenuBaseOrg->currentIndex() + Shared::BaseRowOffset);
}

qint16 BasePanel::DestinationBase() const
{
    return static_cast<qint16>(PopupMenuBaseDest->currentIndex() + Shared::BaseRowOffset);
}

void BasePanel::ConvNbreBaseD(const NumberReading& number)
{
    Convert(true, number);
}

BasePanel::OriginNumber BasePanel::ConvNbreBaseDFromOrigin()
{
    // The flag makes the origin field's text the source, so the failed reading only fills the
    // parameter. When the computation returns no number, the caller gets the same "empty" reading.
    const BasePanelOutput out = Convert(false, NumberReading::Failed(NumberError::Empty));
    return {out.number.value_or(NumberReading::Failed(NumberError::Empty)), out.numberError};
}

// Common path of both directions: it gathers the state of the controls, leaves the arithmetic to
// BasePanelCompute, then applies the answer to the fields. The whole output is returned because
// ConvNbreBaseDFromOrigin needs the number and the error from it.
BasePanelOutput BasePanel::Convert(bool fromNumberField, const NumberReading& number)
{
    BasePanelInput input;
    input.fromNumberField = fromNumberField;
    input.number = number;
    input.originText = EditFieldBaseOrg->text();
    input.origin = OriginBase();
    input.destination = DestinationBase();
    input.alphabet = CurrentAlphabet();
    BasePanelOutput out = BasePanelCompute(input, QLocale());

    if (out.beep)
        Fncts::BeepNbT(1);
    // Without a value here the origin field keeps its text as it stands.
    if (out.originShown)
        Show(EditFieldBaseOrg, *out.originShown);
    // Only a converted number goes past this switch; the other kinds return early and so skip the
    // seam and the discrepancy check.
    switch (out.kind) {
    case BasePanelOutput::Empty:
        EditFieldBaseDest->SetNumber({});
        return out;
    case BasePanelOutput::NotANumber:
    case BasePanelOutput::OriginError:
        // The destination shows the general number error, while the precise reason remains in
        // `out` for the caller.
        Show(EditFieldBaseDest, {{}, BaseError::Number});
        return out;
    case BasePanelOutput::Converted:
        break;
    }
    // Runs after the computation has filled `out.check`, so altered digits can disagree with it,
    // and before Show, so they are also what the user sees.
    if (Seams::AlterBaseResult.IsSet() && !out.result.error)
        Seams::AlterBaseResult(out.result.digits);
    Show(EditFieldBaseDest, out.result);
    const std::optional<BaseDiscrepancy> discrepancy =
        BaseCheck(out.result, out.check, input.origin, input.destination);
    // Only the last summary is remembered: A, A, B tells A once, then B. A conversion without
    // discrepancy leaves it in place, so A, none, A is told once. It is stored before the telling,
    // so a conversion started meanwhile would not repeat it.
    if (discrepancy && discrepancy->summary != m_lastDiscrepancy) {
        m_lastDiscrepancy = discrepancy->summary;
        Fncts::TellDiscrepancy(discrepancy->message);
    }
    return out;
}

void BasePanel::Show(GroupedNumberField* field, const BaseDigits& shown)
{
    if (!shown.error) {
        field->SetNumber(shown.digits);
        return;
    }
    // The three number errors share one text; only a bad base has its own. With no default case, a
    // compiler can warn when a new error is added without being handled here.
    switch (*shown.error) {
    case BaseError::Base:
        field->SetMessage(Localisation::Txt_ErrBase());
        return;
    case BaseError::Number:
    case BaseError::TooLarge:
    case BaseError::NegativeTooLarge:
        break;
    }
    field->SetMessage(Localisation::Txt_ErrNbre());
}

void BasePanel::SetGrouped(bool grouped)
{
    EditFieldBaseOrg->SetGrouped(grouped);
    EditFieldBaseDest->SetGrouped(grouped);
}

void BasePanel::Regroup()
{
    EditFieldBaseOrg->Regroup();
    EditFieldBaseDest->Regroup();
}

// The event type is tested before the cast, which is valid only for key events. Returning true
// ends the event's delivery.
bool BasePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The field does not take Escape; the window's handler must not see it a second time.
    if (watched == EditFieldBaseOrg && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit EscapePressed();
        return true;
    }
    // Every other event, the origin field's other keys included, takes the normal route.
    return QGroupBox::eventFilter(watched, event);
}

// The field tells a change made while it is edited that differs from the text before it.
void BasePanel::EditFieldBaseOrg_TextChanged()
{
    if (m_busy.HandlersLive())
        emit DecimalTyped();
}

// Serves both base menus. It converts nothing itself: the receiver of BasesChanged decides from
// which side to convert. Changes made while the handlers are muted, as when the menus are filled,
// send nothing.
void BasePanel::PopupMenuBaseOrg_SelectionChanged()
{
    if (m_busy.HandlersLive())
        emit BasesChanged();
}

void BasePanel::RadioButton09AZ_ValueChanged()
{
    if (m_busy.HandlersLive())
        emit BasesChanged();
}

void BasePanel::PushButtonPressPapBOrg_Pressed()
{
    // While the handlers are muted a click neither sounds nor copies.
    if (!m_busy.HandlersLive())
        return;
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PressPapTxt(EditFieldBaseOrg->text());
}

void BasePanel::PushButtonPressPapBDest_Pressed()
{
    if (!m_busy.HandlersLive())
        return;
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PressPapTxt(EditFieldBaseDest->text());
}

// In the order of the command list: the destination field, the base menus, the alphabets, the
// copy buttons.
void BasePanel::EnableCommands(bool on)
{
    // The origin field is not in this list, so this call leaves it as it is, enabled or not.
    for (QWidget* control : std::initializer_list<QWidget*>{EditFieldBaseDest,
                                                            PopupMenuBaseOrg,
                                                            PopupMenuBaseDest,
                                                            RadioButton09AZ[0],
                                                            RadioButton09AZ[1],
                                                            PushButtonPressPapBOrg,
                                                            PushButtonPressPapBDest}) {
        control->setEnabled(on);
    }
}
