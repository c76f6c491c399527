#pragma once

#include "DiagnosticTestPage.h"
#include "TestPageHandBack.h"

#include "controls/Plot.h"

// The page "Step Test" (dialog 266): the positioner runs a step signature
// test from a start to a stop position and holds it there; the page watches
// the device's test status byte, reads the recorded signature block by block
// into its plot, shows it against time or as port pressure against position,
// and saves, loads and prints the result. In a multi-test run of the
// diagnostics hub it starts by itself with the hub's settings and hands back
// to the hub when it ends.
class CStepTest : public DiagnosticTestPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 266;
    static constexpr int TestWatchTimerId = 4015;
    static constexpr int ReadOutTimerId = 4016;
    static constexpr int ElapsedTimerId = 4017;
    static constexpr int FirstWatchMs = 4015;
    static constexpr int PollMs = 3000;
    static constexpr int ElapsedMs = 1000;
    static constexpr int CompareCode = 421;
    // What the user is told of the run's ends a stop carried back unanswered.
    static const QString EndsNotAnsweredWhat;
    static const QString EndsNotAnsweredShown;

    // Control ids of the page.
    enum : int {
        SettingsGroup = 1023,
        StartEdit = 892,
        StopEdit = 893,
        HoldEdit = 894,
        StartMark = 1093,
        StopMark = 1095,
        HoldMark = 1094,
        GraphGroup = 1010,
        PositionBox = 449,
        CommandBox = 629,
        Port1Box = 409,
        Port2Box = 412,
        RelayCommandBox = 632,
        RelayPositionBox = 633,
        StepViewButton = 1024,
        PressureViewButton = 435,
        MonitorsGroup = 1017,
        StatusEdit = 1018,
        // Under the buttons: what a run does not plot for want of a word the device did not give.
        NotPlottedText = 1450,
        ElapsedEdit = 395,
        ProgressBar = 495,
        PlotHost = 1046,
        ReportHost = 1056,
        PrinterHost = 1057,
        LoadButton = 432,
        SaveButton = 433,
        StartButton = 474,
        StopButton = 501,
        CompareButton = 475,
        PrintButton = 1051,
        PlotId = 7000,
        ReportId = 7001,
        PrinterId = 7002,
    };

    static const PageTemplate Template;
    static const ToolTipTable ToolTips;

    explicit CStepTest(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;
    void StopTimers() override;

    void CheckStartPosition();
    void CheckStopPosition();
    void CheckHoldTime();
    void OnStartTest();
    void OnStopTest();
    void OnSaveResults();
    void OnLoadResults();
    void OnPrintReport();
    void OnCheckBox(int boxId);

    // The plot side.
    void PreparePlot();
    void SeedStartPoint(float start);
    void ReadSignatureBlock();
    void SetPlotScales();
    void ShowStepView(bool port2Absent);
    void ShowPressureView(bool port2Absent);
    void HideAllTraces();
    void FillStepRecord();
    void ShowRecordSettings();
    // The settings of the result shown, back in the edits.
    void ShowResultSettings();

    const IPlotPtr& plot() const { return m_pPlot; }
    bool pressureView() const { return m_PressureView; }
    int sampleCount() const { return m_SampleCount; }

private:
    static const SettingField StartField;
    static const SettingField StopField;
    static const SettingField HoldField;

    void connectHandlers();
    void registerWithMultiTest();
    void setUpPlot(const IPlotPtr& plot);
    void onTestWatch();
    void onReadOut();
    void completeTest();
    void stopTest(UserStop how);
    void tellEndsNotAnswered(bool stopped);
    bool endTestOnDevice() override;
    void testLeftRunningEndedOnItsOwn() override { tellEndsNotAnswered(true); }
    QString stopWrite() const override { return QStringLiteral("Write_Misc_cmd of byte 0x92"); }
    QStringList stopWrites() const override
    {
        return { QStringLiteral("Write_Misc_cmd of word 0x8e"), QStringLiteral("Write_Misc_cmd of word 0x8f"),
            stopWrite() };
    }
    void showSettings(float start, float stop, float hold);
    // The groups the page reads as it is shown, declared to the kit, which
    // reads one again on the strip's timer while it shows none.
    void declareDeviceGroups();
    // The pressure axis's title and span as the result shown has them (with
    // no run shown, the device's unit and full scale).
    void showPressureAxis();
    // The device's test settings in the edits as a showing puts them, the
    // run shown's or the hub's held ones over them, and the plot scaled to
    // them; nothing while a multi-test run or a loaded file is shown.
    void showTestSettings();
    bool settingsAllowStart() const override;
    // The time and position axes and the sample interval for a run's start,
    // stop and hold time.
    void scalePlot(float start, float stop, float hold);
    // Port 2 absent for the views: the device's flag, or the loaded file's.
    bool port2Absent() const;
    // The view's flag, title, buttons and boxes, every trace hidden.
    void enterView(bool pressureView, const QString& title, bool port2AbsentFlag);
    void addPoint(const char* channel, double x, double y) override;
    IPlotPtr resultPlot() const override { return m_pPlot; }
    void showTrace(const char* name, bool shown) override;
    // One sample on the channels against time and against position.
    void plotSample(double t, const SignalSample& sample);

    IPlotPtr m_pPlot;
    bool m_PressureView = false;
    bool m_StartValid = false;
    bool m_StopValid = false;
    bool m_HoldValid = false;
    int m_SampleCount = 0;
    double m_TotalTime = 0.0;
    double m_SampleInterval = 0.0;
    float m_StartAtStart = 0.0f;
    float m_StopAtStart = 0.0f;
    // A start or stop position the last stop carried back went unanswered.
    // The first of the run's ends the device did not take at the stop, as
    // the log names it; empty when both were taken.
    QString m_EndsNotTaken;
    // The device did not answer the settings read on this showing and the
    // edits show none of its settings.
    bool m_SettingsNotRead = false;
};
