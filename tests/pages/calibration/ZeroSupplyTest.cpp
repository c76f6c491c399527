#include "ActuatorCalibrationPageTest.h"

#include "PressureSensors.h"
#include "calibration/CCalibrationMain.h"
#include "calibration/CCalibrationZeroSupply.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <map>
#include <optional>

namespace
{
using Zero = CCalibrationZeroSupply;

class ZeroSupplyTest : public ActuatorCalibrationPageTest
{
protected:
    Zero& zeroPage() { return page<Zero>(); }
    SimulatedPositioner& k40() { return device(K40Path); }
    QString shownCount() { return zeroPage().windowText(Zero::CountEdit); }
    bool enabled(int id) { return zeroPage().control(id)->isEnabled(); }
    QStringList sentK40() { return sent(K40Path); }

    void startPage()
    {
        startK40();
        clock().advance(2000);
    }
    // Swapped in and activated as the actuator calibration's Zero Supply
    // button does, from the calibration hub; an empty record after it.
    void showZeroSupply()
    {
        select(CalibrationCode);
        page<CCalibrationMain>().StopTimers();
        FormPage* shown = app().ReplaceView("CCalibrationZeroSupply");
        ASSERT_EQ(shown, &zeroPage());
        shown->ActivatePage();
        k40().clearRequests();
    }
    // The same, the count read as the page is shown unanswered: the edit
    // shows none and the running maximum is as it was.
    void showZeroSupplyWithoutACount()
    {
        select(CalibrationCode);
        page<CCalibrationMain>().StopTimers();
        SimTestHooks::faults(k40()).goSilent(4); // after the three calibration words
        app().ReplaceView("CCalibrationZeroSupply")->ActivatePage();
        SimTestHooks::faults(k40()).comeBack();
        k40().clearRequests();
    }
    // The next Read_Misc_cmd reply carries `count` for word 0x67 (or for `address`).
    void scriptCount(uint16_t count, uint8_t address = 0x67)
    {
        const char reply[10]
            = { char(238), 0, char(address), char(count >> 8), char(count & 0xFF), char(254), 0, 0, 0, 0 };
        scriptData(200, QByteArray(reply, 10), K40Path);
    }
    // The supply as 204 gives it, in psi.
    double reportedSupplyPsi()
    {
        app().dispatch().DispatchRead(HartCommand::ReadPressure);
        return data().Pressures.value().SupplyPressure / 10000.0 * (k40().miscLong(0x69) / 100.0);
    }
    std::vector<std::string> wordWrites()
    {
        std::vector<std::string> out;
        for (const SimRequest& request : k40().requestsFor(201))
            out.push_back(describe(request).toStdString() + " = "
                + std::to_string(uint8_t(request.bytes[5]) << 8 | uint8_t(request.bytes[6])));
        return out;
    }
};
}

TEST_F(ZeroSupplyTest, ActivationReadsTheCalibrationAndTheCountThenTheCountOneSecondLaterAndEveryTwentySeconds)
{
    startPage();
    select(CalibrationCode);
    page<CCalibrationMain>().StopTimers();
    k40().clearRequests();
    app().ReplaceView("CCalibrationZeroSupply")->ActivatePage();
    EXPECT_EQ(joined(sentK40()), "200 word 0x66, 200 word 0x64, 200 word 0x65, 200 word 0x67");
    EXPECT_EQ(shownCount(), QString::number(k40().miscWord(0x67)));
    EXPECT_EQ(zeroPage().span(), k40().miscWord(0x66));
    EXPECT_EQ(zeroPage().zero(), k40().miscWord(0x64));
    EXPECT_EQ(zeroPage().full(), k40().miscWord(0x65));
    EXPECT_FALSE(enabled(Zero::FinishButton));
    EXPECT_TRUE(enabled(Zero::BackButton));
    k40().clearRequests();
    clock().advance(999);
    EXPECT_EQ(joined(sentK40()), "");
    clock().advance(1);
    EXPECT_EQ(joined(sentK40()), "202, 200 word 0x67");
    EXPECT_EQ(shownCount(), QString::number(k40().miscWord(0x67)));
    k40().clearRequests();
    clock().advance(19999);
    EXPECT_EQ(joined(sentK40()), "");
    clock().advance(1);
    EXPECT_EQ(joined(sentK40()), "202, 200 word 0x67");
}

TEST_F(ZeroSupplyTest, AWordTheDeviceDidNotAnswerAsThePageIsShownIsHeldAsNoneAndNeverWritten)
{
    // The page is first shown with every word answered, so that a value of
    // that showing is there to be (wrongly) kept; then shown again with one
    // word's read failing. A capture writes the counts this visit read, and
    // nothing of a word the device did not give.
    struct Case {
        const char* name;
        SimFault fault;
        uint8_t word;
    };
    const Case cases[] = {
        { "the span lost", SimFault::NoResponse, 0x66 },
        { "the zero cut short", SimFault::ShortReply, 0x64 },
        { "the full count answered for another variable", SimFault::MiscOtherAddress, 0x65 },
        { "the span answered for another command", SimFault::WrongEcho, 0x66 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPage();
        k40().setMiscWord(0x66, 26000);
        k40().setMiscWord(0x64, 3000);
        k40().setMiscWord(0x65, 29000);
        showZeroSupply();
        ASSERT_EQ(zeroPage().span(), std::optional<uint16_t>(26000));

        // Shown again as the actuator calibration's button does; its count
        // read goes unanswered too, so that this visit's counts are the
        // ones scripted below.
        select(CalibrationCode);
        page<CCalibrationMain>().StopTimers();
        SimTestHooks::faults(k40()).injectOnMiscWord(c.fault, 1, c.word);
        SimTestHooks::faults(k40()).goSilent(4);
        k40().clearRequests();
        app().ReplaceView("CCalibrationZeroSupply")->ActivatePage();
        SimTestHooks::faults(k40()).comeBack();
        EXPECT_EQ(joined(sentK40()), "200 word 0x66, 200 word 0x64, 200 word 0x65, 200 word 0x67")
            << "showing the page writes nothing";
        EXPECT_EQ(shownCount(), QString());
        const std::map<uint8_t, std::optional<uint16_t>> held
            = { { 0x66, zeroPage().span() }, { 0x64, zeroPage().zero() }, { 0x65, zeroPage().full() } };
        for (const auto& [word, value] : held) {
            if (word == c.word)
                EXPECT_EQ(value, std::nullopt) << "not the word of the showing before";
            else
                EXPECT_EQ(value, std::optional<uint16_t>(k40().miscWord(word))) << int(word);
        }

        scriptCount(20000);
        clock().advance(1000);
        scriptCount(2500);
        clock().advance(20000);
        ASSERT_EQ(shownCount(), QStringLiteral("2500"));
        click(zeroPage(), Zero::CaptureButton);
        EXPECT_EQ(wordWrites(),
            std::vector<std::string>({ "201 word 0x66 = 17500", "201 word 0x65 = 20000", "201 word 0x64 = 2500" }));
        EXPECT_EQ(zeroPage().span(), std::optional<uint16_t>(17500)) << "the words the capture wrote";
        EXPECT_EQ(zeroPage().zero(), std::optional<uint16_t>(2500));
        EXPECT_EQ(zeroPage().full(), std::optional<uint16_t>(20000));
        m_app.reset();
    }
}

TEST_F(ZeroSupplyTest, CaptureWithTheSupplyRemovedCorrectsASensorWhoseZeroDrifted)
{
    startPage();
    const double supply = k40().physics().supplyPsi;
    k40().setSensorZeroShift(2, 500);
    EXPECT_GT(std::abs(reportedSupplyPsi() - supply), 0.5) << "the drifted sensor reads wrong";

    showZeroSupply();
    clock().advance(1000); // read with the supply on
    const int full = k40().miscWord(0x67);
    EXPECT_EQ(zeroPage().runningMaximum(), full);
    k40().setSupplyPsi(0.0);
    clock().advance(20000); // read with the supply off
    const int zero = k40().miscWord(0x67);
    EXPECT_EQ(shownCount(), QString::number(zero));
    EXPECT_EQ(zeroPage().runningMaximum(), full) << "the maximum stays";

    k40().clearRequests();
    click(zeroPage(), Zero::CaptureButton);
    EXPECT_EQ(wordWrites(),
        std::vector<std::string>({ "201 word 0x66 = " + std::to_string(full - zero),
            "201 word 0x65 = " + std::to_string(full), "201 word 0x64 = " + std::to_string(zero) }));
    EXPECT_EQ(sentK40().back(), QStringLiteral("202")) << "the strip is read at once after the writes";
    // Captured: Finish is all that is offered.
    EXPECT_TRUE(enabled(Zero::FinishButton));
    EXPECT_FALSE(enabled(Zero::BackButton));
    EXPECT_FALSE(enabled(Zero::CaptureButton));
    k40().clearRequests();
    clock().advance(60000);
    EXPECT_EQ(joined(sentK40()), "202, 202, 202") << "the strip stays current; no further count read";

    k40().setSupplyPsi(supply);
    EXPECT_NEAR(reportedSupplyPsi(), supply, 0.2);

    // Finish goes back to the actuator calibration and activates it.
    click(zeroPage(), Zero::FinishButton);
    FormPage& calibration = page("CCalib_Actuator");
    EXPECT_EQ(app().shownPage(), &calibration);
    EXPECT_TRUE(calibration.timerArmed(StripPage::StripTimerId));
}

TEST_F(ZeroSupplyTest, ACaptureWriteTheDeviceDidNotAnswerEndsTheCaptureAndHoldsOnlyWhatTheDeviceReadsBack)
{
    // The device holds span 26000, zero 3000, full 29000; this visit reads
    // 20000 with the supply on and 2500 with it removed, so the capture
    // writes span 17500, full 20000 and zero 2500, in that order. The first
    // write the device does not answer ends the capture: nothing after it is
    // written, the three words are read back, and the page holds what the
    // device answered to that read. A write lost on the line never reached
    // the device; one whose reply was garbled, cut short or another
    // command's was taken.
    const QString notAnswered = QStringLiteral(
        "Zero not captured: the device did not answer the %1 written, so it may hold only part of the new zero. "
        "Keep the air supply removed and click Capture Zero again, or click Back to return to the calibration.");
    struct Case {
        const char* name;
        std::optional<uint8_t> failing; // none: every write answered
        SimFault fault;
        bool silentAfter; // the device answers nothing after the failing write
        const char* requests; // from the click on
        std::optional<uint16_t> span, zero, full; // held by the page after it
        const char* logLine; // none when every write was answered
        const char* wordName;
    };
    const Case cases[] = {
        { "every write answered", std::nullopt, SimFault::NoResponse, false,
            "201 word 0x66, 201 word 0x65, 201 word 0x64, 202", 17500, 2500, 20000, nullptr, nullptr },
        { "span lost", 0x66, SimFault::NoResponse, false,
            "201 word 0x66, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 26000, 3000, 29000,
            "Write_Misc_cmd not answered: word 0x66 (span = 17500); the zero was not captured. Read back: word 0x66 "
            "= 26000, word 0x64 = 3000, word 0x65 = 29000",
            "span" },
        { "span cut short", 0x66, SimFault::ShortReply, false,
            "201 word 0x66, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500, 3000, 29000,
            "Write_Misc_cmd not answered: word 0x66 (span = 17500); the zero was not captured. Read back: word 0x66 "
            "= 17500, word 0x64 = 3000, word 0x65 = 29000",
            "span" },
        { "span answered for another command", 0x66, SimFault::WrongEcho, false,
            "201 word 0x66, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500, 3000, 29000,
            "Write_Misc_cmd not answered: word 0x66 (span = 17500); the zero was not captured. Read back: word 0x66 "
            "= 17500, word 0x64 = 3000, word 0x65 = 29000",
            "span" },
        { "span garbled", 0x66, SimFault::CorruptChecksum, false,
            "201 word 0x66, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500, 3000, 29000,
            "Write_Misc_cmd not answered: word 0x66 (span = 17500); the zero was not captured. Read back: word 0x66 "
            "= 17500, word 0x64 = 3000, word 0x65 = 29000",
            "span" },
        { "full count lost", 0x65, SimFault::NoResponse, false,
            "201 word 0x66, 201 word 0x65, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500, 3000, 29000,
            "Write_Misc_cmd not answered: word 0x65 (full-supply count = 20000); the zero was not captured. Read "
            "back: word 0x66 = 17500, word 0x64 = 3000, word 0x65 = 29000",
            "full-supply count" },
        { "full count cut short", 0x65, SimFault::ShortReply, false,
            "201 word 0x66, 201 word 0x65, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500, 3000, 20000,
            "Write_Misc_cmd not answered: word 0x65 (full-supply count = 20000); the zero was not captured. Read "
            "back: word 0x66 = 17500, word 0x64 = 3000, word 0x65 = 20000",
            "full-supply count" },
        { "full count answered for another command", 0x65, SimFault::WrongEcho, false,
            "201 word 0x66, 201 word 0x65, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500, 3000, 20000,
            "Write_Misc_cmd not answered: word 0x65 (full-supply count = 20000); the zero was not captured. Read "
            "back: word 0x66 = 17500, word 0x64 = 3000, word 0x65 = 20000",
            "full-supply count" },
        { "zero count lost", 0x64, SimFault::NoResponse, false,
            "201 word 0x66, 201 word 0x65, 201 word 0x64, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500,
            3000, 20000,
            "Write_Misc_cmd not answered: word 0x64 (zero count = 2500); the zero was not captured. Read back: word "
            "0x66 = 17500, word 0x64 = 3000, word 0x65 = 20000",
            "zero count" },
        { "zero count cut short", 0x64, SimFault::ShortReply, false,
            "201 word 0x66, 201 word 0x65, 201 word 0x64, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500,
            2500, 20000,
            "Write_Misc_cmd not answered: word 0x64 (zero count = 2500); the zero was not captured. Read back: word "
            "0x66 = 17500, word 0x64 = 2500, word 0x65 = 20000",
            "zero count" },
        { "zero count answered for another command", 0x64, SimFault::WrongEcho, false,
            "201 word 0x66, 201 word 0x65, 201 word 0x64, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", 17500,
            2500, 20000,
            "Write_Misc_cmd not answered: word 0x64 (zero count = 2500); the zero was not captured. Read back: word "
            "0x66 = 17500, word 0x64 = 2500, word 0x65 = 20000",
            "zero count" },
        // The read back goes unanswered too: the page holds no word at all,
        // not the ones it meant to write nor the ones read as it was shown.
        { "full count lost, the device silent from then on", 0x65, SimFault::NoResponse, true,
            "201 word 0x66, 201 word 0x65, 200 word 0x66, 200 word 0x64, 200 word 0x65, 202", std::nullopt,
            std::nullopt, std::nullopt,
            "Write_Misc_cmd not answered: word 0x65 (full-supply count = 20000); the zero was not captured. Read "
            "back: word 0x66 = no reply, word 0x64 = no reply, word 0x65 = no reply",
            "full-supply count" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPage();
        k40().setMiscWord(0x66, 26000);
        k40().setMiscWord(0x64, 3000);
        k40().setMiscWord(0x65, 29000);
        showZeroSupplyWithoutACount();
        scriptCount(20000);
        clock().advance(1000);
        scriptCount(2500);
        clock().advance(20000);
        ASSERT_EQ(shownCount(), QStringLiteral("2500"));
        ASSERT_EQ(zeroPage().span(), std::optional<uint16_t>(26000)) << "read as the page was shown";

        if (c.failing) {
            SimTestHooks::faults(k40()).injectOnMiscWordWrite(c.fault, 1, *c.failing);
            if (c.silentAfter) {
                // Silent from the exchange after the failing write: the
                // writes before it, and it, come first.
                const int failingAt = *c.failing == 0x66 ? 1 : *c.failing == 0x65 ? 2 : 3;
                SimTestHooks::faults(k40()).goSilent(failingAt + 1);
            }
            prompts().answerMessage(Prompts::IdOk, notAnswered.arg(QString::fromLatin1(c.wordName)));
        }
        k40().clearRequests();
        prompts().clearRecords();
        const qsizetype logBefore = logTexts().size();
        click(zeroPage(), Zero::CaptureButton);
        SimTestHooks::faults(k40()).comeBack();
        const QStringList logged = logTexts().mid(logBefore);

        EXPECT_EQ(joined(sentK40()), c.requests);
        EXPECT_EQ(zeroPage().span(), c.span);
        EXPECT_EQ(zeroPage().zero(), c.zero);
        EXPECT_EQ(zeroPage().full(), c.full);
        EXPECT_EQ(enabled(Zero::FinishButton), !c.failing) << "Finish only once the device took the zero";
        EXPECT_EQ(enabled(Zero::CaptureButton), bool(c.failing)) << "a capture not answered may be tried again";
        EXPECT_EQ(enabled(Zero::BackButton), bool(c.failing));
        if (c.failing) {
            ASSERT_EQ(prompts().messages().size(), 1u);
            EXPECT_EQ(Prompts::captionOf(prompts().messages().front()), QStringLiteral("ZERO SUPPLY"));
            EXPECT_TRUE(logged.contains(QString::fromLatin1(c.logLine)))
                << logged.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(prompts().messages().empty());
            EXPECT_TRUE(logged.filter(QStringLiteral("not answered")).isEmpty());
        }
        EXPECT_EQ(prompts().pendingAnswers(), 0);

        // Nothing more is written of its own accord; after a failure the
        // count goes on being read for the next capture.
        k40().clearRequests();
        clock().advance(20000);
        EXPECT_EQ(wordWrites(), std::vector<std::string>());
        if (c.failing) {
            EXPECT_TRUE(sentK40().contains(QStringLiteral("200 word 0x67")));
        } else {
            EXPECT_EQ(joined(sentK40()), "202");
        }
        m_app.reset();
    }
}

TEST_F(ZeroSupplyTest, CaptureNeedsASpanAboveOneHundredCountsAndCountsAreSigned)
{
    // A refused capture says why and leaves Back on: the user may capture
    // again once the count has fallen, or go back to the calibration.
    const QString tooSmall = QStringLiteral(
        "The A/D Count shown (%1) is not more than 100 counts below the highest count read while the air supply was "
        "on (%2), so the zero cannot be captured from it. Remove the air supply, wait until the A/D Count has "
        "settled and click Capture Zero again, or click Back to return to the calibration.");
    const QString noCount = QStringLiteral(
        "No A/D Count has been read from the supply sensor yet, so there is no zero to capture. Wait until the A/D "
        "Count is shown, then click Capture Zero again, or click Back to return to the calibration.");
    struct Case {
        int reads; // counts read before the capture: none, or the first and the second
        uint16_t first;
        uint16_t second;
        const char* shown;
        std::optional<int> maximum; // none: no count read on this visit
        bool written;
        QString refusal;
    };
    const Case cases[] = {
        { 2, 20100, 20000, "20000", 20100, false, tooSmall.arg(QStringLiteral("20000"), QStringLiteral("20100")) },
        { 2, 20101, 20000, "20000", 20101, true, QString() },
        // no maximum, and no capture from it
        { 2, 20000, 40000, "-25536", 20000, false, tooSmall.arg(QStringLiteral("-25536"), QStringLiteral("20000")) },
        { 2, 100, 0, "0", 100, false, tooSmall.arg(QStringLiteral("0"), QStringLiteral("100")) },
        { 0, 0, 0, "", std::nullopt, false, noCount },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        startPage();
        showZeroSupplyWithoutACount();
        if (c.reads) {
            scriptCount(c.first);
            clock().advance(1000);
            scriptCount(c.second);
            clock().advance(20000);
        }
        EXPECT_EQ(shownCount(), QString::fromLatin1(c.shown));
        EXPECT_EQ(zeroPage().runningMaximum().has_value(), c.maximum.has_value());
        if (c.maximum) {
            EXPECT_EQ(*zeroPage().runningMaximum(), *c.maximum);
        }
        k40().clearRequests();
        prompts().clearRecords();
        if (!c.written)
            prompts().answerMessage(Prompts::IdOk, c.refusal);
        const std::optional<uint16_t> held[] = { zeroPage().zero(), zeroPage().full(), zeroPage().span() };
        click(zeroPage(), Zero::CaptureButton);
        EXPECT_EQ(wordWrites().size(), c.written ? 3u : 0u);
        EXPECT_EQ(enabled(Zero::BackButton), !c.written) << "Back is off only once the zero is written";
        EXPECT_EQ(enabled(Zero::FinishButton), c.written);
        EXPECT_EQ(enabled(Zero::CaptureButton), !c.written) << "a zero written is not captured again";
        if (!c.written) {
            ASSERT_EQ(prompts().messages().size(), 1u);
            const Prompts::Message refused = prompts().messages().front();
            EXPECT_EQ(Prompts::captionOf(refused), QStringLiteral("ZERO SUPPLY"));
            EXPECT_EQ(refused.buttons, Prompts::Buttons::Ok);
            const std::optional<uint16_t> kept[] = { zeroPage().zero(), zeroPage().full(), zeroPage().span() };
            EXPECT_TRUE(std::equal(std::begin(held), std::end(held), std::begin(kept))) << "a refusal keeps the words";
            clock().advance(20000);
            EXPECT_TRUE(sentK40().contains(QStringLiteral("200 word 0x67"))) << "the timer runs on";
            click(zeroPage(), Zero::BackButton);
            EXPECT_EQ(app().shownPage(), &page("CCalib_Actuator"));
        } else {
            EXPECT_TRUE(prompts().messages().empty());
        }
        m_app.reset();
    }
}

TEST_F(ZeroSupplyTest, ShownAgainItShowsTheSensorsCountOfNowAndTakesNoHighestCountFromTheVisitBefore)
{
    // Shown with the supply on, left, the supply removed while the page was
    // hidden, shown again: the count shown at once is the sensor's now. This
    // visit has seen no count with the supply on, so Capture Zero pressed at
    // once finds no span: the 29000 of the first visit is not this visit's.
    startPage();
    showZeroSupply();
    clock().advance(1000);
    ASSERT_EQ(shownCount(), QStringLiteral("29000"));
    select(CalibrationCode);
    k40().setSupplyPsi(0.0);
    clock().advance(30000);
    showZeroSupply();
    EXPECT_EQ(shownCount(), QStringLiteral("3000"));
    EXPECT_EQ(zeroPage().runningMaximum(), std::optional<int16_t>(3000));
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The A/D Count shown (3000) is not more than 100 counts below the highest count read while the "
                       "air supply was on (3000), so the zero cannot be captured from it. Remove the air supply, wait "
                       "until the A/D Count has settled and click Capture Zero again, or click Back to return to the "
                       "calibration."));
    click(zeroPage(), Zero::CaptureButton);
    EXPECT_EQ(wordWrites(), std::vector<std::string>());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_F(ZeroSupplyTest, ShownAgainWithItsCountUnansweredCaptureWritesNothingFromTheLastVisitsCount)
{
    // The last visit saw 29000 with the supply on and 3000 with it removed.
    // Shown again, the count read goes unanswered: the edit shows no count,
    // and Capture Zero pressed at once writes nothing from the old 3000.
    startPage();
    showZeroSupply();
    clock().advance(1000);
    ASSERT_EQ(shownCount(), QStringLiteral("29000"));
    k40().setSupplyPsi(0.0);
    clock().advance(20000);
    ASSERT_EQ(shownCount(), QStringLiteral("3000"));
    select(CalibrationCode);
    clock().advance(30000);

    showZeroSupplyWithoutACount();
    EXPECT_EQ(shownCount(), QString());
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("No A/D Count has been read from the supply sensor yet, so there is no zero to capture. Wait "
                       "until the A/D Count is shown, then click Capture Zero again, or click Back to return to the "
                       "calibration."));
    click(zeroPage(), Zero::CaptureButton);
    EXPECT_EQ(wordWrites(), std::vector<std::string>()) << "nothing from the last visit's count";
    EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Misc_cmd not sent: no A/D count shown yet")));
    EXPECT_TRUE(enabled(Zero::CaptureButton));
    EXPECT_FALSE(enabled(Zero::FinishButton));

    // The next counts read are this visit's, and the capture takes them.
    scriptCount(20000);
    clock().advance(1000);
    scriptCount(2500);
    clock().advance(20000);
    ASSERT_EQ(shownCount(), QStringLiteral("2500"));
    click(zeroPage(), Zero::CaptureButton);
    EXPECT_EQ(wordWrites(),
        std::vector<std::string>({ "201 word 0x66 = 17500", "201 word 0x65 = 20000", "201 word 0x64 = 2500" }));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST_F(ZeroSupplyTest, CountReplyForAnotherVariableChangesNeitherTheCountShownNorTheMaximum)
{
    startPage();
    showZeroSupplyWithoutACount();
    scriptCount(20000);
    clock().advance(1000);
    ASSERT_EQ(shownCount(), QStringLiteral("20000"));
    scriptCount(30000, 0x66);
    clock().advance(20000);
    EXPECT_EQ(shownCount(), QStringLiteral("20000"));
    EXPECT_EQ(zeroPage().runningMaximum(), 20000);
    SimTestHooks::faults(k40()).inject(SimFault::NoResponse, 2, 200);
    clock().advance(20000);
    EXPECT_EQ(shownCount(), QStringLiteral("20000"));
    EXPECT_TRUE(zeroPage().timerArmed(Zero::CountTimerId));
}

TEST_F(ZeroSupplyTest, ACaptureOnASecondVisitAtALowerSupplyWritesTheFullCountOfThatVisit)
{
    // The first visit reads 29000 at the full 30 psi supply and is left
    // without a capture. The supply is then 15 psi: the second visit reads
    // 16000 with it on and 3000 with it removed, and its capture writes
    // those two counts.
    startPage();
    showZeroSupply();
    clock().advance(1000);
    ASSERT_EQ(shownCount(), QStringLiteral("29000"));
    select(CalibrationCode); // left by the tree
    EXPECT_FALSE(zeroPage().timerArmed(Zero::CountTimerId)) << "stopped with every page on the K40";

    ASSERT_EQ(k40().physics().supplyPsi, 30.0);
    k40().setSupplyPsi(15.0);
    clock().advance(30000);
    showZeroSupply();
    EXPECT_EQ(shownCount(), QStringLiteral("16000"));
    k40().setSupplyPsi(0.0);
    clock().advance(1000);
    ASSERT_EQ(shownCount(), QStringLiteral("3000"));
    EXPECT_EQ(zeroPage().runningMaximum(), std::optional<int16_t>(16000));
    k40().clearRequests();
    click(zeroPage(), Zero::CaptureButton);
    EXPECT_EQ(wordWrites(),
        std::vector<std::string>({ "201 word 0x66 = 13000", "201 word 0x65 = 16000", "201 word 0x64 = 3000" }));
    // Word 0x65 as it went out: [201][10], no byte (238), [word 0x65][0x3E 0x80], no long (254).
    const std::vector<SimRequest> writes = k40().requestsFor(201);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(hex(writes[1]), "0C C9 0A EE 00 65 3E 80 FE 00 00 00 00");

    // Shown again, the capture starts from its first step: the count is read again.
    showZeroSupply();
    EXPECT_TRUE(enabled(Zero::CaptureButton));
    k40().clearRequests();
    clock().advance(1000);
    EXPECT_TRUE(sentK40().contains(QStringLiteral("200 word 0x67")));
    // Back, before a capture, goes to the actuator calibration too.
    click(zeroPage(), Zero::BackButton);
    EXPECT_EQ(app().shownPage(), &page("CCalib_Actuator"));
    EXPECT_FALSE(zeroPage().timerArmed(Zero::CountTimerId));
}

namespace
{
bool isGreenPixel(const QColor& c)
{
    return c.green() > 180 && c.red() < 100 && c.blue() < 100;
}
bool isRedPixel(const QColor& c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}
}

TEST_F(ZeroSupplyTest, GrabbedPageShowsTheCountAndTheStripLedColour)
{
    startPage();
    showZeroSupply();
    scriptCount(12345);
    clock().advance(1000);
    Zero& page = zeroPage();
    page.resize(page.sizeHint().expandedTo(QSize(800, 320)));
    QWidget* edit = page.control(Zero::CountEdit);
    QWidget* led = page.led().get();
    ASSERT_NE(led, nullptr);

    auto picture = [&page](const char* name) {
        const QImage image = page.grab().toImage();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/pages_calibration");
        QDir().mkpath(dir);
        image.save(dir + QLatin1Char('/') + QString::fromLatin1(name));
        return image;
    };
    auto region = [&page](const QImage& image, QWidget* widget) {
        return image.copy(QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size()));
    };
    const QImage shown = picture("zero_supply_count.png");
    EXPECT_TRUE(isGreenPixel(shown.pixelColor(led->mapTo(&page, led->rect().center()))));
    const QImage withCount = region(shown, edit);

    // The same edit drawn with another count, and empty, looks otherwise.
    page.setWindowText(Zero::CountEdit, QStringLiteral("54321"));
    EXPECT_NE(region(picture("zero_supply_other_count.png"), edit), withCount);
    page.setWindowText(Zero::CountEdit, QStringLiteral("12345"));
    EXPECT_EQ(region(picture("zero_supply_count_again.png"), edit), withCount) << "the picture is the count's";

    SimTestHooks::faults(k40()).goSilent();
    clock().advance(40000);
    const QImage silent = picture("zero_supply_silent.png");
    EXPECT_TRUE(isRedPixel(silent.pixelColor(led->mapTo(&page, led->rect().center()))));
    EXPECT_EQ(page.windowText(Zero::CountEdit), QStringLiteral("12345")) << "no reply, no new count";
}

TEST_F(ZeroSupplyTest, PageShowsItsInstructionsAndButtonsAndTheStripTooltips)
{
    startPage();
    const QStringList texts = shownTexts(zeroPage());
    for (const char* text :
        { "If it is possible to SAFELY remove the air supply from the positioner, do so at this time so that the "
          "system can capture the zero value for the supply sensor.  Otherwise click the Back button to proceed "
          "with this calibration.",
            "After removing the air supply and the  the A/D Count has settled, click Capture Zero.",
            "Restore the air supply; then, click Finish.", "A/D Count:", "Capture Zero", "Back", "Finish" })
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(zeroPage().windowText(Zero::CaptureButton), QStringLiteral("Capture Zero"));
    EXPECT_EQ(zeroPage().windowText(Zero::BackButton), QStringLiteral("Back"));
    EXPECT_EQ(zeroPage().windowText(Zero::FinishButton), QStringLiteral("Finish"));
    EXPECT_FALSE(enabled(Zero::FinishButton)) << "created disabled";
    auto* count = zeroPage().controlAs<QLineEdit>(Zero::CountEdit);
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isReadOnly());
    EXPECT_EQ(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const std::pair<int, const char*> tips[] = {
        { StripPage::LedId, "LED status" },
        { StripPage::ActiveId,
            "Active Indicator displays the highest priority active status indicator and its respective number." },
        { StripPage::SourceId,
            "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
    };
    for (const auto& [id, text] : tips)
        EXPECT_EQ(zeroPage().control(id)->toolTip(), QString::fromLatin1(text)) << id;
}
