#pragma once

#include "StripPage.h"

#include "report/GridControl.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The page "Alarm Configuration" (dialog 317): every alert and alarm the
// device can detect, listed from the model's error-definition file, each
// shown "Enabled" or "Disabled" in the device's status mask. Enable and
// Disable edit a working copy of the mask; Apply writes it.
class CAlarmConfig : public StripPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 317;

    // Control ids of the page.
    enum : int {
        AlarmsGroupId = 761,
        GridHost = 1001,
        EnableButton = 436,
        DisableButton = 439,
        ApplyButton = 432,
        GridId = 3000,
    };

    static const PageTemplate Template;
    static const ToolTipTable ToolTips;

    explicit CAlarmConfig(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;

    void OnGridClick();
    void OnEnable();
    void OnDisable();
    void OnApply();
    // Column 2 from the mask, read from the device unless Apply just wrote it.
    void FillMaskColumn();
    // The smaller model's list of statuses, by its configuration bit read now.
    void ListStatusesByConfiguration();
    // The mask read and shown, the selected row made current again.
    void ShowStatusMask();

    const IGridPtr& grid() const { return m_pGrid; }
    const std::optional<std::array<uint8_t, 10>>& workingStatusMask() const { return m_WorkingStatusMask; }
    int selectedRow() const { return m_nSelectedRow; }

private:
    void createMaskGrid();
    // Lists the model's statuses afresh, those that hang on the configuration
    // bit only when the device answered it set.
    void listStatuses(std::optional<uint8_t> config28Bit5);
    // Column 2 from the working mask as the page holds it.
    void showMaskColumn();
    // Row m_nSelectedRow made current, the header brought into view.
    void selectCurrentRow();
    // The status number of the current row when it is one of the listed
    // rows; -1 otherwise (the header row, or a row without a status).
    int currentStatus() const;
    void setButtons(bool enable, bool disable);

    IGridPtr m_pGrid;
    std::vector<int> m_listed; // status number of grid row r + 1
    // The status mask as the device last answered it, with the user's
    // changes: none without an answer since the page was shown. Apply writes
    // the whole mask, so only one the device gave may be written back.
    std::optional<std::array<uint8_t, 10>> m_WorkingStatusMask;
    // The configuration bit the list was made with: none until an answer.
    std::optional<uint8_t> m_listedWith;
    int m_nSelectedRow = 1;
    bool m_bSkipRead = false;
};
