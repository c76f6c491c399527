#include "AlarmPageTest.h"

#include "health/CPositionerHealth.h"
#include "health/CValveHealth.h"

#include "alarms/AlarmAnnunciatorIndex.h"

#include <QAbstractButton>
#include <QRegularExpression>

namespace
{
namespace Index = AlarmAnnunciatorIndex;
using V = CValveHealth;
using P = CPositionerHealth;
constexpr int ValveHealthCode = 31;
constexpr int PositionerHealthCode = 32;
} // namespace

// The valve stroked until its travel, and its pilot relay's, pass limits the
// user typed in whole percent: the alerts come on only then, and every page
// shows the counts in percent.
class TravelLimitAlertsTest : public AlarmPageTest
{
protected:
    CValveHealth& valveHealth() { return page<CValveHealth>(); }
    CPositionerHealth& positionerHealth() { return page<CPositionerHealth>(); }

    void typeLimits(const char* valveTravelFull, const char* pilotTravelFull)
    {
        select(ValveHealthCode);
        valveHealth().setWindowText(V::TravelFullWarningEdit, QString::fromLatin1(valveTravelFull));
        valveHealth().OnFullWarningKillFocus(V::Travel);
        valveHealth().OnApply();
        select(PositionerHealthCode);
        positionerHealth().setWindowText(P::TravelFullWarningEdit, QString::fromLatin1(pilotTravelFull));
        positionerHealth().OnKillFocusFullWarning(P::TravelFullWarningEdit);
        positionerHealth().OnApply();
    }
    // Strokes the valve through `percents`, settling at each.
    void stroke(std::initializer_list<double> percents)
    {
        for (double percent : percents) {
            device().setAnalogCommand(percent);
            clock().advance(10000);
        }
    }
    // The annunciator shown, refreshed, and its report printed: the report's
    // line that starts with `name`, its blanks squeezed.
    QStringList printedLines(std::initializer_list<const char*> names)
    {
        select(AnnunciatorCode);
        const QString pdf = tempPath(QStringLiteral("travel_limits.pdf"));
        expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
        annunciator().controlAs<QAbstractButton>(CAlarmAnnunciator::PrintButton)->click();
        const QString printed = pdfText(pdf);
        QStringList lines;
        for (const char* name : names) {
            QString found = QStringLiteral("<no line ") + QString::fromLatin1(name) + QLatin1Char('>');
            for (QString line : printed.split(QLatin1Char('\n'))) {
                line = line.simplified();
                if (line.startsWith(QString::fromLatin1(name) + QLatin1Char(' ')))
                    found = line;
            }
            lines << found;
        }
        return lines;
    }
    uint8_t flag(int index) { return annunciatorRecord().m_bFlags[index]; }
};

TEST_F(TravelLimitAlertsTest, TravelPastAWholePercentLimitRaisesItsAlertOnlyThenAndShowsInPercent)
{
    startOn(K90Path);
    typeLimits("100", "150");
    EXPECT_EQ(valveHealth().windowText(V::TravelInitialWarningEdit), QStringLiteral("90"));
    EXPECT_EQ(positionerHealth().windowText(P::TravelInitialWarningEdit), QStringLiteral("135"));

    // Up and back down: the valve travels 93.39 %, its pilot relay 97 %,
    // under both limits, and no alert comes on.
    stroke({ 96, 50 });
    EXPECT_FALSE(device().statusActive(23));
    EXPECT_FALSE(device().statusActive(51));
    select(ValveHealthCode);
    valveHealth().OnRetrieve();
    EXPECT_EQ(valveHealth().windowText(V::TravelEdit), QStringLiteral("93.39"));
    select(PositionerHealthCode);
    positionerHealth().OnRetrieve();
    EXPECT_EQ(positionerHealth().windowText(P::TravelEdit), QStringLiteral("97"));
    EXPECT_EQ(printedLines({ "Valve Travel", "Pilot Travel Limit" }),
        QStringList({ QStringLiteral("Valve Travel 93.39 100"), QStringLiteral("Pilot Travel Limit 97 150") }));
    EXPECT_EQ(flag(Index::ValveTravelAct), 0);
    EXPECT_EQ(flag(Index::PilotTravelLimitAct), 0);

    // Down, up and back: 279.02 % and 248 %, past both.
    stroke({ 4, 96, 50 });
    EXPECT_TRUE(device().statusActive(23));
    EXPECT_TRUE(device().statusActive(51));
    select(ValveHealthCode);
    valveHealth().OnRetrieve();
    EXPECT_EQ(valveHealth().windowText(V::TravelEdit), QStringLiteral("279.02"));
    select(PositionerHealthCode);
    positionerHealth().OnRetrieve();
    EXPECT_EQ(positionerHealth().windowText(P::TravelEdit), QStringLiteral("248"));
    EXPECT_EQ(printedLines({ "Valve Travel", "Pilot Travel Limit" }),
        QStringList({ QStringLiteral("Valve Travel X 279.02 100"), QStringLiteral("Pilot Travel Limit X 248 150") }));
    EXPECT_EQ(flag(Index::ValveTravelAct), 1);
    EXPECT_EQ(flag(Index::PilotTravelLimitAct), 1);
}
