// The data logger reads the device's units as it is shown: its pressure and
// temperature axes name them, and a run logs its pressures and temperatures
// in them. A read the device did not answer names no unit, and a run that
// gets none at its Start either logs no pressures or temperatures rather
// than take them in units an earlier read left.
#include "DataLoggerPageTest.h"

#include "SimTestHooks.h"

#include <string>

TEST_F(DataLoggerPageTest, UnitsNotAnsweredNameNoUnitAndARunLogsNothingInThem)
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
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& way : ways) {
            for (const bool answeredAtStart : { true, false }) {
                SCOPED_TRACE(std::string(path) + ", " + way.name
                    + (answeredAtStart ? ", answered at Start" : ", not at Start either"));
                start({ QStringLiteral("/d") + QString::fromLatin1(path) });
                clock().advance(2000);
                // The device in kPa and Fahrenheit, as read before the showing.
                writeUnits(33, 12);
                app().dispatch().DispatchRead(220);
                const int lost = answeredAtStart ? 1 : 2;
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
                clock().advance(1000);
                EXPECT_EQ(yAxis("Pressure").GetTitle(), QStringLiteral("Pressure"));
                EXPECT_EQ(yAxis("Temperature").GetTitle(), QStringLiteral("Temperature"));

                const qsizetype logged = logTexts().count(line);
                choose("3", 1, "Minute(s)");
                click(CDataLogger::StartButton);
                nextSample();
                nextSample();
                EXPECT_EQ(logTexts().count(line) - logged, answeredAtStart ? 0 : 1);
                EXPECT_EQ(ys("Position").size(), 2u);
                EXPECT_EQ(ys("Port1").size(), answeredAtStart ? 2u : 0u);
                EXPECT_EQ(ys("Temperature").size(), answeredAtStart ? 2u : 0u);
                EXPECT_EQ(yAxis("Pressure").GetTitle(),
                    answeredAtStart ? QStringLiteral("Pressure [kPa]") : QStringLiteral("Pressure"));
                EXPECT_EQ(yAxis("Temperature").GetTitle().startsWith(QStringLiteral("Temperature [")), answeredAtStart);
                click(CDataLogger::StopButton);
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}
