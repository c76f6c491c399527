#pragma once

#include "ActuatorIntroRules.h"
#include "ActuatorTable.h"
#include "DeviceData.h"
#include "StripPage.h"

#include <cstdint>
#include <optional>

class QComboBox;

// The page "Actuator /Stroke /Friction" (dialog 313), the first step of the
// actuator calibration wizard: the user tells the positioner which actuator
// it drives (manufacturer and model from the actuator table, or "Other" with
// a typed area) and the pressure unit it works in. Apply writes both, Retrieve
// reads them back, Next goes on to the actuator calibration, or to the page
// that says the pressure sensor is missing.
//
// The page owns the program's actuator table: it reads "Actuators.tbl" from
// the program folder once, at start-up.
class CCalibrationActuatorIntro : public StripPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 313;

    // Control ids of the page.
    enum : int {
        ManufacturerCombo = 332,
        ModelCombo = 333,
        PressureUnitCombo = 566,
        AreaEdit = 802,
        ApplyButton = 424,
        RetrieveButton = 425,
        NextButton = 801,
        ActuatorGroupId = 1014,
        InstructionId = 1015,
        AreaMark = 1016,
    };

    // The dialog template and its tooltips (CCalibrationActuatorIntroTemplate.cpp).
    static const PageTemplate Template;
    static const ToolTipTable ToolTips;
    static const char* const OtherItem; // "Other"
    static const char* const MissingTableMessage;
    static const QString AreaTip;
    // Where Next leads: the actuator calibration, or the page without it.
    static const char* const CalibrationPage;
    static const char* const SensorMissingPage;

    explicit CCalibrationActuatorIntro(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;

    void OnSelchangeManufacturer();
    void OnSelchangeModel();
    void OnSelchangePressureUnit();
    void OnChangeArea();
    void OnApply();
    void OnRetrieve();
    void OnNext();

    // Reads "Actuators.tbl" into the table; the box when it cannot be read.
    void LoadActuatorTable();
    void FillManufacturerList();
    void FillModelList(const QString& manufacturer);
    void ReadActuator();
    void ReadUnits();
    void ApplyActuator();
    void ApplyPressureUnit();

    const CActuatorStorage& actuatorTable() const { return m_Table; }
    QComboBox* combo(int id) const;
    uint8_t currentUnit() const { return m_CurrentUnit; }
    bool pressureSensor() const { return m_PressureSensorFlag.value_or(0) != 0; }
    bool areaValid() const { return m_bAreaValid; }

private:
    void showArea(double area);
    // The area edit's text when it is one number the device's word takes.
    std::optional<double> typedArea() const;
    // Listed manufacturer: area fixed, model chosen; "Other": area typed.
    void setOtherMaker(bool other);

    CActuatorStorage m_Table;
    uint8_t m_CurrentUnit = 0;
    // The pressure sensor flag as the device answered it; none without an answer.
    std::optional<uint8_t> m_PressureSensorFlag;
    void readPressureSensorFlag();
    // The actuator, the pressure unit and the sensor flag, each read when
    // the page is shown and again on the strip's timer while the device has
    // not answered it.
    void declareDeviceGroups();
    // Whether the user picked a maker or model, or a pressure unit, since
    // the page was shown: an answer coming back then must not undo the pick.
    bool m_actuatorChosen = false;
    bool m_unitChosen = false;
    // Whether the device now holds `word` as its full scale (long 0x69).
    bool holdsFullScaleWord(uint32_t word);
    // What the user who pressed Apply is told of a unit write the device
    // did not answer.
    void tellUnit(const QString& text);
    // The full scale in psi the last unit change wrote, with its word and unit:
    // the next change converts from it while the device still holds them.
    std::optional<ActuatorIntroRules::HeldFullScale> m_HeldFullScale;
    // The actuator as the device last gave it (or took it from Apply), none
    // after a read it did not answer, and the units the last 220 read gave
    // (none without an answer): the page shows their values, and Apply
    // writes back their unedited bytes, only then.
    std::optional<DeviceData::ActuatorWords> m_deviceActuator;
    std::optional<DeviceData::UnitWords> m_Units;
    bool m_bAreaValid = true;
};
