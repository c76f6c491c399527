#include "CCalibrationActuatorIntro.h"

#include "ActuatorIntroRules.h"
#include "AppLog.h"
#include "DeviceData.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"
#include "ValidityMark.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>

using namespace ActuatorIntroRules;

CCalibrationActuatorIntro::CCalibrationActuatorIntro(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CCalibrationActuatorIntro"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
    if (auto* label = controlAs<QLabel>(InstructionId)) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setWordWrap(true);
    }
}

QComboBox* CCalibrationActuatorIntro::combo(int id) const
{
    return controlAs<QComboBox>(id);
}

// ---------------------------------------------------------------------------
// Initial update

void CCalibrationActuatorIntro::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    for (const PressureUnitItem& unit : PressureUnits)
        combo(PressureUnitCombo)->addItem(QString::fromUtf8(unit.text));
    LoadActuatorTable();
    // A selection change is the user's: the page's own selections run nothing.
    on(combo(ManufacturerCombo), &QComboBox::activated, "OnSelchangeManufacturer",
        [this] { OnSelchangeManufacturer(); });
    on(combo(ModelCombo), &QComboBox::activated, "OnSelchangeModel", [this] { OnSelchangeModel(); });
    on(combo(PressureUnitCombo), &QComboBox::activated, "OnSelchangePressureUnit",
        [this] { OnSelchangePressureUnit(); });
    // Every area shown is checked, the table's and the device's as well as a typed one.
    onTextChanged(AreaEdit, "OnChangeArea", [this] { OnChangeArea(); });
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    onClicked(NextButton, "OnNext", [this] { OnNext(); });
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    declareDeviceGroups();
}

void CCalibrationActuatorIntro::declareDeviceGroups()
{
    addDeviceGroup({ "the actuator", StripTimerId, [this] { ReadActuator(); }, [this] { return !m_deviceActuator; },
        { AreaEdit }, [this] { return m_actuatorChosen; } });
    addDeviceGroup({ "the pressure unit", StripTimerId, [this] { ReadUnits(); }, [this] { return !m_Units; }, {},
        [this] { return m_unitChosen; } });
    // Next chooses its page by the flag, and reads it itself when it is none.
    addDeviceGroup({ "the pressure sensor flag", StripTimerId, [this] { readPressureSensorFlag(); },
        [this] { return !m_PressureSensorFlag; }, {} });
}

void CCalibrationActuatorIntro::LoadActuatorTable()
{
    const QString path = context().helpers().GetAppFolder() + QString::fromLatin1(ActuatorTable::FileName);
    if (!ActuatorTable::load(path, m_Table)) {
        // The box carries the platform's default caption.
        Prompts::show(
            QString::fromLatin1(MissingTableMessage), std::nullopt, Prompts::Buttons::Ok, Prompts::Icon::None, this);
    }
}

// ---------------------------------------------------------------------------
// Page contract

void CCalibrationActuatorIntro::ActivatePage()
{
    StripPage::ActivatePage();
    m_deviceActuator.reset();
    m_Units.reset();
    m_actuatorChosen = false;
    m_unitChosen = false;
    FillManufacturerList();
    showDeviceGroups();
    enableControl(NextButton, true);
}

// ---------------------------------------------------------------------------
// The lists

void CCalibrationActuatorIntro::FillManufacturerList()
{
    QComboBox* makers = combo(ManufacturerCombo);
    makers->clear();
    makers->addItems(manufacturerRuns(m_Table));
    makers->addItem(QString::fromLatin1(OtherItem));
}

void CCalibrationActuatorIntro::FillModelList(const QString& manufacturer)
{
    QComboBox* makers = combo(ManufacturerCombo);
    QComboBox* models = combo(ModelCombo);
    models->clear();
    if (makers->currentIndex() == makers->count() - 1) {
        models->addItem(QString::fromLatin1(OtherItem));
        models->setCurrentIndex(0);
        return;
    }
    models->addItems(modelsOf(m_Table, manufacturer));
    models->setCurrentIndex(-1);
}

void CCalibrationActuatorIntro::setOtherMaker(bool other)
{
    enableControl(AreaEdit, other);
    if (auto* edit = controlAs<QLineEdit>(AreaEdit))
        edit->setReadOnly(!other);
    enableControl(ModelCombo, !other);
}

void CCalibrationActuatorIntro::showArea(double area)
{
    setWindowText(AreaEdit, NumberText::fromDouble(area));
}

void CCalibrationActuatorIntro::OnSelchangeManufacturer()
{
    m_actuatorChosen = true;
    QComboBox* makers = combo(ManufacturerCombo);
    setOtherMaker(makers->currentIndex() == makers->count() - 1);
    FillModelList(makers->currentText());
    combo(ModelCombo)->setCurrentIndex(0);
    showArea(findModelArea(m_Table, combo(ModelCombo)->currentText()));
}

void CCalibrationActuatorIntro::OnSelchangeModel()
{
    m_actuatorChosen = true;
    enableControl(AreaEdit, false);
    showArea(findModelArea(m_Table, combo(ModelCombo)->currentText()));
}

void CCalibrationActuatorIntro::OnSelchangePressureUnit()
{
    m_unitChosen = true;
    enableControl(NextButton, false);
}

std::optional<double> CCalibrationActuatorIntro::typedArea() const
{
    // The whole text as one number, or none: "12abc" is no area of 12.
    const std::optional<double> area = WindowNumber(control(AreaEdit));
    if (!area || !areaAcceptable(*area))
        return std::nullopt;
    return area;
}

void CCalibrationActuatorIntro::OnChangeArea()
{
    m_bAreaValid = typedArea().has_value();
    // An area the device did not give is no value, not a refused one.
    const bool noValue = !m_deviceActuator && windowText(AreaEdit).isEmpty();
    ValidityMark::showFor(this, AreaEdit, AreaMark, m_bAreaValid || noValue, AreaTip);
}

// ---------------------------------------------------------------------------
// Reading the device

void CCalibrationActuatorIntro::OnRetrieve()
{
    m_actuatorChosen = false;
    m_unitChosen = false;
    showDeviceGroups();
    enableControl(NextButton, true);
}

void CCalibrationActuatorIntro::ReadActuator()
{
    // Without a reply the device gave no actuator: the page shows none, and
    // the device data block may hold an earlier read's or a cut reply's bytes.
    m_deviceActuator = readWords(HartCommand::ReadActuator, &DeviceData::Actuator);
    if (!m_deviceActuator) {
        combo(ManufacturerCombo)->setCurrentIndex(-1);
        combo(ModelCombo)->clear();
        setOtherMaker(false);
        setWindowText(AreaEdit, QString());
        OnChangeArea(); // an edit already empty sends no change
        return;
    }
    const uint8_t maker = m_deviceActuator->Codes[0];
    const uint8_t model = m_deviceActuator->Codes[2];
    const uint16_t area = m_deviceActuator->Area;

    QComboBox* makers = combo(ManufacturerCombo);
    if (maker < makers->count()) {
        makers->setCurrentIndex(maker);
        setOtherMaker(false);
    } else {
        makers->setCurrentIndex(makers->count() - 1);
        setOtherMaker(true);
    }
    FillModelList(makers->currentText());

    QComboBox* models = combo(ModelCombo);
    const int item = modelItemOfCode(m_Table, model);
    models->setCurrentIndex(item < models->count() ? item : models->count() - 1);
    showArea(area * 0.1);
}

void CCalibrationActuatorIntro::ReadUnits()
{
    m_Units = read(HartCommand::ReadUnits) ? data().Units : std::nullopt;
    m_CurrentUnit = m_Units ? m_Units->PressureUnit : 0;
    // A unit the device did not give is none of the items.
    combo(PressureUnitCombo)->setCurrentIndex(m_Units ? unitItemOfCode(m_CurrentUnit) : -1);
}

void CCalibrationActuatorIntro::readPressureSensorFlag()
{
    // A flag an earlier read left may not be the device's: without an
    // answer there is none, and Next does not choose a page by it.
    m_PressureSensorFlag = context().misc().ReadMiscByte82Bit0();
}

// ---------------------------------------------------------------------------
// Apply

void CCalibrationActuatorIntro::OnApply()
{
    // An area the device word cannot hold would reach the device as 0 or
    // cut to the word's end, and a text that is no number as another area:
    // nothing is written until it is corrected. Every text the edit takes,
    // shown or typed, has been checked as it came. Without the device's
    // actuator nothing of it is written anyway, and the unit goes on alone.
    if (m_deviceActuator && !m_bAreaValid) {
        context().log().WriteLog(QStringLiteral("Write_Actuator_cmd not sent: the area ")
            + ValidityMark::refusal(windowText(AreaEdit), AreaRange));
        return;
    }
    ApplyActuator();
    ApplyPressureUnit();
    enableControl(NextButton, true);
}

void CCalibrationActuatorIntro::ApplyActuator()
{
    enableControl(NextButton, false);
    // The actuator kind and spring bytes go back as the device gave them,
    // and the page shows no actuator of the device to compare with.
    if (!m_deviceActuator) {
        context().log().WriteLog(QStringLiteral("Write_Actuator_cmd not sent: no Read_Actuator_cmd reply"));
        return;
    }
    const DeviceData::ActuatorWords given = *m_deviceActuator;
    QComboBox* makers = combo(ManufacturerCombo);
    const int makerItem = makers->currentIndex();
    const uint8_t maker
        = (makerItem < 0 || makerItem == makers->count() - 1) ? OtherMaker : static_cast<uint8_t>(makerItem);
    const uint8_t model = static_cast<uint8_t>(findModelCode(m_Table, combo(ModelCombo)->currentText()) & 0xFF);
    // Apply runs only with an area the mark takes, which its word holds.
    const std::optional<uint16_t> tenths = areaTenths(typedArea().value_or(0.0));
    if (!tenths) {
        context().log().WriteLog(QStringLiteral("Write_Actuator_cmd not sent: the area ")
            + ValidityMark::refusal(windowText(AreaEdit), AreaRange));
        return;
    }
    const uint16_t area = *tenths;

    if (maker == given.Codes[0] && model == given.Codes[2] && area == given.Area)
        return;
    DeviceData::ActuatorWords laid = given;
    laid.Codes[0] = maker;
    laid.Codes[2] = model;
    laid.Area = area;
    data().Actuator = laid;
    // What the device took is its actuator now: applying the earlier one
    // again must write it again.
    if (write(HartCommand::WriteActuator)) {
        m_deviceActuator = laid;
        return;
    }
    // A write whose reply was lost may have been taken: the device says, in
    // a whole reply of its own. The actuator typed stays for Apply to send.
    const auto& held = readWords(HartCommand::ReadActuator, &DeviceData::Actuator);
    if (held)
        m_deviceActuator = *held;
    if (held && held->Codes == laid.Codes && held->Area == laid.Area) {
        context().log().WriteLog(QStringLiteral("Write_Actuator_cmd not answered: the device holds the actuator "
                                                "written"));
        writeShownTaken(HartCommand::WriteActuator);
        return;
    }
    // A device that refused it is told so, with its code, not as silent.
    tellWriteNotTaken("OnApply", HartCommand::WriteActuator, QStringLiteral("the Apply of the actuator"),
        held ? QStringLiteral("It holds the actuator it had: the page keeps the one chosen, and Apply sends it again.")
             : QStringLiteral("What the device holds could not be read either: the page keeps the actuator "
                              "chosen, and Apply sends it again."));
}

void CCalibrationActuatorIntro::ApplyPressureUnit()
{
    const std::optional<float> fullScale = context().misc().ReadMiscLong69();
    const int item = combo(PressureUnitCombo)->currentIndex();
    // Keeps the factor and the target unit of this change in the application object.
    context().helpers().GetPressureConversionFactor(m_CurrentUnit, item);
    data().PressureUnitChanged = 1;

    // The units go back only as the device gave them: without them there is
    // no unit of the device to convert from, whatever item is picked.
    const AppLog& log = context().log();
    if (!m_Units) {
        log.WriteLog(QStringLiteral("Write_Units not sent: no Read_Units reply"));
        return;
    }
    // Without a factor for the pair nothing is converted, and no unit is written.
    const std::optional<uint8_t> target = targetUnit(m_CurrentUnit, item);
    if (!target || *target == m_CurrentUnit)
        return;
    if (!fullScale) {
        log.WriteLog(QStringLiteral("Write_Misc_cmd not sent: no Read_Misc_cmd reply"));
        return;
    }
    // The full scale is held only in hundredths of its unit, too coarse in bar
    // and kg/cm2 to carry it through the units: it is converted from psi, the
    // psi the last change converted or the device's supply in psi, and only
    // the word written is rounded.
    const std::optional<float> supplyPsi = context().misc().ReadMiscLong63();
    const uint32_t word = DeviceWords::nearestU32(*fullScale, 100.0);
    const double psi = fullScalePsi(
        word, m_CurrentUnit, supplyPsi ? std::optional<double>(*supplyPsi) : std::nullopt, m_HeldFullScale);
    const uint32_t written = fullScaleWord(psi, *target);
    // The word and the unit mean something only together: a unit goes out
    // only over a word the device took, and a unit it did not take has the
    // old word put back, so the device never reads one in the other's unit.
    if (!context().misc().WriteMiscLong69(written) && !holdsFullScaleWord(written)) {
        const QString picked = combo(PressureUnitCombo)->currentText();
        if (const std::optional<uint8_t> code = refusalOf(QStringLiteral("Write_Misc_cmd of long 0x69"))) {
            log.WriteLog(QStringLiteral("Write_Units not sent: Write_Misc_cmd refused (response code %1)").arg(*code));
            tellUnit(QStringLiteral("The device refused the full scale for the pressure unit %1 (response code %2): it "
                                    "keeps its full scale, and its pressure unit was not changed. Apply sends %1 "
                                    "again.")
                         .arg(picked)
                         .arg(*code));
            return;
        }
        log.WriteLog(QStringLiteral("Write_Units not sent: no Write_Misc_cmd reply"));
        tellUnit(QStringLiteral("The device did not answer the full scale for the pressure unit %1, so it may not "
                                "have taken it. Its pressure unit was not changed: Apply sends %1 again.")
                     .arg(picked));
        return;
    }
    // The travel and temperature units go back as the device gave them.
    DeviceData::UnitWords units = *m_Units;
    units.PressureUnit = *target;
    // A unit write whose reply was lost may have been taken: the device
    // says, in a whole reply of its own. Without either answer the write
    // goes once more, as a write not answered does.
    std::optional<bool> taken;
    for (int attempt = 0; attempt < 2 && !taken; ++attempt) {
        data().Units = units;
        if (write(HartCommand::WriteUnits)) {
            taken = true;
        } else if (read(HartCommand::ReadUnits) && data().Units) {
            taken = data().Units->PressureUnit == *target;
            if (*taken) {
                log.WriteLog(QStringLiteral("Write_Units not answered: the device holds the unit written"));
                writeShownTaken(HartCommand::WriteUnits);
            }
        }
    }
    const QString picked = combo(PressureUnitCombo)->currentText();
    if (!taken) {
        // Whether the device took the unit is not known: the old full scale
        // is not put back over a unit it may hold, and nothing more is
        // converted from a unit the page does not know.
        log.WriteLog(QStringLiteral(
            "Write_Units not answered, the units not read back: the pressure unit the device holds is not known"));
        m_Units.reset();
        combo(PressureUnitCombo)->setCurrentIndex(-1);
        tellUnit(QStringLiteral("The device did not answer the pressure unit %1, and its units could not be read "
                                "back: the unit it holds is not known, and its full scale was written in %1. "
                                "Retrieve reads the unit again.")
                     .arg(picked));
        return;
    }
    if (!*taken) {
        const std::optional<uint8_t> refused = refusalOf(HartCommand::WriteUnits);
        log.WriteLog(refused
                ? QStringLiteral("Write_Units refused (response code %1): the full scale goes back").arg(*refused)
                : QStringLiteral("Write_Units not taken: the full scale goes back"));
        // A put-back whose reply was lost may have been taken: the device says.
        if (!context().misc().WriteMiscLong69(word) && !holdsFullScaleWord(word))
            log.WriteLog(QStringLiteral("Write_Misc_cmd not answered: the full scale (long 0x69) may not be "
                                        "in the device's pressure unit"));
        // The unit picked stays, for Apply to send again.
        tellUnit(refused ? QStringLiteral("The device refused the pressure unit %1 (response code %2): it keeps its "
                                          "unit and its full scale. Apply sends %1 again.")
                               .arg(picked)
                               .arg(*refused)
                         : QStringLiteral("The device did not take the pressure unit %1: it keeps its unit and its "
                                          "full scale. Apply sends %1 again.")
                               .arg(picked));
        return;
    }
    m_HeldFullScale = HeldFullScale { psi, written, *target };
    m_Units = data().Units;
    m_CurrentUnit = *target;
}

void CCalibrationActuatorIntro::tellUnit(const QString& text)
{
    // The page has no status of its own: the user who pressed Apply is told.
    tellBox(text);
}

bool CCalibrationActuatorIntro::holdsFullScaleWord(uint32_t word)
{
    // A write whose reply was lost may still have been taken: the device says.
    const std::optional<float> value = context().misc().ReadMiscLong69();
    const bool holds = value && DeviceWords::nearestU32(*value, 100.0) == word;
    if (holds)
        writeShownTaken(QStringLiteral("Write_Misc_cmd of long 0x69"));
    return holds;
}

// ---------------------------------------------------------------------------
// Next

void CCalibrationActuatorIntro::OnNext()
{
    if (!m_PressureSensorFlag)
        readPressureSensorFlag();
    if (!m_PressureSensorFlag) {
        context().log().WriteLog(QStringLiteral(
            "CCalibrationActuatorIntro OnNext: the pressure sensor flag (byte 0x82) was not answered, the page stays"));
        return;
    }
    killTimer(StripTimerId);
    if (*m_PressureSensorFlag) {
        if (FormPage* next = context().ReplaceView(CalibrationPage))
            next->ActivatePage();
        return;
    }
    // Shown without activation: that page keeps its strip on its own timer.
    context().ReplaceView(SensorMissingPage);
}

#include "moc_CCalibrationActuatorIntro.cpp"
