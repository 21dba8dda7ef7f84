// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QGroupBox>
#include <QString>
#include <QStringView>

#include <array>

class Busy;
class CopyButton;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The base panel: the number in an origin and a destination base, both ways, each result checked
// by a second conversion from decimal (BasePanelCompute). It owns its controls, whether its
// origin field is being edited and the last discrepancy reported. The main window gives it the
// number; the panel says through signals what the user did.
class BasePanel : public QGroupBox {
    Q_OBJECT

  public:
    // `busy` says whether the handlers may react and mutes them while the panel edits itself.
    explicit BasePanel(Busy& busy, QWidget* parent = nullptr);

    // The opening's factory defaults: base 16 to base 2, digits first.
    void SetDefaults();
    // Converts from the number field's text (fromNumberField) or from the origin
    // field (ConvNbreBaseD); `grouped` follows Format Auto.
    void ConvNbreBaseD(bool fromNumberField, const QString& numberText, bool grouped);
    // Follows the Format Auto box, for the origin field's display when it loses the focus.
    void SetGrouped(bool grouped);
    // Format Auto changed: the origin field (unless being edited) and the destination field are
    // shown again, grouped or not; error texts stay.
    void Regroup(bool grouped);
    // The user's choices kept in the settings file: the rows of the two base menus (row k is
    // base k + 2) and the alphabet button (0 digits first, 1 letters first; -1 none).
    struct Choices {
        qint32 baseOrgRow = 0;
        qint32 baseDestRow = 0;
        qint32 alphabet = 0;
    };
    // Selects what `choices` says; a row or button that does not exist leaves that control as it
    // is. Handlers stay quiet while AinitProg is false (the opening).
    void ApplyChoices(const Choices& choices);
    Choices CollectChoices() const;
    // The first and last controls of the panel's Tab order: the number field leads to the first.
    QWidget* TabEntry() const;
    QWidget* TabExit() const;

    // Test seam: may change the destination digits before they are shown and compared with the
    // conversion from decimal.
    static inline Seam<void(QString& digits)> AlterBaseResult;

    // The commands are held or given back (the program's Busy announces it): the panel's listed
    // controls follow.
    void EnableCommands(bool on);

  signals:
    // The user typed in the origin field: the dispatch timer takes it from there.
    void DecimalTyped();
    // A base or the alphabet changed: convert again.
    void BasesChanged();
    // Converting from the origin field gave this text for the number field.
    void NumberFromOrigin(const QString& numberText);
    // The number is not one the panels can show: every result shows `errorText`.
    void NotANumber(const QString& errorText);
    // Escape was pressed in the origin field (the field itself does not take it).
    void EscapePressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Busy& m_busy;
    void EditFieldBaseOrg_FocusReceived();
    void EditFieldBaseOrg_FocusLost();
    void MatchEditStateToFocus();
    void EditFieldBaseOrg_TextChanged();
    void PopupMenuBaseOrg_SelectionChanged();
    void RadioButton09AZ_ValueChanged();
    void PushButtonPressPapBOrg_Pressed();
    void PushButtonPressPapBDest_Pressed();
    QStringView CurrentAlphabet() const;
    qint16 OriginBase() const;
    qint16 DestinationBase() const;

    QComboBox* PopupMenuBaseOrg = nullptr;
    QComboBox* PopupMenuBaseDest = nullptr;
    std::array<QRadioButton*, 2> RadioButton09AZ{};
    CopyButton* PushButtonPressPapBOrg = nullptr;
    CopyButton* PushButtonPressPapBDest = nullptr;
    QLineEdit* EditFieldBaseDest = nullptr;
    QLineEdit* EditFieldBaseOrg = nullptr;
    // Told once per distinct discrepancy: the last one told.
    QString m_lastDiscrepancy;
    // The origin field has the focus: shown plain, its changes dispatched.
    bool m_originFieldEditing = false;
    bool m_grouped = true;
    QString m_lastOriginText;
};
