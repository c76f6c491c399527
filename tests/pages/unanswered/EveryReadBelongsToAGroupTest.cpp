// Every read a page sends belongs to a group of device words declared to the
// page kit, which reads it as the page is shown and again on the group's
// timer while it shows none, so that a word the device did not answer comes
// back by itself. A read outside every group is a run's own read-out, or an
// exception listed below with its reason; a read added later outside a
// group, and off the list, fails here, and so does a listed read that is
// gone or has moved into a group.
//
// The sites are found in the sources as they stand: a read is in a group
// when it is written inside a group's declaration, or in a function that
// one calls, directly or through others (a member of the page's own class
// first, else one of that name in a base page).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// Reads every .cpp under pages as plain text, line by line. It records each read call with its
// file, the function it sits in and whether it lies inside an addDeviceGroup(...) declaration.
// From the functions those declarations call, it follows calls by name through the function
// bodies, so a read in any function reached counts as read in a group. The first test partitions
// the read sites into in-group and outside, then requires the outside reads to match
// readsOutsideGroups() count for count per file, function and read. Anything unlisted that is left
// over fails. The second test checks that a few named reads now sit in a group.
enum class Outside {
    // A run's own read: at its start, its polls while it goes, its read-out
    // after its end, and what it reads to put the device back.
    Run,
    // Read at the user's own action (an Apply's read-back, a Print's or a
    // Save's head, a reset, a Retrieve), where the action tells what was not
    // answered.
    Action,
    // A live value read anew on every tick of the page's timer: shown as
    // none, it is read again on the next tick and comes back by itself.
    Live,
    // Anything else, its reason given.
    Other,
};

// The reads of one function of a page outside every group, as the sources
// name them (a command, a Misc variable's accessor, readTag or readRunTag),
// once per call.
struct ReadsOutside {
    // The path relative to the repository top, as readTheSources builds it, for example
    // "pages/diagnostics/CTrends.cpp".
    const char* file;
    // Written as Function::text() gives it: "Class::name", or the bare name of a free function.
    const char* function;
    // A multiset: order does not matter, but each name must appear as many times as the function
    // calls it outside a group; prepareRun's two ReadMiscLong mean two calls.
    std::vector<const char*> reads;
    Outside kind;
    // Checked to be non-empty by the first test.
    const char* why;
};

const std::vector<ReadsOutside>& readsOutsideGroups()
{
    // A function-local static, built on the first call and shared by later calls and both tests.
    static const std::vector<ReadsOutside> listed = {
        // Calibration pages: their runs, and the wizard's steps.
        { "pages/calibration/AnalogInputWizardPage.cpp", "AnalogInputWizardPage::abortLoopCalibration",
            { "ReadStatus" }, Outside::Run, "the loop calibration's abort reads what the loop holds" },
        { "pages/calibration/CCalib_Actuator.cpp", "CCalib_Actuator::showDeviceSupply",
            { "ReadMiscLong69", "ReadMiscLong63", "ReadUnits", "ReadMiscWord61", "ReadMiscWord66",
                "ReadMiscByte28Bit5" },
            Outside::Run,
            "the calibration's supply, unit and ports offered for its Start, which reads the unit and supply "
            "again and starts nothing without them" },
        { "pages/calibration/CCalib_Actuator.cpp", "CCalib_Actuator::FillActuatorCalibResults",
            { "ReadActuator", "ReadFrictionSettings", "ReadMiscWord11", "ReadMiscWord50", "ReadMiscWord51",
                "ReadMiscWord5F", "ReadMiscWord60", "ReadMiscWord61", "ReadMiscWord64", "ReadMiscWord65",
                "ReadMiscWord66" },
            Outside::Run, "the calibration's results, read after its end" },
        { "pages/calibration/CCalib_Actuator.cpp", "CCalib_Actuator::OnPrintReport", { "ReadMiscLong" },
            Outside::Action, "the Print's supply" },
        { "pages/calibration/CCalib_Actuator.cpp", "CCalib_Actuator::UpdateMonitor", { "ReadErrorHist" },
            Outside::Live, "the calibration flags on the monitor's timer" },
        { "pages/calibration/CCalib_Actuator.cpp", "CCalib_Actuator::prepareRun", { "ReadMiscLong", "ReadMiscLong" },
            Outside::Run, "the supply and its full scale read as the run starts" },
        { "pages/calibration/CCalib_Actuator.cpp", "CCalib_Actuator::runEnded", { "ReadMiscLong", "ReadMiscLong" },
            Outside::Run, "both supply words read back after the run when their put-back went unanswered" },
        { "pages/calibration/CCalib_Actuator.cpp", "CCalib_Actuator::showPorts",
            { "ReadMiscWord5F", "ReadMiscWord61", "ReadMiscWord62", "ReadMiscWord64", "ReadMiscWord66",
                "ReadMiscWord67" },
            Outside::Live, "the port pressures and counts on the monitor's timer" },
        { "pages/calibration/CCalibrationActuatorIntro.cpp", "CCalibrationActuatorIntro::ApplyActuator",
            { "ReadActuator" }, Outside::Action, "the Apply's read-back" },
        { "pages/calibration/CCalibrationActuatorIntro.cpp", "CCalibrationActuatorIntro::ApplyPressureUnit",
            { "ReadUnits", "ReadMiscLong69", "ReadMiscLong63" }, Outside::Action,
            "the unit's Apply reads what it writes from" },
        { "pages/calibration/CCalibrationActuatorIntro.cpp", "CCalibrationActuatorIntro::holdsFullScaleWord",
            { "ReadMiscLong69" }, Outside::Action, "the unit's Apply checks the full scale it wrote" },
        { "pages/calibration/CCalibrationAnalogInSteps.cpp", "CCalibrationAnalogIn1::ActivatePage", { "ReadStatus" },
            Outside::Run, "the loop calibration's first step: the command it starts from" },
        { "pages/calibration/CCalibrationAnalogInSteps.cpp", "CCalibrationAnalogIn5::ActivatePage",
            { "ReadCalLoop", "ReadStatus" }, Outside::Run,
            "the loop calibration's last step: the initials offered and the command it ends at" },
        { "pages/calibration/CCalibrationAnalogInSteps.cpp", "CCalibrationAnalogIn5::OnPrintReport",
            { "ReadMiscWord55", "ReadMiscWord56", "ReadMiscWord57", "ReadMiscWord55", "ReadMiscWord56" },
            Outside::Action, "the Print's loop figures" },
        { "pages/calibration/CCalibrationStroke.cpp", "CCalibrationStroke::ActivatePage", { "ReadStatus" },
            Outside::Live, "the position, read again on the run's timer" },
        { "pages/calibration/CCalibrationStroke.cpp", "CCalibrationStroke::FillStrokeCalibResults",
            { "ReadMiscWord50", "ReadMiscWord51", "ReadMiscWord11", "ReadMiscWord50", "ReadMiscWord51" },
            Outside::Run, "the calibration's results, read after its end" },
        { "pages/calibration/CCalibrationStroke.cpp", "CCalibrationStroke::PollCalibrationFlags",
            { "ReadStatus", "ReadErrorHist" }, Outside::Run, "the run's polls" },
        { "pages/calibration/CCalibrationZeroSupply.cpp", "CCalibrationZeroSupply::ActivatePage",
            { "ReadMiscWord66", "ReadMiscWord64", "ReadMiscWord65" }, Outside::Run,
            "kept for the capture, never shown; the capture reads them again without them" },
        { "pages/calibration/CCalibrationZeroSupply.cpp", "CCalibrationZeroSupply::captureNotAnswered",
            { "ReadMiscWord64", "ReadMiscWord65", "ReadMiscWord66" }, Outside::Action,
            "the capture's read-back" },
        { "pages/calibration/CCalibrationZeroSupply.cpp", "CCalibrationZeroSupply::readCount", { "ReadMiscWord67" },
            Outside::Live, "the sensor's count on the page's timer" },
        { "pages/calibration/CCustCharacterization.cpp", "CCustCharacterization::showDeviceSettings",
            { "ReadConfig", "ReadValveTravelCycleCount", "ReadUnits", "ReadStatus" }, Outside::Other,
            "the setting, stroke, unit and position the curve's editing starts from, read as the page is shown "
            "and by Retrieve" },
        { "pages/calibration/CCustCharacterization.cpp", "CCustCharacterization::OnSave", { "ReadTagDescriptorDate" },
            Outside::Action, "the Save's tag" },
        { "pages/calibration/CCustCharacterization.cpp", "CCustCharacterization::SetUpLinearizationSteps",
            { "ReadActuator" }, Outside::Other, "the curve's steps, set up as the page is first shown" },
        { "pages/calibration/CCustCharacterization.cpp", "CCustCharacterization::readCustomCurve",
            { "ReadCharact", "ReadCharact2" }, Outside::Other,
            "the device's curve, read as the page is shown and by Retrieve; an edited curve must not be drawn "
            "over" },
        { "pages/calibration/CCustCharacterization_Info.cpp", "CCustCharacterization_Info::OnApply", { "ReadConfig" },
            Outside::Action, "the Apply's read-back" },
        { "pages/calibration/CalibrationRunPage.cpp", "CalibrationRunPage::StopTimers", { "ReadStatus" },
            Outside::Run, "a run left by leaving the page" },
        // Diagnostics pages: their runs.
        { "pages/diagnostics/CDataLogger.cpp", "CDataLogger::OnDataLoggerTimer",
            { "ReadStatus", "ReadPressure", "ReadMiscWord12", "ReadMiscWord34" }, Outside::Run,
            "a sample; one not read is a gap the page counts" },
        { "pages/diagnostics/CDataLogger.cpp", "CDataLogger::StartDataLogging", { "readRunTag", "ReadMiscLong69" },
            Outside::Run, "the run's tag and full scale at its start" },
        { "pages/diagnostics/CHDRLTest.cpp", "CHDRLTest::OnStart", { "readRunTag", "ReadStatus" }, Outside::Run,
            "the run's tag and first reading" },
        { "pages/diagnostics/CHDRLTest.cpp", "CHDRLTest::TakeStepReading", { "ReadStatus" }, Outside::Run,
            "a step's reading" },
        { "pages/diagnostics/CHDRLTest.cpp", "CHDRLTest::restoreDevice", { "ReadStatus" }, Outside::Run,
            "the run's end puts the device back" },
        { "pages/diagnostics/CPartialStrokeTest.cpp", "CPartialStrokeTest::OnContinuousYes", { "ReadMiscByte28" },
            Outside::Action, "the continuous stroke answer's read-back" },
        { "pages/diagnostics/CPartialStrokeTest.cpp", "CPartialStrokeTest::ReadPstResults", { "ReadPstInfo" },
            Outside::Run, "the run's read-out" },
        { "pages/diagnostics/CPartialStrokeTest.cpp", "CPartialStrokeTest::StartPartialStrokeTest",
            { "readRunTag" }, Outside::Run, "the run's tag" },
        { "pages/diagnostics/CRampTestAnalysis.cpp", "CRampTest::RunRampAnalysis", { "ReadMiscByte" }, Outside::Run,
            "the run's read-out" },
        { "pages/diagnostics/CRampTestRun.cpp", "CRampTest::StartRampTest", { "readRunTag" }, Outside::Run,
            "the run's tag" },
        { "pages/diagnostics/CRampTestRun.cpp", "CRampTest::restoreRampSettings", { "ReadSigSettings" },
            Outside::Run, "the run's end puts the settings back" },
        { "pages/diagnostics/CStepTest.cpp", "CStepTest::OnStartTest", { "readRunTag" }, Outside::Run,
            "the run's tag" },
        { "pages/diagnostics/CTrends.cpp", "CTrends::OnRetrieve", { "readRunTag", "ReadMiscLong69" }, Outside::Run,
            "the retrieval's tag and full scale" },
        { "pages/diagnostics/CTrends.cpp", "CTrends::ReadTrendRow", { "ReadTrendTable" }, Outside::Run,
            "the retrieval's rows" },
        { "pages/diagnostics/CTrends.cpp", "CTrends::StartTrendRead", { "ReadTrendState" }, Outside::Run,
            "the retrieval's handshake" },
        { "pages/diagnostics/CTrends.cpp", "CTrends::endReadMode", { "ReadTrendState" }, Outside::Run,
            "the retrieval's end puts the device out of its read mode, again on the page's timer until it "
            "answers" },
        { "pages/diagnostics/DiagnosticTestPage.cpp", "DiagnosticTestPage::readSignatureBlock", { "ReadSigData" },
            Outside::Run, "the run's read-out" },
        { "pages/diagnostics/DiagnosticTestPage.cpp", "DiagnosticTestPage::readStartReadings",
            { "ReadPressure", "ReadMiscWord12", "ReadMiscWord34" }, Outside::Run, "the run's readings at its start" },
        { "pages/diagnostics/DiagnosticTestPage.cpp", "DiagnosticTestPage::readTestStatus", { "ReadMiscByte92" },
            Outside::Run, "the run's polls" },
        { "pages/diagnostics/RunActuator.cpp", "readForRun", { "ReadMiscByte28Bit5", "ReadMiscByte82Bit0" },
            Outside::Run, "the actuator a run starts with" },
        // Health pages: live values, and what an action reads.
        { "pages/health/CActuatorHealth.cpp", "CActuatorHealth::RepaintTroubleLeds", { "ReadErrorHist" },
            Outside::Live, "the trouble lamps" },
        { "pages/health/CActuatorHealth.cpp", "CActuatorHealth::readLiveValue",
            { "ReadLeakValues", "ReadSupplyPressure", "ReadActRatioInfo" }, Outside::Live, "the gauges' values" },
        { "pages/health/CAdvDashboard.cpp", "CAdvDashboard::OnModeSwitchChanged", { "ReadStatus" }, Outside::Action,
            "the switch's read-back" },
        { "pages/health/CAdvDashboard.cpp", "CAdvDashboard::ReadStatus", { "ReadStatus" }, Outside::Live,
            "the dashboard's live values" },
        { "pages/health/CAlarmAnnunciator.cpp", "CAlarmAnnunciator::FillAnnunciatorReport",
            { "ReadUnits", "ReadStatus", "ReadStickValues", "ReadSpoolInfo", "ReadLeakValues", "ReadSupplyPressure",
                "ReadActRatioInfo", "ReadFrictionSettings", "ReadValveTravelCycleCount", "ReadPositionAlert",
                "ReadLimitsChar", "ReadMiscLong69" },
            Outside::Action, "the Print's figures, each printed as not read where unanswered" },
        { "pages/health/CAlarmAnnunciator.cpp", "CAlarmAnnunciator::PaintStateByte", { "ReadMiscByte" },
            Outside::Live, "the alarm states" },
        { "pages/health/CAlarmAnnunciator.cpp", "CAlarmAnnunciator::RefreshDeviceStates", { "ReadMiscByte" },
            Outside::Live, "the alarm states" },
        { "pages/health/CAlarmStatus.cpp", "CAlarmStatus::OnSaveToDisk", { "ReadTagDescriptorDate" },
            Outside::Action, "the Save's tag" },
        { "pages/health/CAlarmStatus.cpp", "CAlarmStatus::RefreshErrorHistory", { "ReadErrorHist" }, Outside::Live,
            "the alarm history" },
        { "pages/health/CControlHealth.cpp", "CControlHealth::ReadActualDeviation", { "ReadStatus" },
            Outside::Live, "the deviation" },
        { "pages/health/CHealthMain.cpp", "CHealthMain::RefreshWorstCaseGauges", { "ReadWorstCase" },
            Outside::Live, "the worst case gauges" },
        { "pages/health/CPositionerHealth.cpp", "CPositionerHealth::ReadBinaryIndicators", { "ReadErrorHist" },
            Outside::Live, "the indicator lamps" },
        { "pages/health/CPositionerHealth.cpp", "CPositionerHealth::ReadCurrentValues",
            { "ReadStickValues", "ReadSpoolInfo" }, Outside::Live, "the gauges' values" },
        { "pages/health/CPositionerHealth.cpp", "CPositionerHealth::resetCounter", { "ReadSpoolInfo", "ReadSpoolInfo" },
            Outside::Action, "the reset's limits and read-back" },
        { "pages/health/CValveHealth.cpp", "CValveHealth::readCounts", { "ReadValveTravelCycleCount" },
            Outside::Live, "the counts" },
        { "pages/health/CValveHealth.cpp", "CValveHealth::readFrictionValue", { "ReadFrictionSettings" },
            Outside::Live, "the friction" },
        { "pages/health/CValveHealth.cpp", "CValveHealth::resetCounter", { "ReadValveTravelCycleCount" },
            Outside::Action, "the reset's read-back" },
        { "pages/health/CValveHealth.cpp", "CValveHealth::writeCounterGroup", { "ReadValveTravelCycleCount" },
            Outside::Action, "the Apply reads the words it does not edit" },
        { "pages/health/CValveHealthToleranceSettings.cpp", "CValveHealthToleranceSettings::RefreshFrictionValue",
            { "ReadFrictionSettings" }, Outside::Live, "the friction" },
    };
    return listed;
}

// What a line calls that reads: a command through the kit, a group of words
// by command, a Misc variable, the tag.
const QRegularExpression ReadCall(QStringLiteral(
    R"(\bread\(HartCommand::(\w+)\)|\breadWords\(HartCommand::(\w+)|\.(ReadMisc\w*)\(|\b(readTag|readRunTag)\()"));
// The head of a function's definition at the start of a line: `Class::name(`
// or a free function's `name(`, with no `;` after it.
const QRegularExpression Definition(
    QStringLiteral(R"(^(?!namespace|using|struct|class|enum|static const|constexpr|return|template|typedef|const ))"
                   R"((?:[\w:<>,\s\*&]*?[\s\*&])?(?:(\w+)::)?(~?\w+)\([^;]*$)"));
// Matches a plain call `name(`, or a member pointer `&Class::member` as passed to a connect.
// Keywords such as if or for also match, but resolve finds no body for them, so they reach
// nothing.
const QRegularExpression Called(QStringLiteral(R"(\b(\w+)\(|&\w+::(\w+))"));

struct Function {
    QString cls;
    QString name;
    // Orders by class, then name, so Function can key the maps and sets below; a free function has
    // an empty class.
    bool operator<(const Function& o) const { return std::tie(cls, name) < std::tie(o.cls, o.name); }
    // A read before any definition in its file gets the default Function, whose text is the empty
    // string.
    std::string text() const { return (cls.isEmpty() ? name : cls + QStringLiteral("::") + name).toStdString(); }
};

struct Site {
    std::string file;
    Function function;
    std::string read;
    // Set when the line lies within an addDeviceGroup( ... ) call, counting parentheses across
    // lines.
    bool inDeclaration = false;
};

struct Sources {
    // Each definition's lines, from its head up to the next head. The same Class::name defined in
    // two files shares one entry.
    std::map<Function, QStringList> bodies;
    // Every function of a given name, whatever its class; resolve falls back on it.
    std::map<QString, std::set<Function>> byName;
    std::vector<Site> sites;
    // The functions a group's declaration calls, with the class it is declared in.
    std::vector<std::pair<QString, QString>> declarationCalls;
    // How many addDeviceGroup( openings were seen, so the test can tell a wrong source path from
    // an empty result.
    int declarations = 0;
};

// Prefers the caller's own class. Otherwise it returns every function of that name in any class;
// an unknown name gives an empty set. For example, a call to refresh in class A, with no
// A::refresh but B::refresh and C::refresh defined, reaches both.
std::set<Function> resolve(const Sources& sources, const QString& cls, const QString& name)
{
    const Function own { cls, name };
    if (sources.bodies.count(own))
        return { own };
    const auto any = sources.byName.find(name);
    return any == sources.byName.end() ? std::set<Function> {} : any->second;
}

Sources readTheSources()
{
    Sources sources;
    // SW_TEST_SOURCE_DIR is joined with three levels up to give the top; paths relative to it must
    // match the list's "pages/..." names.
    const QDir top(QStringLiteral(SW_TEST_SOURCE_DIR "/../../.."));
    QDirIterator files(
        top.filePath(QStringLiteral("pages")), { QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const std::string relative = top.relativeFilePath(path).toStdString();
        QFile file(path);
        // A file that cannot be opened is skipped silently; the non-empty check on the sites
        // catches a tree that yields nothing.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Carries over from line to line: each line belongs to the last definition head seen in
        // this file, until the next one.
        std::optional<Function> current;
        int declarationDepth = 0; // inside addDeviceGroup( ... ) while > 0
        QString declaration;
        for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Neither a comment nor a text calls anything.
            line.replace(QRegularExpression(QStringLiteral(R"("(\\.|[^"\\])*")")), QStringLiteral("\"\""));
            const qsizetype comment = line.indexOf(QStringLiteral("//"));
            if (comment >= 0)
                line.truncate(comment);
            // Only a line starting with a letter in its first column can open a definition, so
            // indented calls and statements inside bodies never start a new function.
            if (!line.isEmpty() && line.at(0).isLetter()) {
                const QRegularExpressionMatch head = Definition.match(line);
                if (head.hasMatch()) {
                    current = Function { head.captured(1), head.captured(2) };
                    // Creates the entry even before any line is added, and fills byName alongside.
                    // Each function resolve returns therefore has a body, and the bodies.at() call
                    // in reachedFromGroups cannot throw.
                    sources.bodies[*current];
                    sources.byName[current->name].insert(*current);
                }
            }
            if (current)
                sources.bodies[*current].append(line);
            // The group declarations, and where they end.
            qsizetype from = 0;
            // A new declaration is looked for only outside one; its parentheses are counted from
            // the start of addDeviceGroup, so those earlier on the line are ignored.
            if (declarationDepth == 0) {
                from = line.indexOf(QStringLiteral("addDeviceGroup("));
                if (from >= 0) {
                    ++sources.declarations;
                    declaration.clear();
                }
            }
            const bool declaring = declarationDepth > 0 || from >= 0;
            if (declaring) {
                // The first `(` is addDeviceGroup's own and makes the depth 1. The scan stops at
                // the `)` that brings it back to 0. For example, "addDeviceGroup({ ... }, [this] {
                // readFoo(); });" goes 1, 2, 1, 0.
                for (qsizetype k = std::max<qsizetype>(from, 0); k < line.size(); ++k) {
                    if (line.at(k) == QLatin1Char('('))
                        ++declarationDepth;
                    else if (line.at(k) == QLatin1Char(')') && --declarationDepth == 0)
                        break;
                }
                declaration += line + QLatin1Char('\n');
                // The whole declaration is scanned for calls only once it has closed, and each
                // call is recorded with the class of the function the declaration sits in.
                if (declarationDepth == 0) {
                    auto calls = Called.globalMatch(declaration);
                    while (calls.hasNext()) {
                        const QRegularExpressionMatch call = calls.next();
                        const QString name = call.captured(1).isEmpty() ? call.captured(2) : call.captured(1);
                        sources.declarationCalls.emplace_back(current ? current->cls : QString(), name);
                    }
                }
            }
            auto reads = ReadCall.globalMatch(line);
            while (reads.hasNext()) {
                const QRegularExpressionMatch read = reads.next();
                QString what;
                for (int group = 1; group <= 4 && what.isEmpty(); ++group)
                    what = read.captured(group);
                // `declaring` was set before this line's parentheses were counted, so the line
                // where a declaration closes still marks its reads as in the group.
                sources.sites.push_back({ relative, current.value_or(Function {}), what.toStdString(), declaring });
            }
        }
    }
    return sources;
}

// Every function a group's declaration reaches.
std::set<Function> reachedFromGroups(const Sources& sources)
{
    std::set<Function> reached;
    std::vector<Function> work;
    auto reach = [&](const QString& cls, const QString& name) {
        for (const Function& f : resolve(sources, cls, name)) {
            if (reached.insert(f).second)
                work.push_back(f);
        }
    };
    for (const auto& [cls, name] : sources.declarationCalls)
        reach(cls, name);
    while (!work.empty()) {
        const Function f = work.back();
        work.pop_back();
        for (const QString& line : sources.bodies.at(f)) {
            auto calls = Called.globalMatch(line);
            while (calls.hasNext()) {
                const QRegularExpressionMatch call = calls.next();
                // Names found in a body resolve against that body's own class first, then fall
                // back on any class.
                reach(f.cls, call.captured(1).isEmpty() ? call.captured(2) : call.captured(1));
            }
        }
    }
    return reached;
}

} // namespace

TEST(EveryReadBelongsToAGroup, EachReadCallInThePagesIsInADeclaredGroupARunOrAListedException)
{
    const Sources sources = readTheSources();
    // An empty result here points to a wrong source path, not to clean pages, so the test stops
    // rather than passing on nothing.
    ASSERT_FALSE(sources.sites.empty()) << "no read found under " SW_TEST_SOURCE_DIR "/../../../pages";
    ASSERT_GT(sources.declarations, 0) << "no group declared to the page kit";
    const std::set<Function> reached = reachedFromGroups(sources);

    // The reads outside every group, by file, function and read, as counts.
    std::map<std::tuple<std::string, std::string, std::string>, int> outside;
    std::map<std::tuple<std::string, std::string, std::string>, int> inGroups;
    for (const Site& site : sources.sites) {
        const auto key = std::make_tuple(site.file, site.function.text(), site.read);
        // A site counts as in a group when it lies in a declaration, or when its whole function is
        // reached from one; any other site is outside.
        if (site.inDeclaration || reached.count(site.function))
            ++inGroups[key];
        else
            ++outside[key];
    }
    for (const ReadsOutside& listed : readsOutsideGroups()) {
        EXPECT_FALSE(std::string(listed.why).empty()) << listed.file << " " << listed.function << ": no reason";
        // The listed names are counted first, because one entry may list the same read more than
        // once.
        std::map<std::string, int> wanted;
        for (const char* read : listed.reads)
            ++wanted[read];
        for (const auto& [read, count] : wanted) {
            const auto key = std::make_tuple(std::string(listed.file), std::string(listed.function), read);
            const auto found = outside.find(key);
            const int inSource = found == outside.end() ? 0 : found->second;
            // Fails on any difference. A listed read that is gone gives 0 against its count. A
            // read called once more than listed fails too. If the key now occurs among the
            // in-group reads, the message says to take it off the list.
            EXPECT_EQ(inSource, count) << listed.file << " " << listed.function << " " << read
                                       << ": the reads outside every group in the source and the list differ"
                                       << (inGroups.count(key) ? " (it is read in a group now: take it off the list)"
                                                               : "");
            // A matched key is erased, so whatever is left in outside after the loop is a read no
            // entry accounts for.
            if (found != outside.end())
                outside.erase(found);
        }
    }
    // What is left is a read the page sends outside every group, and no run
    // or listed reason accounts for.
    for (const auto& [where, count] : outside)
        ADD_FAILURE() << std::get<0>(where) << " " << std::get<1>(where) << ": " << count << " read(s) of "
                      << std::get<2>(where)
                      << " outside every group declared to the page kit, with no run or listed reason";
}

// The groups the pages that lost words for good now declare: their reads
// are in a group, not on the list.
struct GroupRead {
    const char* file;
    const char* read;
};

class ReadInADeclaredGroup : public ::testing::TestWithParam<GroupRead>
{
};

TEST_P(ReadInADeclaredGroup, IsReadFromTheGroupsDeclaration)
{
    const Sources sources = readTheSources();
    const std::set<Function> reached = reachedFromGroups(sources);
    // Counts matching reads anywhere in the file that lie in a declaration or in a reached
    // function. One is enough, whatever else the file reads outside.
    int inGroup = 0;
    for (const Site& site : sources.sites) {
        if (site.file == GetParam().file && site.read == GetParam().read
            && (site.inDeclaration || reached.count(site.function)))
            ++inGroup;
    }
    EXPECT_GT(inGroup, 0) << GetParam().file << " reads " << GetParam().read << " in no group";
}

INSTANTIATE_TEST_SUITE_P(ComeBackByThemselves, ReadInADeclaredGroup,
    ::testing::Values(GroupRead { "pages/diagnostics/CDataLogger.cpp", "ReadUnits" },
        GroupRead { "pages/diagnostics/CDataLogger.cpp", "ReadMiscLong69" },
        GroupRead { "pages/health/CPositionerHealth.cpp", "ReadStatus" },
        GroupRead { "pages/health/CPositionerHealth.cpp", "ReadUnits" }),
    [](const ::testing::TestParamInfo<GroupRead>& info) {
        // For example, "pages/health/CPositionerHealth.cpp" with ReadStatus becomes
        // CPositionerHealth_ReadStatus. The name is cut after the last '/' and before the first
        // '.', since a test name may not contain either.
        std::string name = info.param.file;
        name = name.substr(name.rfind('/') + 1);
        name = name.substr(0, name.find('.')) + "_" + info.param.read;
        return name;
    });
