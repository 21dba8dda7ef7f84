// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bases/core/BaseChoices.h"
#include "bases/core/BasePanelCalc.h"
#include "number/core/NumberReading.h"
#include "ui_services/ui/Seam.h"

#include <QGroupBox>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

class Busy;
class CopyButton;
class GroupedNumberField;
class QComboBox;
class QRadioButton;

// The base panel: the number in an origin and a destination base, both ways, each result checked
// by a second conversion from decimal (BasePanelCompute). It owns its controls (the two number
// fields keep whether they are edited) and the last discrepancy reported. The main window gives it
// the number read from the number field, or asks what number the origin field's digits are; the
// panel says through signals what the user did.
class BasePanel : public QGroupBox {
    Q_OBJECT

  public:
    // `busy` says whether the handlers may react and mutes them while the panel edits itself.
    explicit BasePanel(Busy& busy, QWidget* parent = nullptr);

    // The opening's factory defaults: base 16 to base 2, digits first.
    void SetDefaults();
    // Converts the number read from the number field into the two bases.
    void ConvNbreBaseD(const NumberReading& number);
    // What the origin field's digits are as a decimal number: a whole number up to NbreMax, the
    // empty field, or not a number, then with the reason (`error`).
    struct OriginNumber {
        NumberReading number = NumberReading::Failed(NumberError::Empty);
        std::optional<BaseError> error;
    };
    // Converts the origin field's digits into the destination base and says what number they are.
    OriginNumber ConvNbreBaseDFromOrigin();
    // Follows the Format Auto box: the pattern the two fields show their digits in.
    void SetGrouped(bool grouped);
    // Format Auto changed: the origin field (unless being edited) and the destination field are
    // shown again in the new pattern; error texts stay.
    void Regroup();
    // The user's choices kept in the settings file.
    using Choices = BaseChoices;
    // Selects what `choices` says; a row or button that does not exist leaves that control as it
    // is. Handlers stay quiet until the opening is done (Busy::HandlersLive).
    void ApplyChoices(const Choices& choices);
    Choices CollectChoices() const;
    // The first and last controls of the panel's Tab order: the number field leads to the first.
    QWidget* TabEntry() const;
    QWidget* TabExit() const;

    // The commands are held or given back (the program's Busy announces it): the panel's listed
    // controls follow.
    void EnableCommands(bool on);

  signals:
    // The user typed in the origin field: the dispatch timer takes it from there.
    void DecimalTyped();
    // A base or the alphabet changed: convert again.
    void BasesChanged();
    // Escape was pressed in the origin field (the field itself does not take it).
    void EscapePressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Busy& m_busy;
    void CreateControls();
    GroupedNumberField* DigitsField(std::function<qint16()> base);
    void NameControlsForAccessibility();
    void LayOut();
    void SetTabOrder();
    void ConnectHandlers();
    BasePanelOutput Convert(bool fromNumberField, const NumberReading& number);
    void EditFieldBaseOrg_TextChanged();
    void PopupMenuBaseOrg_SelectionChanged();
    void RadioButton09AZ_ValueChanged();
    void PushButtonPressPapBOrg_Pressed();
    void PushButtonPressPapBDest_Pressed();
    // Digits in the field's pattern, or the catalogue's text of an error.
    static void Show(GroupedNumberField* field, const BaseDigits& shown);
    QStringView CurrentAlphabet() const;
    qint16 OriginBase() const;
    qint16 DestinationBase() const;

    QComboBox* PopupMenuBaseOrg = nullptr;
    QComboBox* PopupMenuBaseDest = nullptr;
    std::array<QRadioButton*, 2> RadioButton09AZ{};
    CopyButton* PushButtonPressPapBOrg = nullptr;
    CopyButton* PushButtonPressPapBDest = nullptr;
    GroupedNumberField* EditFieldBaseDest = nullptr;
    // Being edited (it has the focus): shown plain, its changes dispatched.
    GroupedNumberField* EditFieldBaseOrg = nullptr;
    // Told once per distinct discrepancy: the last one told.
    QString m_lastDiscrepancy;
};

namespace Seams {
// May change the destination digits before they are shown and compared with the conversion from
// decimal (a test shows the discrepancy told).
inline Seam<void(QString& digits)> AlterBaseResult;
} // namespace Seams
