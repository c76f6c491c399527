#pragma once

#include "DataLoggerRules.h"
#include "DeviceData.h"
#include "FieldRange.h"
#include "ShownResult.h"
#include "StripPage.h"

#include "controls/Plot.h"
#include "controls/SpinEditBox.h"
#include "data_logger/CDataLoggerReport.h"
#include "report/PrinterControl.h"
#include "report/ReportControl.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The page "Data Logger" (dialog 254): samples eight live values of the
// positioner at a chosen interval for a chosen duration and draws them as
// they come. Nothing is written to the device and the valve never moves.
// A run can be saved, loaded back and printed.
class CDataLogger : public StripPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 254;
    static constexpr int SampleTimerId = 4000;
    static constexpr int InitialPeriodMs = 2000;
    // What the duration field takes for a run, in the chosen unit.
    static constexpr FieldRange DurationRange { 1.0, 60.0, FieldStep::Whole };

    // Control ids of the page.
    enum : int {
        PositionBox = 449,
        AnalogCommandBox = 408,
        CommandBox = 411,
        TemperatureBox = 410,
        Port1Box = 409,
        Port2Box = 412,
        SpoolCommandBox = 413,
        SpoolPositionBox = 414,
        UnselectAllButton = 448,
        SelectAllButton = 1020,
        GraphSettingsGroup = 1010,
        LoggerSettingsGroup = 1011,
        IntervalLabel = 900,
        IntervalCombo = 450,
        SecondsLabel = 903,
        DurationLabel = 901,
        DurationField = 451,
        UnitsLabel = 902,
        UnitsCombo = 447,
        LoadButton = 432,
        SaveButton = 433,
        StartButton = 474,
        StopButton = 501,
        PrintButton = 1439,
        // Says, while a run goes and after it, how many of its samples were not read.
        LostSamplesText = 1040,
        // Beside the interval: how far apart the samples on show really are,
        // where the device could not keep the interval; empty where it did.
        SampleSpacingText = 1041,
        // Under the plot: what a run does not log for want of a word the
        // device did not give at its Start (a unit, the full scale), and
        // whether the run took it up when the device gave it later.
        NotLoggedText = 1042,
        // Placeholders and the controls made over them.
        PlotHost = 1030,
        PrinterHost = 1437,
        ReportHost = 1438,
        PlotId = 5531,
        ReportId = 5526,
        PrinterId = 5527,
    };

    // One sample channel: its box, the channel's name and the axis it is drawn on.
    struct SampleChannel {
        int box;
        const char* name;
        int yAxis;
    };
    // In the order every sample appends to them.
    static const SampleChannel Channels[8];

    static const PageTemplate Template;
    static const ToolTipTable ToolTips;
    // When a logged run asked for its tag, as the tag boxes say it.
    static const QString LoggingStarted;
    // What a run started without its units or full scale says under the plot.
    // (with the pressures' own, DiagnosticTestRules::PressuresNotLoggedUnit
    // and PressuresNotLoggedFullScale)
    static const QString TemperaturesNotLogged;
    static const QString TakenUpAt;

    explicit CDataLogger(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;
    void StopTimers() override;

    void SetLoggerPeriod(int index);
    int GetLoggerDurationSeconds(int unitIndex);
    void ApplyLoggerSettings();
    // Takes the axes' pressure and temperature titles as those of the samples now on show.
    void keepShownTitles();
    void StartDataLogging();
    void StopDataLogging();
    void OnDataLoggerTimer();
    // One sample, at `x` seconds into the run, of the status and the
    // pressures the device answered for it.
    void AppendLoggerSample(
        double x, const DeviceData::StatusWords& status, const DeviceData::PressureWords& pressures);
    void RefreshLoggerChannels();
    void SelectAllLoggerChannels();
    void UnselectAllLoggerChannels();
    void SaveLoggerResults();
    void LoadLoggerResults();
    void PrintLoggerReport();

    const IPlotPtr& plot() const { return m_pPlot; }
    ISpinEditBoxPtr durationField() const;
    int loggerPeriod() const { return m_LoggerPeriod; }
    int sampleLimit() const { return m_LoggerSampleLimit; }
    int sampleCount() const { return m_LoggerSampleCount; }
    int durationSeconds() const { return m_LoggerDurationSeconds; }
    // Whether the page shows a run loaded from a file.
    bool fileLoaded() const { return m_Result.fromFile(); }
    const QString& unitText() const { return m_LoggerUnitText; }
    bool logging() const { return timerArmed(SampleTimerId); }

    // The settings a run was taken with, as the report prints them: the
    // interval in seconds, the duration and its unit's text.
    struct RunSettings {
        QString interval;
        QString duration;
        QString unitText;
    };

private:
    RunSettings appliedSettings() const;
    // The run a Start takes now: the settings as the fields show them (the
    // interval and unit as their indexes, the whole duration) and the
    // connected device's option flags, unit codes and model.
    CDataLoggerReport recordOfFields() const;
    // What a Save or Print describes: the run on show, or with none the
    // fields and the device as they are.
    CDataLoggerReport recordToReport() const;
    bool checked(int box) const;
    void setChecked(int box, bool check);
    int comboIndex(int combo) const;
    void setComboIndex(int combo, int index);
    void showChannel(const IPlotChannelPtr& channel, bool show);
    void showAxis(int yAxis, bool show);
    const IPlotChannelPtr& channel(int box) const;
    void setIdle(bool idle);
    void updateSelectButtons();
    bool everyBoxTicked() const;
    // A box the run greyed for want of its unit or full scale.
    bool greyedByTheRun(int box) const;
    double pressureSpan() const;
    // Whether any channel holds a sample of the run or file shown.
    bool holdsSamples() const;
    // Whether Select All ticks the Port 2 box.
    bool port2Selectable() const;
    void placeSmallerModelBoxes();
    void connectHandlers();

    IPlotPtr m_pPlot;
    IReportPtr m_pReport;
    IPrinterPtr m_pPrinter;
    std::array<IPlotChannelPtr, 8> m_pChannels; // in the order of Channels
    int m_LoggerPeriod = 0;
    int m_LoggerSampleLimit = 0;
    int m_LoggerSampleCount = 0;
    // Samples of the run on show that were not read, and whether a run is going.
    int m_SamplesLost = 0;
    bool m_RunGoing = false;
    // What the lost samples label says of the samples not read: how many,
    // and that the plot shows them as gaps. The label is 179 px wide and a
    // run of 60 days at 3 s may lose seven figures of samples: there is no
    // room to say as well whether the run is logging, stopped or completed,
    // which its buttons and its plot show.
    static QString lostSamplesText(int lost);
    // Whether the run logs channel `k` (of Channels): the ports only with a
    // full scale, the ports and the temperature only in known units.
    bool logsChannel(size_t k) const;
    // A sample not read: a point with no value at `x` on every channel the run logs.
    void appendLostSample(double x);
    // Arms the next sample `ms` from now.
    void armSampleTick(qint64 ms);
    // Says beside the interval how far apart the samples on show are, in
    // seconds, where the interval was not kept; none clears it.
    void showSpacing(std::optional<double> spacing);
    // The run's beats: the first sample's due time on the timer service's
    // clock, from which every sample's time is counted and every later beat
    // falls a whole number of periods on, and the beat of the next sample.
    qint64 m_FirstBeatMs = 0;
    int64_t m_SampleBeat = 0;
    // The gaps between the run's samples so far, and the time of its last sample.
    DataLoggerRules::SampleGaps m_Gaps;
    double m_LastSampleX = 0.0;
    int m_LoggerDurationSeconds = 0;
    // Whether the device gave its pressure full scale on this showing: the
    // port pressures of a run are logged only then.
    bool m_FullScaleRead = false;
    // The device's units as it answered on this showing (or at Start): the
    // pressures and temperatures are in them. Without an answer the axes
    // name no unit and a run logs neither, rather than take the units an
    // earlier read left.
    struct LoggerUnits {
        uint8_t pressure = 0;
        QString pressureLabel;
        uint8_t temperature = 0;
    };
    std::optional<LoggerUnits> m_Units;
    void readUnits();
    void readFullScale();
    // The units and the full scale, each a group of its own: shown as none,
    // each is read again on the strip's timer until the device answers.
    void declareDeviceGroups();
    // A unit or full scale the device gave after the page was shown: the
    // axes are drawn anew, or a run going takes it up from then on.
    void unitsOrFullScaleAnswered();
    // At a run's Start: the boxes of what it cannot log unticked and greyed,
    // and the note under the plot says why.
    void showWhatIsNotLogged();
    QString notLoggedText() const;
    // The boxes unticked at Start for want of a word, ticked again when the
    // run takes it up.
    std::vector<int> m_UntickedAtStart;
    // What a run going has taken up since its Start, and when.
    QString m_TakenUpText;
    // What the run going still wants of the device: its units, its full scale.
    bool m_UnitWanted = false;
    bool m_ScaleWanted = false;
    double m_SpoolCommandValue = 0.0;
    double m_SpoolPositionValue = 0.0;
    QString m_LoggerUnitText;
    // The run on show: from a Start on the connected device or from a file,
    // the model it was recorded on and a file's tag. Whether a file is shown
    // is its source alone, which Save, Print and the port boxes all read.
    ShownResult m_Result;
    // The pressure and temperature titles of the samples on show: a run's,
    // from its device's units at Start, or a file's, from the units it was
    // recorded in. They outlast later changes of the device's units, which
    // do not change what the samples are in.
    QString m_ShownPressureTitle;
    QString m_ShownTemperatureTitle;
    // The run on show as its file keeps it: the settings it was taken with,
    // the device's option flags and unit codes it was recorded with, its
    // model, its date and, for a file, its tag; from its Start or its file.
    // Save and Print read it: the fields may be changed since for the next
    // run, and the device set to other units, neither of which describes
    // the samples drawn.
    CDataLoggerReport m_ShownRecord;
    // The actuator flags of the last run started here, as the device gave
    // them at its Start: the ports it logs, and what its file and report
    // keep. None before the first run.
    std::optional<ResultActuator> m_RunActuator;
};
