#include "CAlarmConfig.h"

#include "AlarmConfigRules.h"
#include "AlarmGrid.h"
#include "AppLog.h"
#include "DeviceData.h"
#include "ErrorDefinitions.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"
#include "StatusText.h"

#include "automation/ComError.h"
#include "automation/NumberText.h"

#include <QAbstractButton>

namespace
{
const QString Enabled = QStringLiteral("Enabled");
const QString Disabled = QStringLiteral("Disabled");
const QString CannotOpen = QStringLiteral("unable to open input file");
} // namespace

CAlarmConfig::CAlarmConfig(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CAlarmConfig"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
}

void CAlarmConfig::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    createMaskGrid();
    if (m_pGrid) {
        listStatuses(std::nullopt);
        on(m_pGrid, &GridControl::Click, "OnGridClick", [this] { OnGridClick(); });
    }
    onClicked(EnableButton, "OnEnable", [this] { OnEnable(); });
    onClicked(DisableButton, "OnDisable", [this] { OnDisable(); });
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    // On the smaller model the configuration bit decides which statuses are
    // listed, so it comes before the mask that fills them. Either shown as
    // none is asked again on the strip's refresh until the device answers.
    if (data().IsK40())
        addDeviceGroup({ "the listed statuses", StripTimerId, [this] { ListStatusesByConfiguration(); },
            [this] { return !m_listedWith; }, {} });
    addDeviceGroup(
        { "the alarm mask", StripTimerId, [this] { ShowStatusMask(); }, [this] { return !m_WorkingStatusMask; }, {} });
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
}

void CAlarmConfig::createMaskGrid()
{
    m_pGrid = CreateAlarmGrid(this, controlScreenRect(GridHost), GridId, context().log());
    if (!m_pGrid)
        return;
    m_pGrid->SetRows(1);
    m_pGrid->SetCols(3);
    m_pGrid->SetFixedRows(1);
    m_pGrid->SetFixedCols(0);
    m_pGrid->SetBackColorFixed(0x8000000F);
    m_pGrid->SetColWidth(0, 1230);
    m_pGrid->SetColWidth(1, 5000);
    m_pGrid->SetColWidth(2, 2520);
    m_pGrid->Select(0, 0);
    m_pGrid->SetText(QStringLiteral("Alarm"));
    m_pGrid->Select(0, 1);
    m_pGrid->SetText(QStringLiteral("Description"));
    m_pGrid->Select(0, 2);
    m_pGrid->SetText(QStringLiteral("Alarm Status"));
}

void CAlarmConfig::listStatuses(std::optional<uint8_t> config28Bit5)
{
    m_listed.clear();
    m_pGrid->SetRows(1);
    m_listedWith = config28Bit5;
    const int type = data().DeviceType;
    const QString path = context().helpers().GetAppFolder() + ErrorDefinitions::fileName(type);
    bool opened = false;
    const ErrorDefinitions definitions = ErrorDefinitions::load(path, &opened);
    if (!opened) {
        m_pGrid->SetRows(2);
        m_pGrid->Select(1, 0);
        m_pGrid->SetText(CannotOpen);
        return;
    }
    try {
        // Without the device's answer for the configuration bit, the lines
        // only it would list are left out: their mask bits pass through
        // Apply unchanged, as they do when the bit is clear.
        for (size_t i : AlarmConfigRules::listedLines(definitions, type, config28Bit5.value_or(0) != 0)) {
            const ErrorDefinitionLine& line = definitions.lines()[i];
            const int status = line.statusNumber;
            const int row = m_pGrid->Rows();
            m_pGrid->SetRows(row + 1);
            m_pGrid->Select(row, 0);
            m_pGrid->SetText(line.statusField);
            m_pGrid->Select(row, 1);
            m_pGrid->SetText(GetStatusText(status, type));
            m_listed.push_back(status);
        }
    } catch (const ComError&) {
        m_pGrid->Select(std::max(1, m_pGrid->Rows() - 1), 0);
        m_pGrid->SetText(CannotOpen);
    }
}

void CAlarmConfig::ActivatePage()
{
    StripPage::ActivatePage();
    m_WorkingStatusMask.reset();
    showDeviceGroups();
    setButtons(true, true);
    controlAs<QAbstractButton>(ApplyButton)->setEnabled(true);
}

void CAlarmConfig::ListStatusesByConfiguration()
{
    // Read on every showing, never taken from an earlier page. A list made
    // anew drops the mask column with its rows: the mask is drawn again from
    // what the page holds of it.
    const std::optional<uint8_t> config28Bit5 = context().misc().ReadMiscByte28Bit5();
    if (!config28Bit5)
        context().log().WriteLog(QStringLiteral(
            "Alarm Configuration: no reply for configuration byte 0x28; statuses it would list are left out"));
    if (!m_pGrid) {
        m_listedWith = config28Bit5; // nothing to list it in, but it was answered
        return;
    }
    if (config28Bit5 == m_listedWith)
        return;
    listStatuses(config28Bit5);
    m_nSelectedRow = 1;
    if (!m_WorkingStatusMask)
        return;
    showMaskColumn();
    selectCurrentRow();
    setButtons(true, true);
}

void CAlarmConfig::ShowStatusMask()
{
    try {
        FillMaskColumn();
    } catch (const ComError&) {
        if (m_pGrid) {
            m_pGrid->SetRow(0);
            m_pGrid->SetSelectionHighlight(1);
        }
        return;
    }
    selectCurrentRow();
}

void CAlarmConfig::selectCurrentRow()
{
    try {
        m_pGrid->Select(0, 0); // brings the header into view before the row is made current
        m_pGrid->SetRow(m_nSelectedRow);
        m_pGrid->SetSelectionHighlight(1);
    } catch (const ComError&) {
        if (m_pGrid) {
            m_pGrid->SetRow(0);
            m_pGrid->SetSelectionHighlight(1);
        }
    }
}

void CAlarmConfig::FillMaskColumn()
{
    // After an Apply the mask is the one just written; otherwise only the
    // device's answer gives it. Without one no status is shown enabled or
    // disabled, and Apply writes nothing until a showing or the strip's
    // refresh reads it.
    if (!m_bSkipRead) {
        m_WorkingStatusMask = readWords(HartCommand::ReadStatusMask, &DeviceData::StatusMask);
    } else if (m_WorkingStatusMask) {
        m_WorkingStatusMask = data().StatusMask;
    }
    showMaskColumn();
}

void CAlarmConfig::showMaskColumn()
{
    if (!m_pGrid)
        return;
    for (size_t r = 0; r < m_listed.size(); ++r) {
        m_pGrid->Select(int(r) + 1, 2);
        if (!m_WorkingStatusMask)
            m_pGrid->SetText(QString());
        else
            m_pGrid->SetText(AlarmConfigRules::maskBit(*m_WorkingStatusMask, m_listed[r]) ? Enabled : Disabled);
    }
}

void CAlarmConfig::OnGridClick()
{
    m_nSelectedRow = m_pGrid->Row();
    m_pGrid->SetSelectionHighlight(1);
    m_pGrid->Select(m_nSelectedRow, 2);
    if (m_pGrid->Text() == Enabled)
        setButtons(false, true);
    else
        setButtons(true, false);
}

int CAlarmConfig::currentStatus() const
{
    const int row = m_pGrid->Row();
    if (row < 1 || row > int(m_listed.size()))
        return -1;
    return m_listed[size_t(row - 1)];
}

void CAlarmConfig::OnEnable()
{
    // Without the device's mask there is no status to change.
    const int status = currentStatus();
    if (status < 0 || !m_WorkingStatusMask)
        return;
    AlarmConfigRules::setMaskBit(*m_WorkingStatusMask, status, true);
    m_pGrid->Select(m_pGrid->Row(), 2);
    m_pGrid->SetText(Enabled);
    setButtons(false, true);
}

void CAlarmConfig::OnDisable()
{
    const int status = currentStatus();
    if (status < 0 || !m_WorkingStatusMask)
        return;
    AlarmConfigRules::setMaskBit(*m_WorkingStatusMask, status, false);
    m_pGrid->Select(m_pGrid->Row(), 2);
    m_pGrid->SetText(Disabled);
    setButtons(true, false);
}

void CAlarmConfig::OnApply()
{
    setButtons(true, true);
    if (m_pGrid)
        m_pGrid->SetSelectionHighlight(0);
    m_nSelectedRow = 1;
    bool writeLost = false;
    if (m_WorkingStatusMask) {
        data().StatusMask = m_WorkingStatusMask;
        writeLost = !write(HartCommand::WriteStatusMask);
    } else {
        context().log().WriteLog(
            QStringLiteral("Write_Status_Mask_LDXD_Mode not sent: no Read_Status_Mask_LDXD_Mode reply"));
    }
    // A write the device did not answer leaves the mask unknown: it is read
    // again rather than shown as written.
    m_bSkipRead = !writeLost;
    FillMaskColumn();
    m_bSkipRead = false;
    if (writeLost)
        tellWriteNotTaken("OnApply", HartCommand::WriteStatusMask,
            QStringLiteral("the Apply of the alarm configuration"),
            m_WorkingStatusMask ? DeviceHoldsShown : DeviceHoldsNotRead);
}

void CAlarmConfig::setButtons(bool enable, bool disable)
{
    controlAs<QAbstractButton>(EnableButton)->setEnabled(enable);
    controlAs<QAbstractButton>(DisableButton)->setEnabled(disable);
}

#include "moc_CAlarmConfig.cpp"
