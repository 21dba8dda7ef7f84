// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/DecompPanel.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"
#include "primes/core/Decomposition.h"
#include "ui_services/ui/CopyButton.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/ResultArea.h"
#include "ui_services/ui/ShownText.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Shows a number's prime factors and turns the panel's buttons into signals or a clipboard copy.
// DecompPremDeb turns a reading into a number and hands it to the job owner, whose
// DecompositionDone signal brings the factors to DecompPremFin, which writes the result. Both ways
// of running a decomposition, at once or on the worker, end there. The grouping choice waits in
// m_grouped between the two steps.
QString Grouped(quint64 value)
{
    return FormatType(QString::number(value), 10, true);
}
} // namespace

DecompPanel::DecompPanel(PrimeJobs& jobs, QWidget* parent)
    : QGroupBox(Localisation::GpBox2(), parent), m_jobs(jobs)
{
    setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(this);
    TxtAreaDecomp1er = ResultArea(this, "TxtAreaDecomp1er", 2);
    PushButtonPressPapPrem = new CopyButton(this);
    PushButtonPressPapPrem->setObjectName(QStringLiteral("PushButtonPressPapPrem"));
    PushButtDecomposer = new QPushButton(Localisation::Btn_Decomposer(), this);
    PushButtDecomposer->setObjectName(QStringLiteral("PushButtDecomposer"));
    PushButtDecomposer->setEnabled(false);
    SegButtListNb1ers = new QPushButton(Localisation::BevButtListe(), this);
    SegButtListNb1ers->setObjectName(QStringLiteral("SegButtListNb1ers"));
    SegButtListNb1ers->setCheckable(true);
    TxtAreaDecomp1er->setAccessibleName(Localisation::Acc_TxtAreaDecomp1er());
    PushButtonPressPapPrem->setAccessibleName(Localisation::Acc_PushButtonPressPapPrem());
    PushButtDecomposer->setAccessibleDescription(Localisation::Acc_PushButtDecomposer_Desc());
    // The caption is an abbreviation: a screen reader says the window's full title.
    SegButtListNb1ers->setAccessibleName(Localisation::WinNbresTitre());
    SegButtListNb1ers->setAccessibleDescription(Localisation::Acc_SegButtListNb1ers_Desc());

    grid->addWidget(TxtAreaDecomp1er, 0, 0);
    grid->addWidget(PushButtonPressPapPrem, 0, 1, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PushButtDecomposer);
    buttons->addStretch(1);
    buttons->addWidget(SegButtListNb1ers);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    // Signal to signal: the panel does not keep the number, so whoever hears DecompositionAsked
    // must supply it through DecompPremDeb.
    connect(PushButtDecomposer, &QPushButton::clicked, this, &DecompPanel::DecompositionAsked);
    connect(
        PushButtonPressPapPrem, &QPushButton::clicked, this, &DecompPanel::PushButtonPressPapPrem_Pressed);
    connect(SegButtListNb1ers, &QPushButton::clicked, this, &DecompPanel::ListToggled);
    // A prime list job emits the same signal, so the test keeps the last factors on show while it
    // runs. A decomposition done at once emits no JobStarted and goes straight to its result.
    connect(&m_jobs, &PrimeJobs::JobStarted, this, [this](PrimeJobs::Job job) {
        if (job == PrimeJobs::Job::Decomposition)
            TxtAreaDecomp1er->setPlainText(Localisation::Txt_Attente());
    });
    connect(&m_jobs, &PrimeJobs::DecompositionDone, this, &DecompPanel::DecompPremFin);
}

void DecompPanel::DecompPremDeb(const NumberReading& reading, bool grouped, bool onWorker)
{
    // One computation at a time: the table belongs to the running job until it has ended.
    if (m_jobs.CalculEnCours())
        return;
    // Disabled before the reading is examined, so an empty or invalid number leaves the button off
    // too.
    PushButtDecomposer->setEnabled(false);
    const DecompNumber number = DecompNumberOf(reading);
    if (number.kind != DecompNumber::Number) {
        TxtAreaDecomp1er->setPlainText(number.kind == DecompNumber::Empty ? QString()
                                                                          : Localisation::Txt_ErrNbre());
        return;
    }
    // Set before the start: without the worker, StartDecomposition emits DecompositionDone before
    // it returns, and DecompPremFin already reads m_grouped.
    m_grouped = grouped;
    m_jobs.StartDecomposition(number.value, onWorker);
}

void DecompPanel::DecompPremFin(quint64 n, const std::vector<quint64>& factors)
{
    // A copy, because `factors` refers to the job owner's own vector: the seam changes what is
    // shown and multiplied back, not the job's result.
    std::vector<quint64> shown = factors;
    if (Seams::AlterDecompFactors.IsSet())
        Seams::AlterDecompFactors(n, shown);
    // The stop request still belongs to this job: CalculEnCours stays true while the signal is
    // handled, so no other job can start and clear it.
    const DecompText result = DecompPremText(shown, n, m_grouped, m_jobs.StopRequested());
    if (result.stopped) {
        PushButtDecomposer->setEnabled(true);
    } else if (result.mismatch) {
        // The same summary is not told twice running, for instance when the same number is
        // decomposed again; a different one is told and replaces it. A correct result in between
        // does not clear the memory.
        if (result.summary != MemErrDecomp) {
            MemErrDecomp = result.summary;
            Fncts::TellDiscrepancy(
                Fncts::FillTemplate(Localisation::Txt_ErrDeDecomp(), {Grouped(n), Grouped(result.product)}));
        }
        PushButtDecomposer->setEnabled(true);
    }
    // Reached in all cases, so a stopped or mismatched result also replaces the waiting text.
    TxtAreaDecomp1er->setPlainText(Fncts::ShownText(result.text));
}

void DecompPanel::ShowNotANumber()
{
    TxtAreaDecomp1er->setPlainText(Localisation::Txt_ErrNbre());
}

void DecompPanel::PushButtonPressPapPrem_Pressed()
{
    Fncts::PlayT(Fncts::Bip, false);
    // Copies whatever the area displays, including an error or waiting text.
    Fncts::PressPapTxt(TxtAreaDecomp1er->toPlainText());
}

// In the order of the command list: the result area, the list segment, the copy button.
void DecompPanel::EnableCommands(bool on)
{
    TxtAreaDecomp1er->setEnabled(on);
    SegButtListNb1ers->setEnabled(on);
    PushButtonPressPapPrem->setEnabled(on);
}

bool DecompPanel::ListSelected() const
{
    return SegButtListNb1ers->isChecked();
}

void DecompPanel::SetListSelected(bool selected)
{
    // setChecked does not emit clicked: the toggle's handler does not run.
    SegButtListNb1ers->setChecked(selected);
}
