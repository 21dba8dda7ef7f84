// SPDX-License-Identifier: GPL-3.0-or-later
// The decomposition panel of the main window and the end-of-job protocol of background jobs.
#include "main_window/ui/WinMain.h"

#include "app/ui/App.h"
#include "main_window/core/FormatType.h"
#include "main_window/ui/CopyButton.h"
#include "main_window/ui/ProgramFlags.h"
#include "main_window/ui/ProgressWheel.h"
#include "main_window/ui/WorkerThread.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/Decomposition.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int TimerThrFirstMs = 1;
constexpr int TimerThrPollMs = 50;
constexpr qint64 TimedPathTicks = 30; // half a second
constexpr qint16 JobDecomposition = 3;

QString Shown(QString text)
{
    return text.replace(u'\r', u'\n');
}
QString Grouped(quint64 value)
{
    return FormatType(QString::number(value), 10, true);
}
} // namespace

std::function<void()> WinMain::BeforeDecompJob;
std::function<void(quint64, std::vector<quint64>&)> WinMain::AlterDecompFactors;

void WinMain::ConnectDecompHandlers()
{
    ThreadDecPrems = new WorkerThread([this] { ThreadDecPrems_Run(); }, this);
    ThreadDecPrems->setObjectName(QStringLiteral("ThreadDecPrems"));
    connect(TimerThr, &QTimer::timeout, this, &WinMain::TimerThr_Action);
    connect(PushButtDecomposer, &QPushButton::clicked, this, &WinMain::PushButtDecomposer_Pressed);
    connect(PushButtonPressPapPrem, &QPushButton::clicked, this, &WinMain::PushButtonPressPapPrem_Pressed);
    connect(SegButtListNb1ers, &QPushButton::clicked, this, &WinMain::SegButtListNb1ers_Pressed);
}

void WinMain::DecompPremDeb(bool force)
{
    // One computation at a time: the table belongs to the running job until it has ended.
    if (CalculEnCours)
        return;
    CalculEnCours = true;
    Flags::ArretUrg = false;
    PushButtDecomposer->setEnabled(false);
    const DecompNumber number = ReadDecompNumber(EditFieldNbre->text(), QLocale());
    if (number.kind != DecompNumber::Number) {
        TxtAreaDecomp1er->setPlainText(number.kind == DecompNumber::Empty ? QString()
                                                                          : Localisation::Txt_ErrNbre());
        CalculEnCours = false;
        return;
    }
    const quint64 n = number.value;
    if (Nbres_Premiers.last() > n || force) {
        ProgressWheel1->show();
        TxtAreaDecomp1er->setPlainText(Localisation::Txt_Attente());
        Flags::DrapMenu = false;
        App::EnableMenuBoutons();
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
        ThrPn1 = n;
        ThreadDecPrems->start();
        return;
    }
    TicksFinCalc = Ticks::Now() + TimedPathTicks;
    CalcStop stop{Flags::ArretUrg};
    stop.timed = true;
    stop.TicksFinCalc = TicksFinCalc;
    Nbre_Decompose = DecompPremCalc(Nbres_Premiers, n, stop);
    DecompPremFin(n);
}

void WinMain::DecompPremFin(quint64 n)
{
    if (AlterDecompFactors)
        AlterDecompFactors(n, Nbre_Decompose);
    const DecompText result =
        DecompPremText(Nbre_Decompose, n, CheckBoxFormatAuto->isChecked(), Flags::ArretUrg.load());
    if (result.stopped) {
        PushButtDecomposer->setEnabled(true);
    } else if (result.mismatch) {
        if (result.summary != MemErrDecomp) {
            MemErrDecomp = result.summary;
            Fncts::BeepNbT(1);
            const QString message =
                Fncts::FillTemplate(Localisation::Txt_ErrDeDecomp(), {Grouped(n), Grouped(result.product)});
            Fncts::MyDialogBox(message,
                               Localisation::Txt_MerciContactAuteur(),
                               Localisation::Btn_Ok(),
                               {},
                               {},
                               Fncts::IconCaution);
        }
        PushButtDecomposer->setEnabled(true);
    }
    // The prime list window refreshes its list here once it exists.
    TxtAreaDecomp1er->setPlainText(Shown(result.text));
    CalculEnCours = false;
}

// Worker thread: no widget, no timer of the UI thread; the queued call starts TimerThr there.
void WinMain::ThreadDecPrems_Run()
{
    if (BeforeDecompJob)
        BeforeDecompJob();
    const CalcStop stop{Flags::ArretUrg};
    Nbre_Decompose = DecompPremCalc(Nbres_Premiers, ThrPn1, stop);
    ThrNo = JobDecomposition;
    QMetaObject::invokeMethod(
        this,
        [this] {
            TimerThr->setInterval(TimerThrFirstMs);
            TimerThr->start();
        },
        Qt::QueuedConnection);
}

void WinMain::TimerThr_Action()
{
    if (ThreadDecPrems->isRunning() || Flags::DrapDiagBox) {
        if (TimerThr->interval() != TimerThrPollMs)
            TimerThr->setInterval(TimerThrPollMs);
        TimerThr->start();
        return;
    }
    if (TimerThr->interval() != TimerThrFirstMs)
        TimerThr->setInterval(TimerThrFirstMs);
    TimerThr->stop();
    ThreadDecPrems->wait();
    if (ThrNo == JobDecomposition) {
        Flags::DrapMenu = true;
        App::EnableMenuBoutons();
        ProgressWheel1->hide();
        if (busyCursor_) {
            QGuiApplication::restoreOverrideCursor();
            busyCursor_ = false;
        }
        DecompPremFin(ThrPn1);
    }
    // Job 4, the prime list, is finished by the prime list window once it exists.
}

void WinMain::JoinDecompThread()
{
    if (ThreadDecPrems == nullptr || !ThreadDecPrems->isRunning())
        return;
    Flags::ArretUrg = true;
    ThreadDecPrems->wait();
}

void WinMain::PushButtDecomposer_Pressed()
{
    DecompPremDeb(true);
}

void WinMain::PushButtonPressPapPrem_Pressed()
{
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PressPapTxt(TxtAreaDecomp1er->toPlainText());
}

void WinMain::SegButtListNb1ers_Pressed()
{
    // Shows or closes the prime list window once it exists; the segment keeps its state.
}
