// The data logger reads the device's units as it is shown: its pressure and
// temperature axes name them, and a run logs its pressures and temperatures
// in them. A read the device did not answer names no unit, and a run that
// gets none at its Start logs no pressures or temperatures rather than take
// them in units an earlier read left: it says so under the plot and unticks
// and greys their boxes. The units are asked again on the strip's timer;
// answered during the run, the run takes them up from then on and says so.
#include "DataLoggerPageTest.h"

#include "SimTestHooks.h"

#include <QWidget>

#include <string>

TEST_F(DataLoggerPageTest, UnitsNotAnsweredNameNoUnitAndARunLogsNothingInThemUntilTheDeviceGivesThem)
{
    enum class Way { Lost, NoData, OtherCommand };
    const struct {
        const char* name;
        Way way;
    } ways[] = {
        { "lost", Way::Lost },
        { "a reply of no data", Way::NoData },
        { "a reply for another command", Way::OtherCommand },
    };
    const QString line = QStringLiteral("CDataLogger StartDataLogging: units not read, no pressures or temperatures logged");
    const QString notLogged = QStringLiteral(
        "Pressures are not logged: the device did not give their unit. Nor are temperatures.");
    const QString takenUp
        = QStringLiteral("Pressures and temperatures are logged from 18 s on: the device gave their unit then.");
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : ways) {
            for (const bool answeredAtStart : { true, false }) {
                SCOPED_TRACE(std::string(path) + ", " + way.name
                    + (answeredAtStart ? ", answered at Start" : ", not at Start, nor at the strip's first read"));
                start({ QStringLiteral("/d") + QString::fromLatin1(path) });
                clock().advance(2000);
                // The device in kPa and Fahrenheit, as read before the showing.
                writeUnits(33, 12);
                app().dispatch().DispatchRead(220);
                // The showing's read, Start's and the strip's first.
                const int lost = answeredAtStart ? 1 : 3;
                SimFaults& faults = SimTestHooks::faults(device(path));
                switch (way.way) {
                case Way::Lost:
                    faults.inject(SimFault::NoResponse, lost, 220);
                    break;
                case Way::NoData:
                    faults.inject(SimFault::ShortReply, lost, 220, 4);
                    break;
                case Way::OtherCommand:
                    faults.inject(SimFault::WrongEcho, lost, 220);
                    break;
                }
                select(DataLoggerCode);
                clock().advance(500);
                EXPECT_EQ(yAxis("Pressure").GetTitle(), QStringLiteral("Pressure"));
                EXPECT_EQ(yAxis("Temperature").GetTitle(), QStringLiteral("Temperature"));

                const qsizetype logged = logTexts().count(line);
                choose("3", 1, "Minute(s)");
                click(CDataLogger::StartButton);
                EXPECT_EQ(logTexts().count(line) - logged, answeredAtStart ? 0 : 1);
                EXPECT_EQ(logger().windowText(CDataLogger::NotLoggedText), answeredAtStart ? QString() : notLogged);
                // Select All ticks what the run logs, never a box it greyed:
                // with every other box ticked it is not offered at all.
                EXPECT_FALSE(button(CDataLogger::SelectAllButton).isEnabled());
                click(CDataLogger::UnselectAllButton);
                click(CDataLogger::SelectAllButton);
                for (int box : { int(CDataLogger::Port1Box), int(CDataLogger::TemperatureBox) }) {
                    EXPECT_EQ(button(box).isChecked(), answeredAtStart) << box;
                    EXPECT_EQ(button(box).isEnabled(), answeredAtStart) << box;
                }
                EXPECT_TRUE(button(CDataLogger::PositionBox).isChecked());
                EXPECT_FALSE(button(CDataLogger::SelectAllButton).isEnabled());
                EXPECT_EQ(yAxis("Pressure").GetTitle(),
                    answeredAtStart ? QStringLiteral("Pressure [kPa]") : QStringLiteral("Pressure"));
                nextSample();
                nextSample();
                EXPECT_EQ(ys("Position").size(), 2u);
                EXPECT_EQ(ys("Port1").size(), answeredAtStart ? 2u : 0u);
                EXPECT_EQ(ys("Temperature").size(), answeredAtStart ? 2u : 0u);
                // The strip's read at 20.5 s from the showing (17.5 s into the
                // run) is answered: the samples from there on log both.
                while (xs("Position").back() < 21.0)
                    nextSample();
                EXPECT_EQ(ys("Port1").size(), answeredAtStart ? 8u : 2u);
                EXPECT_EQ(ys("Temperature").size(), answeredAtStart ? 8u : 2u);
                EXPECT_EQ(logger().windowText(CDataLogger::NotLoggedText), answeredAtStart ? QString() : takenUp);
                for (int box : { int(CDataLogger::Port1Box), int(CDataLogger::TemperatureBox) }) {
                    EXPECT_TRUE(button(box).isChecked()) << box;
                    EXPECT_TRUE(button(box).isEnabled()) << box;
                }
                EXPECT_EQ(yAxis("Pressure").GetTitle(), QStringLiteral("Pressure [kPa]"));
                EXPECT_TRUE(yAxis("Temperature").GetTitle().startsWith(QStringLiteral("Temperature [")));
                click(CDataLogger::StopButton);
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}

// A run started without the pressure unit, the pressure full scale or both
// takes up what the device gives later, and its line under the plot names
// every word the pressures waited for that came then: the unit and the full
// scale answered on the same strip read are named together, not the full
// scale alone after a line of the temperatures.
TEST_F(DataLoggerPageTest, WhatARunTakesUpLaterNamesEveryWordThatCameThen)
{
    const struct {
        const char* name;
        bool unitLost;
        bool fullScaleLost;
        const char* notLogged; // at Start
        const char* takenUp; // once the strip's read is answered
    } rows[] = {
        { "the unit", true, false,
            "Pressures are not logged: the device did not give their unit. Nor are temperatures.",
            "Pressures and temperatures are logged from 18 s on: the device gave their unit then." },
        { "the full scale", false, true,
            "Pressures are not logged: the device did not give their full scale.",
            "Pressures are logged from 18 s on: the device gave their full scale then." },
        { "the unit and the full scale", true, true,
            "Pressures are not logged: the device did not give their unit. Nor are temperatures.",
            "Pressures and temperatures are logged from 18 s on: the device gave their unit and full scale then." },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(path) + ", " + row.name);
            start({ QStringLiteral("/d") + QString::fromLatin1(path) });
            clock().advance(2000);
            device(path).setMiscLong(0x69, 4500);
            // Lost on the showing, at Start and on the strip's first read.
            SimFaults& faults = SimTestHooks::faults(device(path));
            if (row.unitLost)
                faults.inject(SimFault::NoResponse, 3, 220);
            if (row.fullScaleLost)
                faults.injectOnMiscLong(SimFault::NoResponse, 3, 0x69);
            select(DataLoggerCode);
            clock().advance(500);
            choose("3", 1, "Minute(s)");
            click(CDataLogger::StartButton);
            EXPECT_EQ(logger().windowText(CDataLogger::NotLoggedText), QString::fromLatin1(row.notLogged));
            EXPECT_FALSE(button(CDataLogger::Port1Box).isChecked());
            EXPECT_EQ(button(CDataLogger::TemperatureBox).isChecked(), !row.unitLost);
            // The strip's read at 20.5 s from the showing is answered.
            nextSample();
            while (xs("Position").back() < 21.0)
                nextSample();
            EXPECT_EQ(logger().windowText(CDataLogger::NotLoggedText), QString::fromLatin1(row.takenUp));
            EXPECT_TRUE(logTexts().contains(QStringLiteral("CDataLogger: ") + QString::fromLatin1(row.takenUp)));
            EXPECT_TRUE(button(CDataLogger::Port1Box).isChecked());
            EXPECT_TRUE(button(CDataLogger::TemperatureBox).isChecked());
            // The pressures taken up are drawn against the device's full
            // scale, as in a run that had it from its Start.
            EXPECT_EQ(yAxis("Pressure").GetSpan(), 45.0);
            nextSample();
            EXPECT_EQ(yAxis("Pressure").GetSpan(), 45.0);
            click(CDataLogger::StopButton);
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}
