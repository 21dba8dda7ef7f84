// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsWriter.h"

#include "ui_services/core/AbsPath.h"
#include "ui_services/core/PathHelpers.h"

namespace {

QString Bool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

template <class Int, std::size_t N> QString Joined(const std::array<Int, N>& numbers)
{
    QStringList fields;
    for (const Int n : numbers)
        fields.append(QString::number(n));
    return fields.join(u',');
}

} // namespace

QString PrefsText(const Prefs& p)
{
    namespace K = PrefsKeys;
    const std::array<qint32, 4> winMain = p.winMain.value_or(std::array<qint32, 4>{20, 60, 0, 0});
    const std::pair<QStringView, QString> lines[] = {
        {K::DateLaunch, p.dateLaunch.toString(u"yyyy-MM-dd HH:mm:ss")},
        {K::DejaDonne, Bool(p.dejaDonne)},
        {K::AutoCheckUpdt, Bool(p.autoCheckUpdt)},
        {K::WinMain, Joined(winMain)},
        {K::Majuscule, Bool(p.majuscule.value_or(false))},
        {K::WinNBP, Joined(p.winNBP)},
        {K::ListeVisible, Bool(p.listeVisible.value_or(false))},
        {K::FichierNbres1ers, OneLine(p.fichierNbres1ers)},
        {K::NbreNbPparLigne, QString::number(p.nbreNbPparLigne)},
        {K::BaseOrg, QString::number(p.baseOrgRow)},
        {K::BaseDest, QString::number(p.baseDestRow)},
        {K::Radio09AZ, QString::number(p.radio09AZ)},
        {K::FormatAuto, Bool(p.formatAuto)},
        {K::TraitUnion, Bool(p.traitUnion.value_or(false))},
        {K::Langue, OneLine(p.langCode)},
        {K::Monnaie, OneLine(p.monnaie)},
        {K::Centime, OneLine(p.centime)},
        {K::Monnaies, OneLine(p.monnaies)},
        {K::Centimes, OneLine(p.centimes)},
        {K::MemoryBudget, QString::number(p.memoryBudget)},
        {K::MonnaieFeminin, Bool(p.monnaieFeminin)},
        {K::CentimeFeminin, Bool(p.centimeFeminin)},
        {K::Orthographe1990, Bool(p.orthographe1990)},
    };
    QString text;
    for (const auto& [key, value] : lines)
        text += key.toString() + K::Separator.toString() + value + QStringLiteral("\r\n");
    return text;
}

QString PrefsFichierValue(const QString& fichNbPrems)
{
    // A file that is gone for now (an unplugged volume) stays chosen until the user chooses another.
    return AbsPath_f(fichNbPrems, true);
}
