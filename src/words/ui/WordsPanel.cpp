// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/ui/WordsPanel.h"

#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/CopyButton.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/PopupMenuName.h"
#include "ui_services/ui/ResultArea.h"
#include "ui_services/ui/ShownText.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "words/core/WordsText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Holds the controls that set how an amount is written in words, and shows the result. User
// changes pass through two handlers that emit OptionsChanged; the panel does not convert on its
// own then, but waits for a call to ConvNbreLettresD with the number. That method takes the
// control states from Options, hands them to WordsText and shows the words or an error text.
// ApplyChoices and CollectChoices carry the boxes and currency names to and from stored choices,
// while the language goes separately through LanguageCode and SetLanguageRow.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString ErrorText(WordsError error)
{
    switch (error) {
    case WordsError::NotANumber:
        return Localisation::Txt_ErrNbre();
    case WordsError::Negative:
        // A negative amount gets two lines: the general number error, then the request for a
        // positive number.
        return Localisation::Txt_ErrNbre() + Fncts::LineEnd + Localisation::Txt_EntrerUnNbrePositif();
    case WordsError::TooLarge:
        return Localisation::Txt_EntrerNbreAuDessousDe();
    }
    return {};
}
} // namespace

WordsPanel::WordsPanel(Busy& busy, QWidget* parent) : QGroupBox(Localisation::GpBox3(), parent), m_busy(busy)
{
    setObjectName(QStringLiteral("GroupBoxLettre"));
    // Creation comes first because the later steps use the control pointers. Connecting after the
    // pop-up is filled keeps its first rows from reaching the handlers.
    CreateControls();
    DescribeControls();
    LayOutControls();
    ConnectControls();
    AddResetToCopyMenu();
}

void WordsPanel::CreateControls()
{
    TxtAreaLettres = ResultArea(this, "TxtAreaLettres", 3);
    PushButtonPressPapLettr = Named(new CopyButton(this), "PushButtonPressPapLettr");
    EditFieldMonnaie = Named(new QLineEdit(this), "EditFieldMonnaie");
    EditFieldMonnaies = Named(new QLineEdit(this), "EditFieldMonnaies");
    CheckBoxMonnaieFem = Named(new QCheckBox(Localisation::ChBoxFeminin(), this), "CheckBoxMonnaieFem");
    EditFieldCentime = Named(new QLineEdit(this), "EditFieldCentime");
    EditFieldCentimes = Named(new QLineEdit(this), "EditFieldCentimes");
    CheckBoxCentimeFem = Named(new QCheckBox(Localisation::ChBoxFeminin(), this), "CheckBoxCentimeFem");
    PopupMenuLg = Named(new QComboBox(this), "PopupMenuLg");
    for (QStringView row : WordsLanguageRows()) {
        PopupMenuLg->addItem(row.toString());
        // The row comes from the table that WordsLanguageFromRow searches, so the optional holds a
        // value here. The description is stored as the item's tooltip data, where the closed
        // menu's hint is read from later. Rows are added in table order, so an index in the menu
        // is also a position in the table.
        PopupMenuLg->setItemData(
            PopupMenuLg->count() - 1, WordsLanguageDescription(*WordsLanguageFromRow(row)), Qt::ToolTipRole);
    }
    CheckBoxTrUnion = Named(new QCheckBox(QStringLiteral("-"), this), "CheckBoxTrUnion");
    CheckBoxOrtho1990 = Named(new QCheckBox(Localisation::ChBoxOrtho1990(), this), "CheckBoxOrtho1990");
    CheckBoxMajusc = Named(new QCheckBox(Localisation::ChBoxMajusc(), this), "CheckBoxMajusc");
}

// The names, descriptions and tooltips that the screen readers and the mouse show.
void WordsPanel::DescribeControls()
{
    TxtAreaLettres->setAccessibleName(Localisation::Acc_TxtAreaLettres());
    PushButtonPressPapLettr->setAccessibleName(Localisation::Acc_PushButtonPressPapLettr());
    PushButtonPressPapLettr->setAccessibleDescription(Localisation::Acc_PushButtonPressPapLettr_Desc());
    EditFieldMonnaie->setAccessibleName(Localisation::Acc_EditFieldMonnaie());
    EditFieldMonnaies->setAccessibleName(Localisation::Acc_EditFieldMonnaies());
    EditFieldCentime->setAccessibleName(Localisation::Acc_EditFieldCentime());
    EditFieldCentimes->setAccessibleName(Localisation::Acc_EditFieldCentimes());
    NamePopupMenu(PopupMenuLg, Localisation::Acc_PopupMenuLg());
    // The visible caption is a bare hyphen, which tells a screen reader little, so the spoken name
    // carries the meaning.
    CheckBoxTrUnion->setAccessibleName(Localisation::Acc_CheckBoxTrUnion());
    CheckBoxOrtho1990->setAccessibleName(Localisation::Acc_CheckBoxOrtho1990());
    CheckBoxOrtho1990->setToolTip(Localisation::CheckBoxOrtho1990_HT());
    // Both feminine boxes show the same caption; their accessible names and tooltips are set
    // separately to tell them apart.
    CheckBoxMonnaieFem->setAccessibleName(Localisation::Acc_CheckBoxMonnaieFem());
    CheckBoxMonnaieFem->setToolTip(Localisation::CheckBoxMonnaieFem_HT());
    CheckBoxCentimeFem->setAccessibleName(Localisation::Acc_CheckBoxCentimeFem());
    CheckBoxCentimeFem->setToolTip(Localisation::CheckBoxCentimeFem_HT());
}

void WordsPanel::LayOutControls()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(TxtAreaLettres, 0, 0, 1, 2);
    grid->addWidget(PushButtonPressPapLettr, 0, 2, Qt::AlignTop);
    // The feminine boxes share the copy button's column without widening it: the panel keeps the
    // alignment of the other panels.
    for (QCheckBox* box : {CheckBoxMonnaieFem, CheckBoxCentimeFem})
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(EditFieldMonnaie, 1, 0);
    grid->addWidget(EditFieldMonnaies, 1, 1);
    grid->addWidget(CheckBoxMonnaieFem, 1, 2);
    grid->addWidget(EditFieldCentime, 2, 0);
    grid->addWidget(EditFieldCentimes, 2, 1);
    grid->addWidget(CheckBoxCentimeFem, 2, 2);
    // Created without a parent: addLayout below hands it to the grid, which then owns it.
    auto* options = new QHBoxLayout;
    options->addWidget(PopupMenuLg);
    options->addSpacing(12);
    options->addWidget(CheckBoxTrUnion);
    options->addWidget(CheckBoxOrtho1990);
    options->addSpacing(12);
    options->addWidget(CheckBoxMajusc);
    // The stretch takes the spare width, so the menu and boxes stay packed at the start of the
    // row.
    options->addStretch(1);
    grid->addLayout(options, 3, 0, 1, 3);
    // The two name columns share the spare width equally, and the third gets none. The first row,
    // with the words, takes the spare height.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

void WordsPanel::ConnectControls()
{
    // textChanged fires for setText as well as for typing, so names filled in by SetDefaults,
    // ApplyChoices or ResetMonnaies reach the handler too.
    for (QLineEdit* field : {EditFieldMonnaies, EditFieldMonnaie, EditFieldCentimes, EditFieldCentime}) {
        connect(field, &QLineEdit::textChanged, this, &WordsPanel::LettresOption_Changed);
    }
    connect(CheckBoxMajusc, &QCheckBox::toggled, this, &WordsPanel::LettresOption_Changed);
    connect(CheckBoxTrUnion, &QCheckBox::toggled, this, &WordsPanel::LettresOption_Changed);
    connect(CheckBoxOrtho1990, &QCheckBox::toggled, this, &WordsPanel::LettresOption_Changed);
    connect(CheckBoxMonnaieFem, &QCheckBox::toggled, this, &WordsPanel::LettresOption_Changed);
    connect(CheckBoxCentimeFem, &QCheckBox::toggled, this, &WordsPanel::LettresOption_Changed);
    connect(PopupMenuLg, &QComboBox::currentIndexChanged, this, &WordsPanel::PopupMenuLg_SelectionChanged);
    // The rows show only the short codes: the closed menu's tooltip says what the chosen one is.
    const auto showLanguageHint = [this] {
        PopupMenuLg->setToolTip(PopupMenuLg->currentData(Qt::ToolTipRole).toString());
    };
    // A second connection beside the handler above: the hint does not ask m_busy, so the tooltip
    // follows the row even when it changes while handlers are quiet.
    connect(PopupMenuLg, &QComboBox::currentIndexChanged, this, showLanguageHint);
    // The combo box chose its first row while being filled, before this connection existed, so the
    // first hint is set by hand.
    showLanguageHint();
    connect(
        PushButtonPressPapLettr, &QPushButton::clicked, this, &WordsPanel::PushButtonPressPapLettr_Pressed);
}

void WordsPanel::AddResetToCopyMenu()
{
    // Several window managers keep Alt-click for themselves: the reset is also in the button's
    // context menu.
    auto* reset = new QAction(Localisation::Menu_ResetMonnaiDef(), PushButtonPressPapLettr);
    reset->setObjectName(QStringLiteral("ActionResetMonnaies"));
    connect(reset, &QAction::triggered, this, &WordsPanel::ResetMonnaies);
    PushButtonPressPapLettr->addAction(reset);
    // With this policy Qt builds the context menu from the button's own actions, so adding the
    // action is enough. The menu entry and the Alt-click both end in ResetMonnaies, with the same
    // confirmation.
    PushButtonPressPapLettr->setContextMenuPolicy(Qt::ActionsContextMenu);
    PushButtonPressPapLettr->setToolTip(Fncts::ShownText(Localisation::PushButtonPressPapLettr_HT()));
}

// Sets the currency names and the language; the check boxes keep their state.
void WordsPanel::SetDefaults()
{
    const CurrencyNames names = CurrencyNames::Defaults();
    EditFieldMonnaie->setText(names.unit);
    EditFieldMonnaies->setText(names.units);
    EditFieldCentime->setText(names.hundredth);
    EditFieldCentimes->setText(names.hundredths);
    // findText gives -1 when the locale's code is not a row. qMax turns that into 0, the first
    // row, because index -1 would leave the menu without a language.
    PopupMenuLg->setCurrentIndex(qMax(0, PopupMenuLg->findText(Localisation::A_LangLoc())));
}

// Controls that change here send their signals one by one, so with live handlers a single call can
// emit OptionsChanged several times. The language is not part of the choices and stays as it is.
void WordsPanel::ApplyChoices(const Choices& choices)
{
    if (choices.majuscule)
        CheckBoxMajusc->setChecked(*choices.majuscule);
    if (choices.traitUnion)
        CheckBoxTrUnion->setChecked(*choices.traitUnion);
    // From here on values are written unconditionally: an empty stored name blanks its field, and
    // a false flag clears its box.
    EditFieldMonnaie->setText(choices.monnaie);
    EditFieldCentime->setText(choices.centime);
    EditFieldMonnaies->setText(choices.monnaies);
    EditFieldCentimes->setText(choices.centimes);
    CheckBoxMonnaieFem->setChecked(choices.monnaieFeminin);
    CheckBoxCentimeFem->setChecked(choices.centimeFeminin);
    CheckBoxOrtho1990->setChecked(choices.orthographe1990);
}

WordsPanel::Choices WordsPanel::CollectChoices() const
{
    Choices choices;
    // The two optional fields are filled here, so applying the collected choices again sets every
    // box, not just those that are never optional.
    choices.majuscule = CheckBoxMajusc->isChecked();
    choices.traitUnion = CheckBoxTrUnion->isChecked();
    choices.monnaie = EditFieldMonnaie->text();
    choices.centime = EditFieldCentime->text();
    choices.monnaies = EditFieldMonnaies->text();
    choices.centimes = EditFieldCentimes->text();
    choices.monnaieFeminin = CheckBoxMonnaieFem->isChecked();
    choices.centimeFeminin = CheckBoxCentimeFem->isChecked();
    choices.orthographe1990 = CheckBoxOrtho1990->isChecked();
    return choices;
}

QString WordsPanel::LanguageCode() const
{
    return PopupMenuLg->currentText();
}

void WordsPanel::SetLanguageRow(qint32 row)
{
    // A row outside the menu is ignored and the current one stays. Passing -1 on to Qt would clear
    // the selection, and Options would then find no language.
    if (row >= 0 && row < PopupMenuLg->count())
        PopupMenuLg->setCurrentIndex(row);
}

std::optional<WordsOptions> WordsPanel::Options() const
{
    const std::optional<WordsLanguage> language = WordsLanguageFromRow(PopupMenuLg->currentText());
    // Happens when no row is selected, since the current text is then empty and matches no row.
    // Callers must test the result before using it.
    if (!language)
        return std::nullopt;
    // wholeFigures is not set from a control and keeps its default of twelve.
    WordsOptions options;
    options.language = *language;
    // Filled by position in the order of CurrencyNames: unit, units, hundredth, hundredths, then
    // the two genders. Four of these are plain strings, so swapping two would compile and put a
    // plural where the singular belongs.
    options.names = {EditFieldMonnaie->text(),
                     EditFieldMonnaies->text(),
                     EditFieldCentime->text(),
                     EditFieldCentimes->text(),
                     CheckBoxMonnaieFem->isChecked(),
                     CheckBoxCentimeFem->isChecked()};
    options.hyphens = CheckBoxTrUnion->isChecked();
    options.capital = CheckBoxMajusc->isChecked();
    options.spelling1990 = CheckBoxOrtho1990->isChecked();
    return options;
}

void WordsPanel::ConvNbreLettresD(const NumberReading& number)
{
    const std::optional<WordsOptions> options = Options();
    if (!options) {
        // Told twice on purpose: the words are two conversions, the whole part and the cents,
        // and each reports the language it could not find.
        const QString detail = QStringLiteral("ConvNbreLettresD, PopupMenuLg.SelectedRow = '") +
                               PopupMenuLg->currentText() + u'\'';
        ShowInternalError(detail);
        ShowInternalError(detail);
        // Returns before the area is touched, so the words of the last conversion remain
        // displayed.
        return;
    }
    const WordsResult result = WordsText(number, *options);
    // An empty number field gives neither words nor an error, so this line blanks the area in that
    // case.
    TxtAreaLettres->setPlainText(result.error ? ErrorText(*result.error) : result.words);
}

// Shows the same text as a failed conversion, but needs neither a number nor a recognised
// language.
void WordsPanel::ShowNotANumber()
{
    TxtAreaLettres->setPlainText(ErrorText(WordsError::NotANumber));
}

void WordsPanel::LettresOption_Changed()
{
    // While m_busy holds the handlers quiet the change is dropped, not queued. Code that fills
    // several controls in that state must have the words refreshed itself afterwards.
    if (m_busy.HandlersLive())
        emit OptionsChanged();
}

void WordsPanel::PopupMenuLg_SelectionChanged()
{
    // The slot leaves out the index that the signal carries, which Qt allows; listeners read the
    // new row through Options.
    if (m_busy.HandlersLive())
        emit OptionsChanged();
}

void WordsPanel::PushButtonPressPapLettr_Pressed()
{
    // Alt turns the click into a reset of the currency names, and nothing is copied.
    if (PushButtonPressPapLettr->PressModifiers().testFlag(Qt::AltModifier)) {
        ResetMonnaies();
        return;
    }
    Fncts::PlayT(Fncts::Bip, false);
    // Takes the text from the area at the moment of the click, so the copy is what the user sees.
    Fncts::PressPapTxt(TxtAreaLettres->toPlainText());
}

void WordsPanel::ResetMonnaies()
{
    // Checked before the question, so no dialog opens while handlers are quiet.
    if (!m_busy.HandlersLive())
        return;
    const qint16 answer = Fncts::Ask(Localisation::Txt_ResetMonnaiDef(),
                                     Localisation::Btn_Ok(),
                                     Localisation::Btn_Annuler(),
                                     {},
                                     Fncts::IconNote);
    // An answer other than the action button, such as cancelling, leaves the names and genders
    // untouched.
    if (answer != Fncts::BtnAction)
        return;
    // Fields that really change emit OptionsChanged one after another, so a listener can run while
    // old and new names are mixed; the last signal sees the full set of defaults. Language,
    // hyphens, spelling and capital are not reset.
    const CurrencyNames defaults = CurrencyNames::Defaults();
    EditFieldMonnaie->setText(defaults.unit);
    EditFieldCentime->setText(defaults.hundredth);
    EditFieldMonnaies->setText(defaults.units);
    EditFieldCentimes->setText(defaults.hundredths);
    // The default names are masculine: "une euro" would be wrong.
    CheckBoxMonnaieFem->setChecked(defaults.unitFeminine);
    CheckBoxCentimeFem->setChecked(defaults.hundredthFeminine);
}

// In the order of the command list: the words, the currency names, the options, the copy button.
void WordsPanel::EnableCommands(bool on)
{
    // The list type is spelled out because the controls have different classes, from which a
    // braced list cannot deduce a common pointer type. A control added to the panel must be added
    // here too, or it stays usable when the rest is disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{TxtAreaLettres,
                                                            EditFieldMonnaies,
                                                            EditFieldMonnaie,
                                                            EditFieldCentimes,
                                                            EditFieldCentime,
                                                            CheckBoxMonnaieFem,
                                                            CheckBoxCentimeFem,
                                                            CheckBoxMajusc,
                                                            CheckBoxTrUnion,
                                                            CheckBoxOrtho1990,
                                                            PopupMenuLg,
                                                            PushButtonPressPapLettr}) {
        control->setEnabled(on);
    }
}
