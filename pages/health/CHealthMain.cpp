#include "CHealthMain.h"

#include "DeviceData.h"
#include "PageControls.h"

#include "controls/WinColor.h"

CHealthMain::CHealthMain(PageContext& context, QWidget* parent)
    : HubPage(context, QStringLiteral("CHealthMain"), DialogId, Template, NavigationButtons, ToolTips, parent)
{
}

void CHealthMain::createBars()
{
    for (int column = 0; column < ColumnCount; ++column) {
        const BarColumn& kind = BarColumns[column];
        for (int row = 0; row < HealthHubRules::RowCount; ++row) {
            const int id = FirstBarId + column * HealthHubRules::RowCount + row;
            ILinearGaugePtr gauge
                = CreateLinearGauge(this, controlScreenRect(kind.hosts[row]), id, 100.0, context().log());
            m_pBars[static_cast<size_t>(column * HealthHubRules::RowCount + row)] = gauge;
            if (!gauge)
                continue;
            gauge->setStyle(LinearGauge::Style::Fill);
            gauge->setIndicatorColor(kind.colour);
            gauge->setSegmentCount(kind.segments);
            gauge->setBackgroundColor(WinColor::ButtonFace);
            gauge->setValue(column == Healthy ? 100.0 : 0.0);
        }
    }
}

void CHealthMain::ActivatePage()
{
    StripPage::ActivatePage();
    if (!context().DeviceReached()) {
        // A device start-up never reached has no health to show: every bar
        // empty and grey, and nothing read.
        for (const ILinearGaugePtr& gauge : m_pBars) {
            if (gauge) {
                gauge->showNoValue();
                gauge->setActive(false);
            }
        }
        return;
    }
    // The bars left from the last visit are no longer the device's: they are
    // read again as the page is shown, not only at the timer's first tick.
    guard("ActivatePage", [this] { RefreshWorstCaseGauges(); });
    every(
        WorstCaseTimerId, WorstCaseMs, "RefreshWorstCaseGauges", [this] { RefreshWorstCaseGauges(); }, FirstReadMs);
}

void CHealthMain::RefreshWorstCaseGauges()
{
    // Without a reply no bar says anything: each shows none, not left on the
    // words of an earlier reply, which are no health of now, nor full of a
    // health nobody reported.
    const auto& worst = readWords(HartCommand::ReadWorstCase, &DeviceData::WorstCase);
    if (!worst) {
        for (const ILinearGaugePtr& each : m_pBars)
            if (each)
                each->showNoValue();
        return;
    }
    for (const ILinearGaugePtr& each : m_pBars)
        if (each)
            each->setActive(true);
    // The healthy bars are full whenever the device answers.
    for (int row = 0; row < HealthHubRules::RowCount; ++row) {
        const uint16_t word = (*worst)[static_cast<size_t>(HealthHubRules::worstCaseWordOfRow(row))];
        const HealthHubRules::RowBars bars = HealthHubRules::rowBars(row, word);
        if (const ILinearGaugePtr& healthy = bar(row, Healthy))
            healthy->setValue(100.0);
        bar(row, Alarm)->setValue(bars.alarm);
        bar(row, Warning)->setValue(bars.warning);
    }
}

#include "moc_CHealthMain.cpp"
