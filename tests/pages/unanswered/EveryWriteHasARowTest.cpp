// Every place in the pages and the application that sends a write to the
// device has its rows in the unanswered-write table: a write added later
// without them fails here, and so does a row kept for a write that is gone.
// The sites are found in the sources as they stand (a page's write through
// the kit, a Misc variable's write, a raw frame), so the list below cannot
// drift from the code without this test saying so.
#include "UnansweredWritePages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// The writes of one kind in one source file, and the table's cases that
// send them unanswered. `sites` is how many calls there are.
struct WriteSites {
    const char* file;
    const char* write;
    int sites;
    // The table's cases by name, or "test:<name>" for a table of its own in
    // this program whose rows go the same four ways.
    std::vector<const char*> cases;
};

// Calls that send nothing of the page's own: the kit's one door every
// page's write goes through, and raw frames that read.
struct NotAWrite {
    const char* file;
    const char* call;
    const char* why;
};

const NotAWrite NotWrites[] = {
    { "app/pagekit/KitPage.cpp", "DispatchWrite", "the kit's write, through which every page's write above goes" },
    { "app/frame/CIdentificationArea.cpp", "TransactFrame", "a Read_Misc of the poll address" },
};

const std::vector<WriteSites>& writeSites()
{
    static const std::vector<WriteSites> sites = {
        // Health pages and the Dashboard.
        { "pages/health/CAdvDashboard.cpp", "WriteStatus", 2, { "command source switch", "digital command" } },
        { "pages/health/CAlarmConfig.cpp", "WriteStatusMask", 1, { "alarm configuration Apply" } },
        { "pages/health/CAlarmStatus.cpp", "WriteErrorHist", 1, { "alarm history reset" } },
        { "pages/health/CActuatorHealth.cpp", "WriteLeakValues", 1, { "actuator health leak limits Apply" } },
        { "pages/health/CActuatorHealth.cpp", "WriteSupplyPressure", 1, { "actuator health supply limits Apply" } },
        { "pages/health/CActuatorHealth.cpp", "WriteActRatioInfo", 1, { "actuator health ratio limits Apply" } },
        { "pages/health/CControlHealth.cpp", "WritePositionAlert", 1, { "position alerts Apply" } },
        { "pages/health/CPositionerHealth.cpp", "WriteStickValues", 1, { "positioner health response limits Apply" } },
        { "pages/health/CPositionerHealth.cpp", "WriteSpoolInfo", 2,
            { "positioner health counter limits Apply", "cycle counter reset" } },
        { "pages/health/CValveHealth.cpp", "WriteFrictionSettings", 1, { "valve health friction limits Apply" } },
        // The counter group goes out for an Apply, and for either reset.
        { "pages/health/CValveHealth.cpp", "WriteValveTravelCycleCounts", 2,
            { "valve health counter settings Apply", "valve health cycle counter reset" } },
        { "pages/health/CValveHealthToleranceSettings.cpp", "WriteFrictionSettings", 1,
            { "friction tolerance Apply" } },
        // Diagnostics pages.
        { "pages/diagnostics/DiagnosticTestPage.cpp", "SendSigStart", 2,
            { "step start", "ramp start", "partial stroke start", "ramp stop", "partial stroke stop" } },
        { "pages/diagnostics/CRampTestRun.cpp", "SendSigStart", 1, { "ramp reverse start" } },
        { "pages/diagnostics/CStepTest.cpp", "WriteMiscByte", 1, { "step stop" } },
        { "pages/diagnostics/CStepTest.cpp", "WriteMiscWord", 1, { "step stop's start position" } },
        { "pages/diagnostics/CPartialStrokeTest.cpp", "WriteMiscByte28", 1, { "continuous stroke bit" } },
        { "pages/diagnostics/CHDRLTest.cpp", "WriteStatus", 2,
            { "test:AFirstSetpointNeverAnsweredStartsNoRunAndGivesTheDeviceBack",
                "test:ASetpointNeverAnsweredMidRunEndsItWithoutAResult",
                "test:AReturnNeverAnsweredIsReadBackAndTheUserToldWhatTheDeviceHolds" } },
        { "pages/diagnostics/CTrends.cpp", "WriteTrendState1", 3,
            { "trend reset before a retrieval", "trend retrieval's end", "trend read mode's end sent again" } },
        { "pages/diagnostics/CTrends.cpp", "WriteTrendState2", 1, { "trend read mode request" } },
        { "pages/diagnostics/CTrends.cpp", "TransactFrame", 1, { "trend clear" } },
        // Calibration pages.
        { "pages/calibration/CalibrationRunPage.cpp", "WriteCalibration", 4,
            { "actuator calibration start", "stroke calibration start", "actuator calibration abort",
                "stroke calibration abort", "abort of a calibration the device runs",
                "actuator calibration abort sent again", "stroke calibration abort sent again" } },
        { "pages/calibration/CCalib_Actuator.cpp", "WriteMiscLong69", 3,
            { "actuator calibration start", "actuator calibration supply put back" } },
        { "pages/calibration/CCalib_Actuator.cpp", "WriteMiscLong63", 3,
            { "actuator calibration start", "actuator calibration supply put back" } },
        { "pages/calibration/CCalibrationActuatorIntro.cpp", "WriteActuator", 1, { "actuator intro Apply" } },
        { "pages/calibration/CCustCharacterization_Info.cpp", "WriteConfig", 1, { "characterization setting Apply" } },
        { "pages/calibration/AnalogInputWizardPage.cpp", "WriteCalLoop", 2,
            { "loop calibration abort on leaving", "loop calibration start", "loop calibration step 2 Accept",
                "loop calibration step back" } },
        // The full scale goes out before the unit, and back after a unit not taken.
        { "pages/calibration/CCalibrationActuatorIntro.cpp", "WriteMiscLong69", 2,
            { "pressure unit's full scale", "pressure unit" } },
        { "pages/calibration/CCalibrationActuatorIntro.cpp", "WriteUnits", 1, { "pressure unit" } },
        { "pages/calibration/CCalibrationZeroSupply.cpp", "WriteMiscWord", 1, { "zero supply capture" } },
        { "pages/calibration/CCustCharacterization.cpp", "WriteCharact", 1, { "custom curve's first half" } },
        { "pages/calibration/CCustCharacterization.cpp", "WriteCharact2", 1, { "custom curve's second half" } },
        { "pages/calibration/CCustCharacterization.cpp", "WriteMiscWord", 1, { "custom curve's stroke length" } },
    };
    return sites;
}

// What a line calls that writes: a command through the kit, a Misc
// variable, a frame sent as it is, the dispatcher itself.
const QRegularExpression WriteCall(QStringLiteral(
    R"(\bwrite(?:ClearOrReset)?\(HartCommand::(\w+)\)|\.(WriteMisc\w*)\(|\b(TransactFrame|DispatchWrite)\()"));

// The write calls of every source file of the pages and the application
// (the device link below them is the means, not a caller), by file and
// write, as counts.
std::map<std::pair<std::string, std::string>, int> callsInTheSources()
{
    const QDir top(QStringLiteral(SW_TEST_SOURCE_DIR "/../../.."));
    std::map<std::pair<std::string, std::string>, int> found;
    for (const char* folder : { "pages", "app" }) {
        QDirIterator files(top.filePath(QString::fromLatin1(folder)), { QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = top.relativeFilePath(path);
            if (relative.startsWith(QStringLiteral("app/link/")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
                // Neither a comment nor a log text calls anything.
                line.replace(QRegularExpression(QStringLiteral(R"("(\\.|[^"\\])*")")), QStringLiteral("\"\""));
                const qsizetype comment = line.indexOf(QStringLiteral("//"));
                if (comment >= 0)
                    line.truncate(comment);
                auto calls = WriteCall.globalMatch(line);
                while (calls.hasNext()) {
                    const QRegularExpressionMatch call = calls.next();
                    QString write;
                    for (int group = 1; group <= 3 && write.isEmpty(); ++group)
                        write = call.captured(group);
                    found[{ relative.toStdString(), write.toStdString() }] += 1;
                }
            }
        }
    }
    return found;
}

// The table's cases, each with the ways it has rows for (on either model).
std::map<std::string, std::set<std::string>> tableCases()
{
    std::map<std::string, std::set<std::string>> cases;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(s);
        if (std::string(suite.name()).find("UnansweredWriteTable") == std::string::npos)
            continue;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            std::string row = suite.GetTestInfo(t)->name();
            row = row.substr(row.find('/') + 1);
            row = row.substr(row.find('_') + 1); // past the model
            for (const UnansweredWritePages::Way& way : UnansweredWritePages::Ways) {
                const std::string suffix = std::string("_") + way.name;
                if (row.size() > suffix.size() && row.compare(row.size() - suffix.size(), suffix.size(), suffix) == 0)
                    cases[row.substr(0, row.size() - suffix.size())].insert(way.name);
            }
        }
    }
    return cases;
}

// The ways a test of its own (a table by way) is tried.
std::set<std::string> waysOfTest(const std::string& test)
{
    std::set<std::string> ways;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string row = suite.GetTestInfo(t)->name();
            if (row.rfind(test + "/", 0) != 0)
                continue;
            for (const UnansweredWritePages::Way& way : UnansweredWritePages::Ways) {
                if (row.find(way.name) != std::string::npos)
                    ways.insert(way.name);
            }
        }
    }
    return ways;
}

} // namespace

TEST(EveryWriteHasARow, EachWriteCallInThePagesAndTheApplicationHasItsRowsInTheUnansweredWriteTable)
{
    std::map<std::pair<std::string, std::string>, int> calls = callsInTheSources();
    ASSERT_FALSE(calls.empty()) << "no source found under " SW_TEST_SOURCE_DIR "/../../..";
    for (const NotAWrite& call : NotWrites) {
        const auto found = calls.find({ call.file, call.call });
        EXPECT_NE(found, calls.end()) << call.file << ": no " << call.call << " any more (" << call.why << ")";
        if (found != calls.end())
            calls.erase(found);
    }
    const std::map<std::string, std::set<std::string>> table = tableCases();
    for (const WriteSites& listed : writeSites()) {
        const auto found = calls.find({ listed.file, listed.write });
        const int inSource = found == calls.end() ? 0 : found->second;
        EXPECT_EQ(inSource, listed.sites)
            << listed.file << " " << listed.write << ": the calls in the source and the list differ";
        if (found != calls.end())
            calls.erase(found);
        EXPECT_FALSE(listed.cases.empty()) << listed.file << " " << listed.write << ": no rows named";
        for (const char* name : listed.cases) {
            const std::string wanted(name);
            if (wanted.rfind("test:", 0) == 0) {
                const std::set<std::string> ways = waysOfTest(wanted.substr(5));
                EXPECT_EQ(ways.size(), std::size(UnansweredWritePages::Ways))
                    << listed.file << " " << listed.write << ": \"" << wanted << "\" is not tried every way";
                continue;
            }
            const auto rows = table.find(UnansweredWritePages::nameOf(name));
            ASSERT_NE(rows, table.end()) << listed.file << " " << listed.write << ": no rows for \"" << name << "\"";
            EXPECT_EQ(rows->second.size(), std::size(UnansweredWritePages::Ways))
                << "\"" << name << "\" is not tried every way a write goes unanswered";
        }
    }
    // What is left is a write no row tries.
    for (const auto& [where, count] : calls)
        ADD_FAILURE() << where.first << ": " << count << " call(s) of " << where.second
                      << " with no row in the unanswered-write table";
}
