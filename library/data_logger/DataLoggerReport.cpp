/*
 * Builds the data logger report's frame description from a record and a plot, then hands it to the
 * common report frame. The descriptor function sets the rows, the header block, the date, one plot
 * picture placed before the fields, and a filler for the settings fields. The generator only wraps
 * that call in a module state guard and moves its own by-value arguments on.
 */
#include "data_logger/DataLoggerReport.h"

#include "core/ModuleStateGuard.h"

ReportFrameDescriptor DataLoggerReportDescriptor(
    const CDataLoggerReport& record, const IPlotPtr& plot, const QString& spacing)
{
    ReportFrameDescriptor descriptor(ReportFrameRows::DataLogger);
    descriptor.headerBlock = true;
    // Dated by the day the run started (a loaded file: the date it keeps),
    // as every result's report is; no date while no run is shown.
    descriptor.dateLabelKey = QStringLiteral("lblTestDate");
    descriptor.resultDates = { { QStringLiteral("lblTestDateResult"), record.m_strTestDate.toQString() } };
    // With no view callback (the null second member), the plot is pictured as it stands.
    descriptor.pictures.push_back(
        ReportFramePicture { plot, nullptr, QStringLiteral("DataLogger.bmp"), QStringLiteral("DataLogGrph") });
    descriptor.picturePlace = ReportFrameDescriptor::PicturePlace::BeforeFields;
    // The filler captures the record and the spacing by value, so it stays usable after this
    // function returns and the caller's record is gone.
    descriptor.fields = [record, spacing](const ReportFrameFields& fields) {
        fields.setText(QStringLiteral("TestSettingsLbl"), QStringLiteral("Data Logger Settings"));
        fields.setText(QStringLiteral("IntrvalLbl"), QStringLiteral("Interval"));
        fields.setText(QStringLiteral("IntrvalValue"), record.m_strInterval.toQString());
        // An empty spacing prints an empty field.
        fields.setText(QStringLiteral("SpacingValue"), spacing);
        fields.setText(QStringLiteral("DurationLbl"), QStringLiteral("Duration:"));
        fields.setText(QStringLiteral("DurationValue"), record.m_strDuration.toQString());
        fields.setText(QStringLiteral("DurationUnitValue"), record.m_strDurationUnit.toQString());
    };
    return descriptor;
}

void GenerateDataLoggerReport(CReportHeader header, CDataLoggerReport record, IPlotPtr plot, IReportPtr report,
    IPrinterPtr printer, AutoString definitionPath, QWidget* parent, const QString& spacing)
{
    ModuleStateGuard moduleState;
    // The header, report, printer and path arrive by value and are moved on, so nothing is copied
    // twice.
    ReportFrame::Generate(DataLoggerReportDescriptor(record, plot, spacing), std::move(header), std::move(report),
        std::move(printer), std::move(definitionPath), parent);
}
