#pragma once

#include "StripPage.h"
#include "TrendsRules.h"

#include "controls/Plot.h"
#include "report/PrinterControl.h"
#include "report/ReportControl.h"

#include <array>
#include <cstdint>
#include <optional>

// The page "Trends" (dialog 273): reads the device's trend table, 91 rows
// one every 3000 ms, into four plots (24 hours, 30 days, 12 months, 25
// years); clears the device's trend memory; shows one signal or all; saves
// and loads trends files and prints the trend report.
class CTrends : public StripPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 273;
    static constexpr int RowTimerId = 4005;
    static constexpr int RowMs = 3000;
    // While the device may still be in the read mode the page left it in.
    static constexpr int ReadModeTimerId = 4006;

    // Control ids of the page.
    enum : int {
        PositionButton = 675,
        CommandButton = 676,
        DeviationButton = 677,
        FrictionButton = 436,
        SupplyButton = 442,
        TemperatureButton = 443,
        SelectAllButton = 444,
        LoadButton = 1419,
        SaveButton = 1021,
        ClearTrendsButton = 433,
        RetrieveButton = 425,
        StopButton = 326,
        PrintReportButton = 1022,
        ProgressBar = 506,
        RowCounter = 895,
        ProgressCaption = 908,
        PointsCaption = 909,
        FirstSwatch = 204, // 204-209: Position ... Temperature
        PositionLabel = 951,
        CommandLabel = 901,
        DeviationLabel = 902,
        FrictionLabel = 903,
        SupplyLabel = 911,
        TemperatureLabel = 905,
        AcquisitionFrame = 1500,
        ButtonFrame = 1501,
        LegendFrame = 1502,
        HoursPlotHost = 1413,
        DaysPlotHost = 1414,
        MonthsPlotHost = 1415,
        YearsPlotHost = 1416,
        PrinterHost = 1417,
        ReportHost = 1418,
        HoursPlotId = 5350,
        DaysPlotId = 5351,
        MonthsPlotId = 5352,
        YearsPlotId = 5353,
        ReportControlId = 5514,
        PrinterControlId = 5515,
        // Rows the retrieval lost, told as they go and at its end; empty
        // while none is lost.
        LostRowsText = 1040,
    };

    // The dialog template and its fixed texts (CTrendsTemplate.cpp).
    static const PageTemplate Template;
    static const ToolTipTable ToolTips;
    // The six signal buttons in the plots' channel order, with their handlers' names.
    struct ChannelButton {
        int id;
        const char* handler;
    };
    static const ChannelButton ChannelButtons[6];
    // The supply's and the temperature's unit codes, and the supply's label.
    struct TrendUnits {
        uint8_t pressure = 0;
        QString pressureLabel;
        uint8_t temperature = 0;
        // False when the device did not answer the units read: the codes
        // above are then no unit, and nothing is shown, plotted or saved in them.
        bool known = false;
    };
    // The swatches' colours, red first (0xRRGGBB), in the same order.
    static const uint32_t SwatchColours[6];
    static const QString ClearQuestion;
    // What an empty Save or Print says: the page retrieves, it runs no test.
    static const QString NoTrendsToSave;
    static const QString NoTrendsToPrint;
    // What the page says when the device did not answer the hand-shake
    // that starts a retrieval, and of a clear it did not take.
    static const QString HandshakeNotAnswered;
    static const QString HandshakeNotAnsweredTold;
    static const QString ClearNotAnswered;
    static const QString ClearRefused;
    static const QString EndNotAnswered;
    // The hand-shake is tried this often, one row period apart, before the
    // retrieval ends with a word.
    static constexpr int HandshakeTriesAllowed = 3;
    // When retrieved trends asked for their tag, as the tag boxes say it.
    static const QString TrendsRetrieved;

    explicit CTrends(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;
    void StopTimers() override;

    void OnChannelButton(int buttonId);
    void OnSelectAll();
    void OnLoad();
    void OnSave();
    void OnClearTrends();
    void OnRetrieve();
    void OnStop();
    void OnPrintReport();

    void EnableActionButtons(bool enable);
    void EnableChannelButtons(bool enable);
    void BeginAcquisition();
    // The hand-shake that puts the device in its read mode. Whether it
    // reached an end: rows started, or a state the device answered that
    // gives none; false while an exchange of it went unanswered.
    bool StartTrendRead();
    // StartTrendRead, tried again on the row timer while it goes unanswered,
    // until the retrieval ends with a word (HandshakeTriesAllowed).
    void tryHandshake();
    void AcquisitionTick();
    void ReadTrendRow();
    void RefreshUnitLabels();
    void ShowFileUnitLabels();
    void ShowUnitLabels(const TrendUnits& units);
    void readDeviceUnits();
    void ShowSelectedChannel();

    // The four plots in the order hours, days, months, years.
    std::array<IPlotPtr, 4> plots() const { return { HoursPlot, DaysPlot, MonthsPlot, YearsPlot }; }

    // Page state, all false or 0 after construction.
    uint16_t RowsRead = 0; // rows requested in this acquisition
    // Rows that came whole and were drawn: what the counter tells, so that
    // a row lost on the way is not counted as acquired, and the counter
    // after a Load of the saved trends tells the same.
    int RowsAcquired = 0;
    int32_t DeviceRow = 0; // row index of the last row read
    // The row the device gives next when no read is lost, and the reads
    // lost since the last row drawn: the rows those reads took stand as no
    // value at their places once a later row is answered.
    int32_t NextRow = 0;
    int LostReads = 0;
    // Reads of this retrieval that gave no row, as the page tells them.
    int RowsLost = 0;
    float SupplyFactor = 0.0f; // long 0x69 × 0.01, taken at Retrieve
    // Whether the device gave that factor: without it the supply trend has
    // no values, rather than all 0 or scaled by a factor held from before.
    bool SupplyFactorRead = false;
    bool ResetPending = false;
    // The read mode was asked for (Write_Trend_State2) without an answer:
    // a device found in read mode afterwards is in it because of this page.
    bool ReadModeAsked = false;
    // Hand-shakes of this retrieval tried so far without an answer.
    int HandshakeTries = 0;
    // The device was put in its read mode and the rows are being read.
    bool RowsStarted = false;
    bool AcquisitionActive = false;
    bool StopRequested = false;
    bool FileLoaded = false; // the plots show a loaded file, not the device
    // The tag and model the loaded file was recorded under: empty and 0 when
    // the file does not say (one saved before trends files kept them).
    QString LoadedTag;
    uint8_t LoadedModel = 0;
    // The tag the device answered with as the retrieval shown started; none
    // when it did not answer. A Save or Print that the user lets take the
    // tag the device gives later makes it the retrieval's.
    std::optional<QString> RetrievalTag;
    // The units of the trends retrieved from the device, as it was set at
    // Retrieve: shown, printed and saved with those trends whatever the
    // device is set to since. None while the plots show no retrieval.
    std::optional<TrendUnits> RetrievedUnits;
    // The device's units as its last read answered them (unknown when it
    // did not answer).
    TrendUnits DeviceUnits;

    IPlotPtr HoursPlot;
    IPlotPtr DaysPlot;
    IPlotPtr MonthsPlot;
    IPlotPtr YearsPlot;
    IReportPtr ReportControl;
    IPrinterPtr PrinterControl;

private:
    // The end of the read mode (the hand-shake to state 1), without a box:
    // true once the device answered it, or reads idle.
    bool endReadMode();
    // While the program keeps the read mode (the page shown again, or a
    // retrieval's end not answered): the end sent again on the page's timer
    // until answered (at once too where `now`), Retrieve and Clear offered
    // once it is. Nothing else is started.
    enum class EndNow { Yes, No };
    void followReadMode(EndNow now = EndNow::Yes);
    std::optional<DeviceModes::Mode> modeFollowedHere() const override
    {
        return AcquisitionActive ? std::optional(DeviceModes::Mode::TrendsRead) : std::nullopt;
    }
    void paintSwatches();
    // Every signal visible on every plot.
    void showAllSignals();
    void connectHandlers();
    void setProgress(int position);
    void showCounter();
    void endAcquisition();
    // The retrieval ends before any row: the page is as after a retrieval.
    void endWithoutRows();
    void resetPlots();
    void startRows();
    bool rowReplyComplete() const;
    // At a retrieval's end: the rows the reads lost since the last row drawn
    // are marked as no value, and the losses told as completed or stopped.
    void closeLostRows(bool completed);
    void showLostRows(const QString& stage);
    // The row's points at its place on its period's plot, and on the hidden
    // copy the 24-hours plot keeps of a longer period; a NaN is no value.
    void addRowPoints(const TrendsRules::RowPlace& place, const std::array<double, 6>& values);
    // Whether the plots show trends: loaded from a file, or retrieved from
    // the device (not cleared since) with at least one row drawn; a retrieval
    // stopped before its first row recorded nothing to save or print.
    bool showsTrends() const { return FileLoaded || (RetrievedUnits.has_value() && RowsAcquired > 0); }
};
