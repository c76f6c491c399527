/*
 * Sets up partial stroke test plots the way the partial stroke record lays them out, and builds
 * .pst files through that record's own save. SetUp fixes the test clock and configures m_plot, and
 * only then lets m_record add its channels to it, so fillSignals and pointsOf can find channels by
 * name. pstFile works on a plot and record of its own for each call. It fills them from a
 * FileSpec, answers the save dialog ahead of time with a temporary path and returns that path,
 * leaving m_plot and m_record as they were.
 */
#pragma once

#include "SwTest.h"

#include "core/PlotChannelHelpers.h"
#include "core/PlotConfiguration.h"
#include "core/ResultFile.h"
#include "partial_stroke/CPSTCompareReport.h"
#include "partial_stroke/CPSTReport.h"

#include <QFile>

// Partial stroke test plots laid out as the partial stroke page lays them
// out, and .pst files saved by the partial stroke record itself.
class PstPlotFixture : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // The test clock starts here; report names in the derived tests take their time stamp from
        // this start.
        clock().setLocalStart(QDateTime(QDate(2026, 1, 2), QTime(8, 3, 0)));
        // The plot is configured before the record adds its channels to it, the same order pstFile
        // follows for its own plot.
        ConfigurePSTPlotControl(IPlotPtr(&m_plot));
        m_record.SetupPSTPlotChannels(IPlotPtr(&m_plot));
    }

    IPlotPtr plot() { return IPlotPtr(&m_plot); }

    static void fillSignals(Plot& plot, int points, double slope = 1.0)
    {
        // Each named signal gets points at x = 0, 40, 80, ... with y = 30 + k × slope; e.g. points
        // 3 and slope 1 give (0, 30), (40, 31) and (80, 32). Each name must already be a channel
        // of the plot.
        for (const char* name : { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" })
            for (int k = 0; k < points; ++k)
                plot.ChannelByName(QString::fromLatin1(name))->AddXY(k * 40.0, 30.0 + k * slope);
    }

    // Settings pstFile copies into the record before saving; a test overrides only the fields it
    // needs.
    struct FileSpec {
        const char* tag = "PV-101";
        const char* start = "85";
        const char* stop = "70";
        const char* timeToTarget = "0.29";
        const char* duration = "7";
        const char* breakAway = "2";
        const char* pressure = "32";
        const char* target = "655.35";
        // Only 1 gives the result text Pass; any other code saves Fail.
        uint8_t result = 0;
        uint8_t unit = 6;
        uint8_t singleActing = 0;
        uint8_t sensors = 1;
        int points = 30;
        double slope = 1.0;
    };

    // A .pst file as the partial stroke record saves it.
    QString pstFile(const QString& name, const FileSpec& spec)
    {
        // A separate plot and record per file, set up in the same order as in SetUp.
        Plot source;
        CPSTReport record;
        ConfigurePSTPlotControl(IPlotPtr(&source));
        record.SetupPSTPlotChannels(IPlotPtr(&source));
        fillSignals(source, spec.points, spec.slope);
        record.m_strTag = AutoString(spec.tag);
        record.m_strStartPosition = AutoString(spec.start);
        record.m_strStopPosition = AutoString(spec.stop);
        record.m_strTimeToTarget = AutoString(spec.timeToTarget);
        record.m_strTestDuration = AutoString(spec.duration);
        record.m_strBreakAwayTime = AutoString(spec.breakAway);
        record.m_strBreakAwayPressure = AutoString(spec.pressure);
        record.m_strTimeToTargetResult = AutoString(spec.target);
        record.m_nResult = spec.result;
        // The text the page shows beside the code: a record without one has no result.
        record.m_strResult = AutoString(spec.result == 1 ? "Pass" : "Fail");
        record.m_nPressureUnit = spec.unit;
        record.m_bSingleActing = spec.singleActing;
        record.m_bPressureSensor = spec.sensors;
        // The save dialog is answered in advance, matched by its title, so SavePST writes to this
        // temporary path without asking.
        const QString path = tempPath(name);
        prompts().answerFile(path, QStringLiteral("Save Partial Stroke Test Results As"));
        record.SavePST(IPlotPtr(&source));
        return path;
    }

    static std::vector<double> pointsOf(const Plot& plot, const char* channel)
    {
        // The y values in point order; the named channel must exist, as its pointer is used
        // directly.
        std::vector<double> ys;
        const IPlotChannelPtr c = plot.ChannelByName(QString::fromLatin1(channel));
        for (int k = 0; k < c->Count(); ++k)
            ys.push_back(c->GetY(k));
        return ys;
    }

    Plot m_plot;
    CPSTReport m_record;
};
