// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/ui/WinLireMontant.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"
#include "words/core/AmountCheck.h"
#include "words/core/AmountReader.h"
#include "words/ui/WordsPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Reads an amount typed in words and shows at once what it is worth and how well it is spelt. A
// change of the text or of the panel's options runs Refresh, which reads the words with the
// panel's currency names, shows the figures or the reason for failure, and compares the spelling
// with the chosen usage. m_figures carries the last good reading to the button, which emits it.
// The panel is held by reference and must outlive the window's use of it.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString UsagesText(const QList<WordsUsage>& usages)
{
    if (usages.isEmpty())
        return Localisation::Txt_LireCorrectNulle();
    QStringList names;
    for (const WordsUsage& usage : usages)
        names.append(WordsUsageName(usage));
    return Fncts::FillTemplate(Localisation::Txt_LireCorrectEn(),
                               QStringList{names.join(QStringLiteral(", "))});
}

// The figures read, grouped by three as the number field shows them: text alone, which holds an
// amount of any size exactly.
QString GroupedFigures(const QString& figures, QChar point)
{
    // Only the whole part is grouped; the point and decimals are appended unchanged. For
    // "280000,50" the point is at 6, so "280000" is grouped and ",50" follows. Without a point,
    // indexOf gives -1 and the full text is grouped.
    const qsizetype at = figures.indexOf(point);
    QString out = FormatString(at < 0 ? QStringView(figures) : QStringView(figures).left(at), u" ", 3);
    if (at >= 0)
        out += QStringView(figures).mid(at);
    return out;
}

} // namespace

// Qt::Window makes this a separate top-level window even with a parent, which still owns it and
// deletes it.
WinLireMontant::WinLireMontant(const WordsPanel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window), m_panel(panel)
{
    setObjectName(QStringLiteral("WinLireMontant"));
    setWindowTitle(Localisation::WinLireMontant_Titre());
    auto* layout = new QVBoxLayout(this);
    EditFieldMontantLettres = Named(new QLineEdit(this), "EditFieldMontantLettres");
    EditFieldMontantLettres->setPlaceholderText(Localisation::EditFieldMontantLettres_HT());
    EditFieldMontantLettres->setAccessibleName(Localisation::Acc_EditFieldMontantLettres());
    EditFieldMontantLettres->setClearButtonEnabled(true);
    LabelMontantChiffres = Named(new QLabel(this), "LabelMontantChiffres");
    LabelMontantChiffres->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelMontantChiffres->setWordWrap(true);
    QFont large = LabelMontantChiffres->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    LabelMontantChiffres->setFont(large);
    LabelUsagesCorrects = Named(new QLabel(this), "LabelUsagesCorrects");
    LabelUsagesCorrects->setWordWrap(true);
    LabelUsageChoisi = Named(new QLabel(this), "LabelUsageChoisi");
    LabelUsageChoisi->setWordWrap(true);
    TxtAreaRegles = Named(new QPlainTextEdit(this), "TxtAreaRegles");
    TxtAreaRegles->setReadOnly(true);
    TxtAreaRegles->setAccessibleName(Localisation::Acc_TxtAreaRegles());
    PushButtonVersNombre =
        Named(new QPushButton(Localisation::Btn_VersNombre(), this), "PushButtonVersNombre");
    PushButtonVersNombre->setToolTip(Localisation::PushButtonVersNombre_HT());

    layout->addWidget(EditFieldMontantLettres);
    layout->addWidget(LabelMontantChiffres);
    layout->addWidget(LabelUsagesCorrects);
    layout->addWidget(LabelUsageChoisi);
    // The stretch of 1 gives the rules area the spare height when the window grows.
    layout->addWidget(TxtAreaRegles, 1);
    layout->addWidget(PushButtonVersNombre, 0, Qt::AlignRight);
    resize(560, 320);

    connect(EditFieldMontantLettres, &QLineEdit::textChanged, this, &WinLireMontant::Refresh);
    connect(&panel, &WordsPanel::OptionsChanged, this, &WinLireMontant::Refresh);
    connect(PushButtonVersNombre, &QPushButton::clicked, this, &WinLireMontant::PushButtonVersNombre_Pressed);
    // The field is empty and has sent no signal yet, so this call sets the starting state of the
    // labels and the button.
    Refresh();
}

void WinLireMontant::Open()
{
    Refresh(); // the words panel's options may have changed while the handlers were quiet
    show();
    // Calling Open on a window that is already visible brings it to the front, where show() alone
    // would change nothing.
    raise();
    activateWindow();
    EditFieldMontantLettres->setFocus();
}

void WinLireMontant::Refresh()
{
    const std::optional<WordsOptions> options = m_panel.Options();
    // Options are missing when the panel's language row is not recognised. The amount can still be
    // read with the default names; just the comparison with a chosen usage is dropped below.
    const CurrencyNames names = options ? options->names : CurrencyNames::Defaults();
    const AmountReading reading = ReadAmount(EditFieldMontantLettres->text(), names);
    const bool empty = reading.error == AmountReadError::Empty;
    const QChar point = QLocale().decimalPoint().front();
    // Kept ungrouped, as the button sends it; grouping is for the label. Emptying it on an error
    // disables the button, so an earlier amount cannot be sent for words that no longer read.
    m_figures = reading.error ? QString() : AmountFigures(reading, point);
    PushButtonVersNombre->setEnabled(!m_figures.isEmpty());
    // An empty field is an error for the reader but not for the user: the label stays blank
    // instead of showing a message.
    LabelMontantChiffres->setText(
        empty ? QString()
              : (reading.error ? AmountReadErrorText(reading) : GroupedFigures(m_figures, point)));
    // The lower controls are cleared so that results of the previous text do not stay beside an
    // error.
    if (reading.error) {
        LabelUsagesCorrects->clear();
        LabelUsageChoisi->clear();
        TxtAreaRegles->clear();
        return;
    }
    LabelUsagesCorrects->setText(UsagesText(UsagesWrittenAlike(reading)));
    if (!options) {
        LabelUsageChoisi->clear();
        TxtAreaRegles->clear();
        return;
    }
    // The capital-letter option is not part of the usage handed to the comparison.
    const WordsUsage usage{options->language, options->spelling1990, options->hyphens};
    const QList<SpellingDifference> differences = CompareWithWriter(reading, usage);
    const QString usageName = WordsUsageName(usage);
    LabelUsageChoisi->setText(Fncts::FillTemplate(differences.isEmpty()
                                                      ? Localisation::Txt_LireAucuneDifference()
                                                      : Localisation::Txt_LireDifferences(),
                                                  QStringList{usageName}));
    QStringList lines;
    for (const SpellingDifference& difference : differences)
        lines.append(DifferenceLine(difference));
    // Without differences the joined text is empty, which also clears the lines of the previous
    // reading.
    TxtAreaRegles->setPlainText(lines.join(u'\n'));
}

void WinLireMontant::PushButtonVersNombre_Pressed()
{
    // Repeats the condition that enables the button, so the signal is not emitted with an empty
    // amount.
    if (!m_figures.isEmpty())
        emit FiguresChosen(m_figures);
}
