// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number/core/NumberReading.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/ui/Seam.h"

#include <QGroupBox>
#include <QString>

#include <vector>

class CopyButton;
class QPlainTextEdit;
class QPushButton;

// The decomposition panel: the number broken into its prime factors, by the job owner. It owns
// its controls and the last discrepancy reported (MemErrDecomp); the main window gives it the
// number and hears through signals what the user asked.
class DecompPanel : public QGroupBox {
    Q_OBJECT

  public:
    explicit DecompPanel(PrimeJobs& jobs, QWidget* parent = nullptr);

    // Decomposes the number read from the number field unless a job runs (DecompPremDeb);
    // `grouped` follows Format Auto. "Décomposer" is disabled until a stopped or suspicious result
    // enables it.
    void DecompPremDeb(const NumberReading& number, bool grouped, bool onWorker);
    // The base panel found no number it can show: the decomposition gives way to the error text.
    void ShowNotANumber();

    // The "Liste" segment's state, kept in the settings file. Setting it shows no window.
    bool ListSelected() const;
    void SetListSelected(bool selected);

    // The commands are held or given back (the program's Busy announces it): the panel's listed
    // controls follow.
    void EnableCommands(bool on);

  signals:
    // "Décomposer" was pressed: decompose the current number on the worker thread.
    void DecompositionAsked();
    // The "Liste" segment was toggled.
    void ListToggled(bool checked);

  private:
    void DecompPremFin(quint64 n, const std::vector<quint64>& factors);
    void PushButtonPressPapPrem_Pressed();

    PrimeJobs& m_jobs;
    QPlainTextEdit* TxtAreaDecomp1er = nullptr;
    CopyButton* PushButtonPressPapPrem = nullptr;
    QPushButton* PushButtDecomposer = nullptr;
    QPushButton* SegButtListNb1ers = nullptr;
    QString MemErrDecomp;
    bool m_grouped = true;
};

namespace Seams {
// May change the factors of n before they are shown and multiplied back (a test shows the
// discrepancy told).
inline Seam<void(quint64 n, std::vector<quint64>& factors)> AlterDecompFactors;
} // namespace Seams
