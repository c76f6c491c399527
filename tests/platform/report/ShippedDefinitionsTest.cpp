// Every report definition the program ships must hold every key its report
// sets; a gap would only show at print time as "Report Definition file could
// not be found/matched.".
#include "ReportTestSupport.h"

#include "report/ReportLayout.h"

#include <QDir>
#include <QFileInfo>

using namespace ReportTestSupport;

namespace
{

// Splits on single spaces and drops empty pieces, so the blocks below, each ending in a space, can
// be joined to the next literal without producing empty keys.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Header keys shared by most single-test and calibration reports.
const char* const HeaderBlock = "DeviceLine ActInfoLine BodInfoLine ";
// File keys of the comparison reports; RampTestCmpRept lists its file keys inline instead,
// including File2TagLbl, File2DateLbl and File2NameLbl, which this block lacks.
const char* const FileKeys = "FIleSettingsLbl File1TagLbl File1DateLbl File1NameLbl File1Lbl File2Lbl Tag1Value "
                             "Tag2Value TestDate1Value TestDate2Value FileName1Value FileName2Value ";
// Label and flag keys in pairs, shared by the two stroke calibration reports.
const char* const CalFlagPairs = "StrkCal0PosOutLbl StrkCal0PosOutChk StrkCal100PosOutLbl StrkCal100PosOutChk "
                                 "StrkCalFdbkSmallLbl StrkCalFdbkSmall StrkCalILOTOLbl StrkCalILOTO StrkCalNoMoTOLbl "
                                 "StrkCalNoMoTO StrkCalNoSetTimeOutLbl StrkCalNoSetTimeOut ";
// Ramp settings keys, shared by RampTestRept and AllTestReport.
const char* const RampSettings = "TestSettingsLbl StartPosLbl StartPosn StopPosLbl StopPosn HoldTimeLbl HoldTime "
                                 "TestDurLbl TestDuration BiDirLbl BiDirValue SpringSetLbl SpRateLbl SpRateValue "
                                 "SpRateUnit SpInitLbl SpInitValue SpInitUnit SpFinLbl SpFinValue SpFinUnit StLenLbl "
                                 "StLenValue StLenUnit ActSizeLbl ActSizeValue ActSizeUnit ";

// The annunciator rows: a stem with Lbl, Act and Msk, plus Value, Set and
// Unit where the row has them; a warning twin puts W after the column word.
QStringList stems(const QStringList& rows, const QString& suffix = QString())
{
    QStringList keys;
    for (const QString& row : rows) {
        // A row is a stem followed by optional "+"-separated flags: V adds Value, S adds Set and U
        // adds Unit, and any other flag is ignored. split returns at least one piece, so parts[0]
        // exists even for a row without flags.
        const QStringList parts = row.split(QLatin1Char('+'));
        const QString& stem = parts[0];
        QStringList columns { QStringLiteral("Lbl"), QStringLiteral("Act"), QStringLiteral("Msk") };
        if (parts.contains(QStringLiteral("V")))
            columns << QStringLiteral("Value");
        if (parts.contains(QStringLiteral("S")))
            columns << QStringLiteral("Set");
        if (parts.contains(QStringLiteral("U")))
            columns << QStringLiteral("Unit");
        // Columns come out in the fixed order Lbl, Act, Msk, Value, Set, Unit, whatever the flag
        // order. For example, "FrictionLow+V+S" with suffix "W" gives FrictionLowLblW,
        // FrictionLowActW, FrictionLowMskW, FrictionLowValueW and FrictionLowSetW.
        for (const QString& column : columns)
            keys << stem + column + suffix;
    }
    return keys;
}

QStringList alarmAnnunciatorKeys(bool largerModel)
{
    // These are the fixed heading and column keys; the row groups appended below only add to the
    // list, and their order matters only in failure messages.
    QStringList keys = words("TitleLbl DeviceLine ActInfoLine BodInfoLine AlarmsLbl ActiveLbl ActiveLbl1 MaskLbl "
                             "MaskLbl1 ValueLbl ValueLbl1 SettingsLbl SettingsLbl1 DevAlertLbl DevWarnLbl DevModeLbl "
                             "DevStateLbl DevInfoLbl MPCLowSetLbl MPCLowSetPointSet MPCHighSetpointLbl "
                             "MPCHighSetpointSet LocalInterfaceLbl PressControlLbl PotRotationLbl PressBoardLbl "
                             "AOBoardLbl SquawkModeLbl");
    keys << stems(words("NoMotionTimeOut NonSettleTimeOut ILOTimeOut FdbkRangeSmall 0PosOutOfRange 100PosOORange "
                        "SupplyPressureLow+V+S+U NVRAMChecksum WatchDogTimeOut ShuntVoltageRef HallSensorUpperPos "
                        "HallSensorLowerPos PiezoVoltage PilotRelayResponse+V+S FrictionLow+V+S FrictionHigh+V+S "
                        "PositionDeviation+V+S"));
    keys << stems(words("ValveCycles+V+S ValveTravel+V+S PilotCyclesLimit+V+S PilotTravelLimit+V+S "
                        "PositionUpperLimit+V+S PositionLowerLimit+V+S SoftStopUpperLimit+S SoftStopLowerLimit+S "
                        "ErrorHistoryReset"));
    keys << stems(words("Port1RangeSmall Port2RangeSmall SupplyPressureHigh+V+S+U Port1OutOfRange Port2OutOfRange "
                        "BoardTempLow+V+S+U BoardTempHigh+V+S+U ElectronicFailSafe ActuationRatio+V+S"));
    // The same four rows again with the W suffix, for their warning twins.
    keys << stems(
        words("SupplyPressureLow+V+S+U FrictionLow+V+S FrictionHigh+V+S PilotRelayResponse+V+S"), QStringLiteral("W"));
    keys << stems(words("Initializing SettingILO StrokeCalibration PressureCalibration SignatureinProgress MPCActive "
                        "FactoryResetState JogCommandState JogCalSet100 AnalogOutputCal DigitalCommSource "
                        "CommandCalibration AORangeTooSmall 0SignalOORange 100SignalOORange CommRangeSmall"));
    // Only the definition checked with largerModel true, AlarmReport-K90.xml, must hold the two
    // pneumatic rows.
    if (largerModel)
        keys << stems(words("PneumaticFailSafe PneumaticLeak+V+S+U"));
    return keys;
}

QStringList alarmStatusKeys()
{
    // The status report adds eight numbered code and description pairs after its headings,
    // IECode1Lbl and IEDesc1 through IECode8Lbl and IEDesc8.
    QStringList keys = words("TitleLbl DeviceLine ActInfoLine BodInfoLine AlarmHistLbl IECLbl IECDescLbl ErrLogLbl");
    for (int k = 1; k <= 8; ++k)
        keys << QStringLiteral("IECode%1Lbl").arg(k) << QStringLiteral("IEDesc%1").arg(k);
    return keys;
}

// One definition file to check: the single key expected in Page Header and the keys expected in
// Detail.
struct Shipped {
    QString file;
    QString pageKey;
    QStringList detailKeys;
};

std::vector<Shipped> shippedDefinitions()
{
    // Each entry names two files, k90 and k40, that must hold the same page key and detail keys.
    struct Pair {
        const char* k90;
        const char* k40;
        const char* pageKey;
        QStringList keys;
    };
    // Most entries join literals and the shared blocks in a QByteArray and then split them with
    // words; RampTestCmpRept and AlarmStatReport give their keys directly.
    const std::vector<Pair> pairs = {
        { "PSTestRept.xml", "PSTestRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl lblTestDate lblTestDateResult RampGrph ") + HeaderBlock
                + "TestSettingsLbl StartPosLbl StartPosn StopPosLbl StopPosn lblTimeTargetSettings TimeTargetValue "
                  "TestDurLbl TestDuration BreakAwayInfo lblTime StartPosn1 lblPressure PressureValue BwUnits "
                  "lblTimeTargetInfo TimeTargetValueInfo lblResult ResultValue")
                      .constData()) },
        { "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl CntrolGrph ") + FileKeys
                + "PSTSetTitle StartTitle StopTitle TgtTimeTitle TestDurTitle StartPosValue1 StartPosValue2 "
                  "StopPosValue1 StopPosValue2 TimeTgtValue1 TimeTgtValue2 TestDurValue1 TestDurValue2 "
                  "BrkAwayTitle ResTimeTitle ResTgtTimeTitle ResPressTitle TestResultTitle ResTimeValue1 "
                  "ResTimeValue2 ResTimeValueDiff ResTgtTimeValue1 ResTgtTimeValue2 ResTgtTimeValueDiff "
                  "ResPressValue1 ResPressValue2 ResPressValueDiff ResTestResult1 ResTestResult2 ResUnitsLbl "
                  "SettingsNoteLbl")
                      .constData()) },
        { "StepTestRept.xml", "StepTestRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl lblTestDate lblTestDateResult RampGrph RampGrph2 ") + HeaderBlock
                + "TestSettingsLbl StartPosLbl StartPosn StopPosLbl StopPosn HoldTimeLbl HoldTime")
                      .constData()) },
        { "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl StepGrph StepGrph2 ") + FileKeys
                + "StartPos1Lbl StartPosn StopPos1Lbl StopPosn StartPos2Lbl StartPosn2 StopPos2Lbl StopPosn2 "
                  "HoldTime1Lbl HoldTime HoldTime2Lbl HoldTime2 SingleActing1Lbl SingleAct1Value "
                  "SingleActing2Lbl SingleAct2Value SensorsAvail1Lbl SensorsAvail1Value SensorsAvail2Lbl "
                  "SensorsAvail2Value PressUnitLbl PressUnit1Value PressUnit2Lbl PressUnit2Value SettingsNoteLbl")
                      .constData()) },
        { "RampTestRept.xml", "RampTestRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl lblTestDate lblTestDateResult RampGrph RampGrph2 RampGrph3 RampGrph4 ")
                + HeaderBlock + RampSettings)
                      .constData()) },
        { "RampTestCmpRept.xml", "RampTestCmpRept_K40.xml", "PageLine1",
            words("TitleLbl RampGrph RampGrph2 RampGrph3 RampGrph4 FIleSettingsLbl File1Lbl File1TagLbl Tag1Value "
                  "File1DateLbl TestDate1Value File1NameLbl FileName1Value File2Lbl File2TagLbl Tag2Value "
                  "File2DateLbl TestDate2Value File2NameLbl FileName2Value StartPos1Lbl StartPosn StopPos1Lbl "
                  "StopPosn HoldTime1Lbl HoldTime TestDur1Lbl TestDuration StartPosn2 StopPosn2 HoldTime2 "
                  "TestDuration2 SingleActing1Lbl SingleAct1Value SingleAct2Value BiDir1Lbl BiDir1Value BiDir2Value "
                  "SensorsAvail1Lbl SensorsAvail1Value SensorsAvail2Value SLenLabel1 SLenValue1 SLenValue2 SLenUnit "
                  "ActSizeLbl1 ActSizeValue1 ActSizeValue2 ActSizeUnit2 SpringSetLbl SprRateLbl SprRateValue1 "
                  "SprRateValue2 SprRateUnit SprInitLbl SprInitValue1 SprInitValue2 SprInitUnit SprFinLbl "
                  "SprFinValue1 SprFinValue2 SprFinUnit PressUnitLbl PressUnit1Value PressUnit2Value SettingsNoteLbl") },
        { "HDRLTestRept.xml", "HDRLTestRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl lblTestDateResult RampGrph RampGrph2 RampGrph3 ") + HeaderBlock
                + "HysDeadResult lblRepeat lblLinearError TestSettingsLbl1 lblTestDateHeader lblAverage "
                  "lblAverageValue lblMaximum lblMaximumValue lblAverage1 lblAverageValueReapt lblMaximum1 "
                  "lblMaximumValueReapt lblLinearErrorValue lblPosSettlingTime lblPosSettlingTimeValue")
                      .constData()) },
        { "HDRLTestCmpRept.xml", "HDRLTestCmpRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl CntrolGrph HDRGrph LinGrph ") + FileKeys
                + "PosnSetLbl PosSetTime PosSetTime2 HandDbandTitle RepeatTitle LinErrTitle HandDAvgTitle "
                  "HandDMaxTitle RepeatAvgTitle RepeatMaxTitle HandDAvg1Value HandDAvg2Value HandDAvgDelta "
                  "HandDMax1Value HandDMax2Value HandDMaxDelta RepeatAvg1Value RepeatAvg2Value RepeatAvgDelta "
                  "RepeatMax1Value RepeatMax2Value RepeatMaxDelta LinErr1Value LinErr2Value LinErrDelta SettingsNoteLbl")
                      .constData()) },
        { "TrendRept.xml", "TrendRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl RampGrph RampGrph2 RampGrph3 RampGrph4 ") + HeaderBlock
                + "lblPosActive lblCommActive lblDevActive lblFricActive lblSupActive lblPTempActive lblPosition "
                  "lblCommand lblDeviation lblFriction lblSupply lblTemp")
                      .constData()) },
        { "DataLogRept.xml", "DataLogRept_K40.xml", "PageLine1",
            words((QByteArray("TitleLbl DataLogGrph ") + HeaderBlock
                + "TestSettingsLbl IntrvalLbl IntrvalValue DurationLbl DurationValue DurationUnitValue")
                      .constData()) },
        { "AllTestReport.xml", "AllTestReport_K40.xml", "PageLine1",
            words((QByteArray(HeaderBlock) + RampSettings
                + "lblTestDate lblTestDateResult StepStartPosn StepStopPosn StepHoldTime SteplblTestDateResult "
                  "PSTStartPosn PSTStopPosn PSTTimeTargetValue PSTTestDuration PSTlblTestDateResult PSTStartPosn1 "
                  "PSTPressureValue BwUnits TimeTargetValueInfo PSTResultValue lblAverageValue lblMaximumValue "
                  "lblAverageValueReapt lblMaximumValueReapt lblLinearErrorValue lblPosSettlingTimeValue "
                  "HDRLlblTestDateResult RampGrph RampGrph2 RampGrph3 RampGrph4 StepRampGrph StepRampGrph2 "
                  "PSTRampGrph HDRLRampGrph HDRLRampGrph2 HDRLRampGrph3 RampDeviceNote StepDeviceNote PSTDeviceNote "
                  "HDRLDeviceNote")
                      .constData()) },
        { "ActStrokeFricCalRept.xml", "ActStrokeFricCalRept_K40.xml", "PageLine",
            words((QByteArray("ActStrkFricCalTitleLbl ") + HeaderBlock + CalFlagPairs
                + "StrokeCalInfoLbl DateLastLbl LastCalDate NewCalByLbl NewCalBy SupPressLbl StrkCalPressure "
                  "StrkCalPressureUnit ActSizeLbl StrkCalActSize StrkCalStateLbl StrkCalState StrkCalFlagsLbl "
                  "SuppLoLbl SuppLoChk SuppP1Chk SuppP1Lbl SuppP2Lbl SuppP2Chk StrkCalPosnLbl StrkCalILOLbl "
                  "StrkCalILO StrkLowADLbl StrkCalLoADVal StrkHiADLbl StrkCalHiADVal StrkCalADRangeLbl "
                  "StrkCalADRange StrkCalPort1Lbl StrkCalP1LoLbl StrkCalPort1Lo StrkCalP1HiLbl StrkCalPort1Hi "
                  "StrkCalP1RangeLbl StrkCalPort1Range StrkCalPort2Lbl StrkCalP2LoLbl StrkCalPort2Lo "
                  "StrkCalP2HiLbl StrkCalPort2Hi StrkCalP2RangeLbl StrkCalPort2Range blbFriction "
                  "StrkCalDerFricLbl StrkCalFricValue")
                      .constData()) },
        { "StrokeCalRept.xml", "StrokeCalRept_K40.xml", "PageLine",
            words((QByteArray("StrokeTitleLbl ") + HeaderBlock + CalFlagPairs
                + "StrokeCalInfoLbl DateLastLbl LastCalDate NewCalByLbl NewCalBy StrokeCalResultsLbl "
                  "StrkCalStateLbl StrkCalState StrkCalILOLbl StrkCalILO StrkLowADLbl StrkCalLoADVal StrkHiADLbl "
                  "StrkCalHiADVal StrkCalADRangeLbl StrkCalADRange")
                      .constData()) },
        { "AnaInputCalRept.xml", "AnaInputCalRept_K40.xml", "PageLine",
            words((QByteArray("TitleLbl ") + HeaderBlock
                + "CalInfoLbl DateLastLbl LastCalDate NewCalByLbl NewCalBy CalResultsLbl CalStateLbl CalState "
                  "AICal4mALbl AICal4mAValue AICal0Lbl AICal0Value AICal100Lbl AICal100Value AICalADRangeLbl "
                  "AICalADRangeValue StrkCal0PosOutLbl StrkCal0PosOutChk StrkCal100PosOutLbl StrkCal100PosOutChk "
                  "StrkCalFdbkSmallLbl StrkCalFdbkSmall")
                      .constData()) },
        { "AlarmStatReport-K90.xml", "AlarmStatReport_K40.xml", "PageLine", alarmStatusKeys() },
    };
    // Each of the 15 pairs becomes two entries with identical keys, and the two alarm annunciator
    // files follow separately because their key lists differ, making 32 files in all.
    std::vector<Shipped> out;
    for (const auto& pair : pairs) {
        out.push_back({ QString::fromLatin1(pair.k90), QString::fromLatin1(pair.pageKey), pair.keys });
        out.push_back({ QString::fromLatin1(pair.k40), QString::fromLatin1(pair.pageKey), pair.keys });
    }
    out.push_back({ QStringLiteral("AlarmReport-K90.xml"), QStringLiteral("PageLine"), alarmAnnunciatorKeys(true) });
    out.push_back({ QStringLiteral("AlarmReport_K40.xml"), QStringLiteral("PageLine"), alarmAnnunciatorKeys(false) });
    return out;
}

// The section and fields are fetched outside the try, so only a failed Field lookup is counted as
// a missing key, while any other exception propagates. The result keeps the order of keys, and an
// empty list means every key was found.
QStringList missingKeys(const IReportPtr& report, const QString& section, const QStringList& keys)
{
    QStringList missing;
    const IReportFieldsPtr fields = report->Sections()->Section(section)->Fields();
    for (const QString& key : keys) {
        try {
            // The returned field is discarded; only whether the lookup throws ComError matters.
            fields->Field(key);
        } catch (const ComError&) {
            missing << key;
        }
    }
    return missing;
}

} // namespace

using ShippedDefinitionsTest = SwTest;

TEST_F(ShippedDefinitionsTest, EveryDefinitionHoldsEveryKeyItsReportSets)
{
    // One control on the stack serves the whole loop; LoadReport is called again for each
    // definition before its keys are probed.
    ReportControl control;
    const IReportPtr report(&control);
    for (const Shipped& shipped : shippedDefinitions()) {
        // SCOPED_TRACE attaches the file name to any failure below, since a single test walks
        // every definition.
        SCOPED_TRACE(shipped.file.toStdString());
        // ASSERT_NO_THROW ends the test at the first file that fails to load, because probing keys
        // afterwards would only repeat that failure.
        ASSERT_NO_THROW(report->LoadReport(shippedDefinition(shipped.file), QStringLiteral("New Report")));
        // Page Header is checked for its one page key, PageLine1 or PageLine as listed per file.
        EXPECT_EQ(missingKeys(report, QStringLiteral("Page Header"), { shipped.pageKey }), QStringList());
        EXPECT_EQ(missingKeys(report, QStringLiteral("Detail"), shipped.detailKeys), QStringList());
    }
}

TEST_F(ShippedDefinitionsTest, TheAnalogOutputFixtureHoldsItsKeys)
{
    ReportControl control;
    const IReportPtr report(&control);
    // The fixture comes from the source tree's definitions folder, not from Dependencies, so it
    // takes no part in NothingShippedIsLeftUnchecked.
    report->LoadReport(fixtureDefinition(QStringLiteral("AnaOutputCalRept.xml")), QStringLiteral("New Report"));
    EXPECT_EQ(missingKeys(report, QStringLiteral("Page Header"), { QStringLiteral("PageLine") }), QStringList());
    EXPECT_EQ(missingKeys(report, QStringLiteral("Detail"),
                  words("TitleLbl DeviceLine ActInfoLine BodInfoLine CalInfoLbl DateLastLbl LastCalDate "
                        "NewCalByLbl NewCalBy CalResultsLbl CalStateLbl CalState AOCal0Lbl AOCal0Value "
                        "AOCal100Lbl AOCal100Value AOCalDARangeLbl AOCalDARangeValue")),
        QStringList());
}

TEST_F(ShippedDefinitionsTest, NothingShippedIsLeftUnchecked)
{
    // Comparing the sorted lists catches both a shipped XML without an entry and an entry without
    // a shipped file; a file listed twice in shippedDefinitions also makes the lists differ.
    QStringList checked;
    for (const Shipped& shipped : shippedDefinitions())
        checked << shipped.file;
    // Only *.xml files directly in Dependencies are listed; both lists are sorted so that name
    // order does not matter.
    QStringList shippedFiles = QDir(dependenciesDir()).entryList({ QStringLiteral("*.xml") }, QDir::Files);
    checked.sort();
    shippedFiles.sort();
    EXPECT_EQ(shippedFiles, checked);
}

TEST_F(ShippedDefinitionsTest, AlarmStatusTablesLeaveRoomForTheLogBelowThem)
{
    // The log lines are added at run time from 7605 twips down.
    for (const char* file : { "AlarmStatReport-K90.xml", "AlarmStatReport_K40.xml" }) {
        // ReportDefinition::load reads the definition without a ReportControl; only the Detail
        // section's lowest content, as contentBottom reports it, is compared with 7605.
        SCOPED_TRACE(file);
        const ReportDefinition definition
            = ReportDefinition::load(shippedDefinition(QString::fromLatin1(file)), QStringLiteral("New Report"));
        EXPECT_LE(definition.section(QStringLiteral("Detail"))->contentBottom(), 7605);
    }
}

TEST_F(ShippedDefinitionsTest, NoHeadingIsLeftAtTheFootOfAPage)
{
    // A bold heading or column title whose rows went on to the next page
    // reads as an empty table.
    for (const Shipped& shipped : shippedDefinitions()) {
        SCOPED_TRACE(shipped.file.toStdString());
        // Each definition is laid out into pages as loaded, with no field set by the test.
        const ReportDocument document = ReportLayout::layout(
            ReportDefinition::load(shippedDefinition(shipped.file), QStringLiteral("New Report")));
        // k + 1 < pageCount skips the last page, where a heading has no next page to lose its rows
        // to; a one-page layout checks nothing.
        for (int k = 0; k + 1 < document.pageCount(); ++k) {
            const ReportPageItem* lowest = nullptr;
            for (const ReportPageItem& item : document.pages[static_cast<size_t>(k)].items)
                if (!item.text.isEmpty() && (!lowest || item.rect.top() >= lowest->rect.top()))
                    lowest = &item;
            // A page other than the last with no text item at all fails here, and ASSERT_NE ends
            // the test.
            ASSERT_NE(lowest, nullptr);
            // Bold is taken as the mark of a heading or column title; the message gives the page
            // counted from 1, along with the offending text.
            EXPECT_FALSE(lowest->font.bold) << "page " << k + 1 << ": " << lowest->text.toStdString();
        }
    }
}

TEST_F(ShippedDefinitionsTest, OnlyThePageLineOfEachDefinitionIsAnExpression)
{
    // Any other field marked so would evaluate tags, names and log lines.
    for (const Shipped& shipped : shippedDefinitions()) {
        SCOPED_TRACE(shipped.file.toStdString());
        const ReportDefinition definition
            = ReportDefinition::load(shippedDefinition(shipped.file), QStringLiteral("New Report"));
        // Items flagged as expressions are collected from every section as "section/key"; for
        // StrokeCalRept.xml, for example, the list must be exactly "Page Header/PageLine".
        QStringList expressions;
        for (const auto& section : definition.sections)
            for (const auto& item : section.items)
                if (item.expression)
                    expressions << section.name + QLatin1Char('/') + item.key;
        EXPECT_EQ(expressions, QStringList { QStringLiteral("Page Header/") + shipped.pageKey });
    }
}

TEST_F(ShippedDefinitionsTest, NoTextLiesOverAnotherOrOverAPictureAndEachDetailBandHoldsItsItems)
{
    // A row put in without moving the rows below it down prints two texts
    // over each other, or a text across a picture or a frame's border.
    const auto printsText = [](const ReportItem& item) {
        // Static texts and fields are the items that print text; pictures and boxes count only as
        // things a text may not cross.
        return item.kind == ReportItemKind::Text || item.kind == ReportItemKind::Field;
    };
    for (const Shipped& shipped : shippedDefinitions()) {
        SCOPED_TRACE(shipped.file.toStdString());
        const ReportDefinition definition
            = ReportDefinition::load(shippedDefinition(shipped.file), QStringLiteral("New Report"));
        const ReportSectionDefinition* detail = definition.section(QStringLiteral("Detail"));
        ASSERT_NE(detail, nullptr);
        // The Detail band must be at least as tall as its lowest content, so that no item hangs
        // below the band.
        EXPECT_GE(detail->height, detail->contentBottom());
        const auto& items = detail->items;
        // Only items within Detail are compared with each other; other sections are not checked
        // here.
        for (size_t i = 0; i < items.size(); ++i) {
            if (!printsText(items[i]))
                continue;
            for (size_t j = 0; j < items.size(); ++j) {
                // Each pair of texts once; a text against every picture and frame.
                const bool other = printsText(items[j])
                    ? j > i
                    : items[j].kind == ReportItemKind::Picture || items[j].kind == ReportItemKind::Box;
                if (j == i || !other)
                    continue;
                // A frame may hold texts; none lies across its border.
                const bool framed = items[j].kind == ReportItemKind::Box && items[j].rect.contains(items[i].rect);
                // Any overlap with another text or a picture fails. The message names each item by
                // its key, or by its text when it has no key.
                EXPECT_FALSE(items[i].rect.intersects(items[j].rect) && !framed)
                    << (items[i].key.isEmpty() ? items[i].text : items[i].key).toStdString() << " over "
                    << (items[j].key.isEmpty() ? items[j].text : items[j].key).toStdString();
            }
        }
    }
}
