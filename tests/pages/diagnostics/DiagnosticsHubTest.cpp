// The diagnostics hub as the user meets it: its twelve parameters and their
// marks, the test boxes and Start, what activation shows of the device's
// signature settings, the navigation buttons on both models, and the tooltips.
#include "DiagnosticsHubPageTest.h"
#include "PageTexts.h"
#include "TypedSettingCases.h"

namespace
{

// Each case starts from a full set of valid parameters with all four tests ticked, so the mark,
// the tooltip and Start all answer to the one typed value; the two blocks after the loop then
// check how the ticks, not the values, gate Start.
TEST_F(DiagnosticsHubPageTest, ParametersMarkTheirValidityAndStartNeedsATickedBoxAndItsParameters)
{
    showHub();
    // The hints are the words each mark's tooltip ends with when its edit is refused; several
    // edits share one range, so the cases point at these strings rather than copy them.
    const QString position = QStringLiteral("Please enter values between -5 and 105");
    const QString rampHold = QStringLiteral("Please enter values between 2 and 30");
    const QString rampDuration = QStringLiteral("Please enter values between 1 and 300");
    const QString timeToTarget = QStringLiteral("Please enter values between 0 and 655 in steps of 0.01");
    const QString pstDuration = QStringLiteral("Please enter whole numbers between 2 and 655");
    // The settling hint keeps its capital "Enter" as the page writes it; the comparison is exact.
    const QString settling = QStringLiteral("Please Enter the value between 6 and 2147483");
    const struct {
        int edit;
        int mark;
        const char* keys;
        const char* shown; // what the edit holds once the keys are typed
        bool valid;
        // Null for a case whose tooltip is not compared.
        const QString* hint;
    } cases[] = {
        { D::RampStartEdit, D::RampStartMark, "-5.5", "-5.5", false, &position },
        { D::RampStartEdit, D::RampStartMark, "-5", "-5", true, &position },
        { D::RampHoldEdit, D::RampHoldMark, "2.5", "2.5", true, &rampHold },
        { D::RampHoldEdit, D::RampHoldMark, "1", "1", false, &rampHold },
        { D::RampDurationEdit, D::RampDurationMark, "301", "301", false, &rampDuration },
        { D::StepHoldEdit, D::StepHoldMark, "1.5", "1.5", false, nullptr },
        { D::PSTTimeToTargetEdit, D::PSTTimeToTargetMark, "", "", false, &timeToTarget },
        { D::PSTTimeToTargetEdit, D::PSTTimeToTargetMark, "a12", "a12", false, &timeToTarget },
        { D::PSTDurationEdit, D::PSTDurationMark, "1", "1", false, &pstDuration },
        { D::SettlingEdit, D::SettlingMark, "5.9", "5.9", false, &settling },
        { D::SettlingEdit, D::SettlingMark, "inf", "inf", false, &settling },
        { D::SettlingEdit, D::SettlingMark, "6", "6", true, &settling },
        { D::StepStartEdit, D::StepStartMark, "", "", false, &position },
    };
    // tick rather than click: the boxes start unticked, and all four stay ticked for the whole
    // loop.
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
        tick(box);
    for (const auto& c : cases) {
        // Refilled on every pass, so a value refused by the case before cannot still be holding
        // Start.
        fillParameters();
        // A precondition, not a check: if Start were off here, the later Start expectation would
        // say nothing about the typed value.
        ASSERT_TRUE(hubEnabled(D::StartButton)) << c.keys;
        // The keys are typed into whatever fillParameters left in the edit; the next check pins
        // the resulting text to the case's "shown".
        type(c.edit, c.keys);
        EXPECT_EQ(hubText(c.edit), QString::fromLatin1(c.shown)) << c.keys;
        // Both mark states are checked, so a mark that shows neither, or both, fails either way.
        EXPECT_EQ(markShowsInvalid(c.mark), !c.valid) << c.keys;
        EXPECT_EQ(markShowsValid(c.mark), c.valid) << c.keys;
        // Cases with no hint skip the tooltip, and valid values are not expected to carry a
        // refusal tooltip here.
        if (!c.valid && c.hint) {
            EXPECT_EQ(hub().control(c.mark)->toolTip(), refusedTip(c.keys, *c.hint)) << c.keys;
        }
        // With every box ticked, one refused parameter of any group is enough to turn Start off.
        EXPECT_EQ(hubEnabled(D::StartButton), c.valid) << c.keys;
    }

    // An invalid value holds Start while its group's box is ticked.
    fillParameters();
    // 3 is below the settling minimum of 6, so Start goes off while the HDRL box is still ticked.
    setText(D::SettlingEdit, "3");
    EXPECT_FALSE(hubEnabled(D::StartButton));
    // click toggles, so the HDRL box, ticked before the loop, is now unticked, and its refused
    // settling time no longer counts.
    click(D::HDRLBox);
    EXPECT_TRUE(hubEnabled(D::StartButton)) << "the unticked HDRL group's settling time is invalid";
    // No box ticked, no Start, whatever a parameter does.
    for (int box : { D::RampBox, D::StepBox, D::PSTBox })
        click(box);
    EXPECT_FALSE(hubEnabled(D::StartButton));
    // A valid ramp hold, typed with no box ticked, still leaves Start off.
    setText(D::RampHoldEdit, "3");
    EXPECT_FALSE(hubEnabled(D::StartButton));
    // Ticking the step box alone turns Start back on, since fillParameters left the step
    // parameters valid.
    click(D::StepBox);
    EXPECT_TRUE(hubEnabled(D::StartButton));
}

// The device's stored zeros are below what the step hold and the partial stroke duration accept;
// the test shows that a refused value is marked only while its test is ticked, and that a run
// started for a ticked test with such a value is refused and logged.
TEST_F(DiagnosticsHubPageTest, AParameterOfATestLeftOutShowsNoMarkUntilItsTestIsTicked)
{
    // The device's settings: start 20, stop 60, both holds and the durations
    // 0, time to target 0: the step hold and the partial stroke duration are
    // below what their tests take. Shown by coming back to the page.
    const auto showZeroHoldSettings = [this] {
        // The device's settings are read when the hub is activated, so the reply is scripted while
        // another page is shown and the hub is then selected again.
        select(DashboardCode);
        scriptData(253,
            QByteArray::fromHex("0100"
                                "41A00000"
                                "42700000"
                                "00000000"
                                "00000000"
                                "0000"));
        select(DiagnosticCode);
    };
    showHub();
    showZeroHoldSettings();
    // A precondition: both edits must hold the refused 0 for the mark checks below to mean
    // anything.
    ASSERT_EQ(hubText(D::StepHoldEdit), QStringLiteral("0"));
    ASSERT_EQ(hubText(D::PSTDurationEdit), QStringLiteral("0"));
    const struct {
        int box;
        int edit;
        int mark;
        QString tip;
    } rows[] = {
        { D::StepBox, D::StepHoldEdit, D::StepHoldMark, QStringLiteral("Please enter values between 2 and 300") },
        { D::PSTBox, D::PSTDurationEdit, D::PSTDurationMark,
            QStringLiteral("Please enter whole numbers between 2 and 655") },
    };
    for (const auto& row : rows) {
        // The trace carries the edit's id, so a failure names the row.
        SCOPED_TRACE(row.edit);
        // Unticked, the edit cannot be reached, and its mark stays blank even though 0 is out of
        // range.
        EXPECT_FALSE(hubEnabled(row.edit));
        EXPECT_TRUE(markShowsValid(row.mark)) << "left out: no mark";
        EXPECT_EQ(hub().control(row.mark)->toolTip(), QString());
        // click toggles, so this ticks the row's test; the mark and tooltip now show the verdict
        // on the 0 already in the edit.
        click(row.box);
        EXPECT_TRUE(hubEnabled(row.edit));
        EXPECT_TRUE(markShowsInvalid(row.mark)) << "ticked: its verdict";
        EXPECT_EQ(hub().control(row.mark)->toolTip(), row.tip);
        // The one ticked test has a refused parameter, so Start stays off.
        EXPECT_FALSE(hubEnabled(D::StartButton));
        // A text refused while the test is ticked: its mark goes with the tick.
        setText(row.edit, "2,5");
        EXPECT_TRUE(markShowsInvalid(row.mark));
        // Unticking blanks both the mark and the tooltip, even though the refused text stays in
        // the edit.
        click(row.box);
        EXPECT_TRUE(markShowsValid(row.mark)) << "left out again";
        EXPECT_EQ(hub().control(row.mark)->toolTip(), QString());
        // Typed while left out (as the device's settings are shown), it is
        // judged as the test is ticked.
        setText(row.edit, "1e999");
        EXPECT_TRUE(markShowsValid(row.mark));
        // Ticked again, the stored text is judged then, without anything new being typed.
        click(row.box);
        EXPECT_TRUE(markShowsInvalid(row.mark));
        EXPECT_EQ(hub().control(row.mark)->toolTip(), row.tip) << "a number too large to hold is out of range";
        // 12 lies in both rows' ranges, 2 to 300 and 2 to 655, and is a whole number, so the mark
        // clears and its tooltip empties.
        setText(row.edit, "12");
        EXPECT_TRUE(markShowsValid(row.mark)) << "taken after a refusal";
        EXPECT_EQ(hub().control(row.mark)->toolTip(), QString());
        // Unticks the row's test, so the next row starts with no box ticked.
        click(row.box);
    }
    // The device's settings shown again leave the marks of tests left out blank.
    showZeroHoldSettings();
    EXPECT_TRUE(markShowsValid(D::StepHoldMark));
    EXPECT_TRUE(markShowsValid(D::PSTDurationMark));
    // A run refused for a ticked test's parameter says why in the same words as its page.
    click(D::StepBox);
    const QString line = QStringLiteral(
        "CDiagnosticsMain multi tests not started: \"0\" is not one of the values between 2 and 300");
    // The count before the run lets a line already in the log from earlier passes be told apart
    // from the one this run writes.
    const qsizetype before = logTexts().count(line);
    // Cleared so that the check on request 233 below sees only what this run sends.
    device().clearRequests();
    // RunSequence is called directly, so the refusal comes from the run itself and not from a
    // disabled Start button.
    hub().RunSequence();
    EXPECT_EQ(logTexts().count(line), before + 1);
    // No start request goes out for the refused run.
    EXPECT_TRUE(framesOf(233).empty());
}

// Every typed text either leaves the mark blank and sends its value in the test's start request,
// or marks the edit and sends nothing; both device models are checked, and each sent value is
// compared byte for byte at its offset.
TEST_F(DiagnosticsHubPageTest, OnlyTickedParametersWhoseWholeTextIsANumberInTheirRangeStartARun)
{
    const char* position = "Please enter values between -5 and 105";
    // Pairs a parameter's edit, mark and refusal hint with the box whose tick decides whether the
    // parameter is judged at all.
    struct Field {
        TypedSettingField setting;
        int box; // the test the parameter belongs to
    };
    const Field rampStart { { D::RampStartEdit, D::RampStartMark, position }, D::RampBox };
    const Field rampStop { { D::RampStopEdit, D::RampStopMark, position }, D::RampBox };
    const Field rampHold { { D::RampHoldEdit, D::RampHoldMark, "Please enter values between 2 and 30" }, D::RampBox };
    const Field rampDuration { { D::RampDurationEdit, D::RampDurationMark, "Please enter values between 1 and 300" },
        D::RampBox };
    const Field stepStart { { D::StepStartEdit, D::StepStartMark, position }, D::StepBox };
    const Field stepStop { { D::StepStopEdit, D::StepStopMark, position }, D::StepBox };
    const Field stepHold { { D::StepHoldEdit, D::StepHoldMark, "Please enter values between 2 and 300" }, D::StepBox };
    const Field pstStart { { D::PSTStartEdit, D::PSTStartMark, position }, D::PSTBox };
    const Field pstStop { { D::PSTStopEdit, D::PSTStopMark, position }, D::PSTBox };
    // The partial stroke page writes the time to target in hundredths and
    // the duration in whole seconds; the ramp and step holds go as floats.
    const Field pstTarget { { D::PSTTimeToTargetEdit, D::PSTTimeToTargetMark,
                                "Please enter values between 0 and 655 in steps of 0.01" },
        D::PSTBox };
    const Field pstDuration {
        { D::PSTDurationEdit, D::PSTDurationMark, "Please enter whole numbers between 2 and 655" }, D::PSTBox
    };
    const Field settling { { D::SettlingEdit, D::SettlingMark, "Please Enter the value between 6 and 2147483" },
        D::HDRLBox };
    struct Case {
        const Field* field;
        const char* text;
        // An offset in bytes; in the frame text each byte takes three characters, two hex digits
        // and a space, so byte 16 begins at character 48.
        int at; // where the value lies in the test's start request (bytes); -1: the HDRL run
        // For an HDRL case this is the settling timer's expected delay, written as a decimal
        // string.
        const char* sent; // nullptr: the mark shows and the run does not start
    };
    std::vector<Case> cases;
    // Each of the twelve parameters is paired with every text in NotANumberTexts, all expected to
    // be refused.
    for (const Field* field : { &rampStart, &rampStop, &rampHold, &rampDuration, &stepStart, &stepStop, &stepHold,
             &pstStart, &pstStop, &pstTarget, &pstDuration, &settling }) {
        for (const char* text : NotANumberTexts)
            cases.push_back({ field, text, 0, nullptr });
    }
    cases.insert(cases.end(),
        {
            { &rampHold, "31", 0, nullptr },
            { &rampHold, "-1", 0, nullptr },
            { &rampHold, "-5", 0, nullptr },
            { &rampHold, "1.99999999", 0, nullptr }, // 2 in single precision
            { &rampHold, "2", 16, "40 00 00 00" },
            { &rampHold, "2.5", 16, "40 20 00 00" },
            { &rampHold, "5.5", 16, "40 B0 00 00" },
            { &rampHold, "30", 16, "41 F0 00 00" },
            { &rampDuration, "0", 0, nullptr },
            { &rampDuration, "1", 12, "3F 80 00 00" },
            { &rampDuration, "2.5", 12, "40 20 00 00" },
            { &rampDuration, "300", 12, "43 96 00 00" },
            { &stepStart, "-5.01", 0, nullptr },
            { &stepStart, "-5", 4, "C0 A0 00 00" },
            { &stepStart, "-1", 4, "BF 80 00 00" },
            { &stepStart, "5.5", 4, "40 B0 00 00" },
            { &stepHold, "-1", 0, nullptr },
            { &stepHold, "2.5", 16, "40 20 00 00" },
            { &pstTarget, "-1", 0, nullptr },
            { &pstTarget, "-0.001", 0, nullptr }, // would be written as 0
            { &pstTarget, "5.555", 0, nullptr }, // finer than a hundredth
            { &pstTarget, "655.001", 0, nullptr }, // would be written as 655
            { &pstTarget, "656", 0, nullptr },
            { &pstTarget, "0", 20, "00 00" },
            { &pstTarget, "2.5", 20, "00 FA" },
            { &pstTarget, "5.5", 20, "02 26" },
            { &pstTarget, "5.55", 20, "02 2B" },
            { &pstTarget, "655", 20, "FF DC" },
            { &pstDuration, "-1", 0, nullptr },
            { &pstDuration, "1.99", 0, nullptr },
            { &pstDuration, "2.5", 0, nullptr }, // the test would run 2 s
            { &pstDuration, "5.5", 0, nullptr },
            { &pstDuration, "655.4", 0, nullptr }, // would run 655 s
            { &pstDuration, "656", 0, nullptr },
            { &pstDuration, "2", 16, "40 00 00 00" },
            { &pstDuration, "655", 16, "44 23 C0 00" },
            { &settling, "-1", 0, nullptr },
            { &settling, "99999999", 0, nullptr },
            { &settling, "2147483.01", 0, nullptr },
            { &settling, "6.5", -1, "6500" },
            { &settling, "2147483", -1, "2147483000" },
        });
    // Each model gets a fresh application, set up by showHub(path) and torn down after its cases.
    for (const char* path : { K90Path, K40Path }) {
        showHub(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + " \"" + c.text + "\" in " + std::to_string(c.field->setting.edit));
            // Only the parameter's own test ticked.
            for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox }) {
                // Toggles each box whose tick does not match, leaving exactly the parameter's own
                // test ticked, whatever the previous case left.
                if (hubChecked(box) != (box == c.field->box))
                    click(box);
            }
            // Refilled first, so only the typed text can be what refuses the run.
            fillParameters();
            type(c.field->setting.edit, c.text);
            EXPECT_EQ(hubText(c.field->setting.edit), QString::fromLatin1(c.text)) << "shown as typed";
            // The mark shows refused exactly when the case expects nothing to be sent.
            EXPECT_EQ(showsRefusedMark(hub(), c.field->setting.mark), !c.sent);
            EXPECT_EQ(hubEnabled(D::StartButton), bool(c.sent));
            // Requests and prompt records are cleared so that the checks below see only what this
            // case's Start does.
            device(path).clearRequests();
            prompts().clearRecords();
            if (!c.sent) {
                EXPECT_EQ(hub().control(c.field->setting.mark)->toolTip(), refusedTip(c.text, c.field->setting.tip));
                // No question is queued: Start must ask none and send nothing.
                hub().RunSequence();
                processEvents();
                EXPECT_TRUE(sent(path).isEmpty()) << joined(sent(path));
                EXPECT_FALSE(run().m_bMultiTestRunning);
                // startsWith is case-sensitive, so the settling hint, which begins "Please Enter",
                // is not checked against the log.
                if (QString::fromLatin1(c.field->setting.tip).startsWith(QStringLiteral("Please enter "))) {
                    EXPECT_TRUE(logNamesRefusedText(logTexts(), c.text, c.field->setting.tip));
                }
                // A refused case has no run to stop, so it skips the clean-up below.
                continue;
            }
            startRun();
            if (c.at < 0) {
                // The HDRL run sends one fixed frame; the settling value shows only in the timer's
                // delay.
                EXPECT_EQ(framesOf(203, path), QStringList { QStringLiteral("CB 03 40 00 00") });
                // The "sent" string is read as an integer: "6500" becomes 6500.
                EXPECT_EQ(clock().dueIn(&hdrl(), CHDRLTest::SettlingTimerId), QString::fromLatin1(c.sent).toLongLong());
            } else {
                const QStringList starts = framesOf(233, path);
                ASSERT_EQ(starts.size(), 1);
                // With at 16 and "40 00 00 00" (11 characters), the slice starts at character 48
                // and runs 11 characters.
                EXPECT_EQ(starts[0].mid(3 * c.at, int(qstrlen(c.sent))), QString::fromLatin1(c.sent))
                    << starts[0].toStdString();
            }
            // Back to the hub: the test stops and the run ends.
            select(DiagnosticCode);
            processEvents();
            ASSERT_FALSE(run().m_bMultiTestRunning);
        }
        // Both resets are needed before the next model's showHub, so nothing from this model's
        // application or simulator hooks leaks into the next.
        m_app.reset();
        SimTestHooks::reset();
    }
}

// Start needs at least one ticked box and every parameter of the ticked tests valid; refused
// values in unticked tests, shown unmarked, do not hold it.
TEST_F(DiagnosticsHubPageTest, StartNeedsOnlyTheTickedTestsParametersValid)
{
    for (const char* path : { K40Path, K90Path }) {
        SCOPED_TRACE(path);
        // The simulator's stored settings are all 0: the step hold and the
        // partial stroke duration show as 0, invalid, in edits the user
        // cannot reach with their boxes unticked, which show no mark; the
        // ramp hold is raised to 2.
        showHub(path);
        for (int mark : { D::StepHoldMark, D::PSTDurationMark })
            EXPECT_TRUE(markShowsValid(mark)) << mark;
        // The marks are blank, but the stored zeros are still held to be invalid underneath.
        EXPECT_FALSE(hub().parameterValid(D::Parameter::StepHold));
        EXPECT_FALSE(hub().parameterValid(D::Parameter::PstDuration));
        EXPECT_TRUE(markShowsValid(D::RampHoldMark));
        for (int edit : { D::RampHoldEdit, D::StepHoldEdit, D::PSTDurationEdit })
            EXPECT_FALSE(hubEnabled(edit)) << edit;
        // No box is ticked, so Start is off even though most parameters are valid.
        EXPECT_FALSE(hubEnabled(D::StartButton));
        // The settling time shown is valid, so ticking the HDRL test alone turns Start on.
        click(D::HDRLBox);
        EXPECT_TRUE(hubEnabled(D::StartButton));
        // A ticked group's invalid value holds Start until it is fixed or unticked.
        click(D::StepBox);
        EXPECT_TRUE(markShowsInvalid(D::StepHoldMark));
        EXPECT_FALSE(hubEnabled(D::StartButton));
        click(D::StepBox);
        EXPECT_TRUE(hubEnabled(D::StartButton));
        click(D::RampBox);
        EXPECT_TRUE(hubEnabled(D::StartButton));
        // type adds to the text already in the edit; "1" is refused and "5" taken, so Start
        // follows each verdict.
        type(D::RampHoldEdit, "1");
        EXPECT_FALSE(hubEnabled(D::StartButton));
        type(D::RampHoldEdit, "5");
        EXPECT_TRUE(hubEnabled(D::StartButton));
        // Unticks the ramp, leaving the HDRL test the only one ticked.
        click(D::RampBox);
        // The run starts with the HDRL test alone.
        startRun();
        // The run moves to the HDRL page.
        EXPECT_EQ(tree().selectedPageCode(), HDRLCode);
        EXPECT_TRUE(hdrl().running());
        // Stopped before the application is reset for the next model.
        hdrl().OnStop();
        processEvents();
        m_app.reset();
        SimTestHooks::reset();
    }
}

// The edits show any key the user types, in or out of range; range checks come from the marks, not
// from refusing keys.
TEST_F(DiagnosticsHubPageTest, EveryParameterShowsItsKeysAsTyped)
{
    showHub();
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
        tick(box);
    for (int edit : { D::RampStartEdit, D::RampStopEdit, D::RampHoldEdit, D::RampDurationEdit, D::StepStartEdit,
             D::StepStopEdit, D::StepHoldEdit, D::PSTStartEdit, D::PSTStopEdit, D::PSTTimeToTargetEdit,
             D::PSTDurationEdit, D::SettlingEdit }) {
        // -7.5 is out of range for every parameter, so the shown text proves that the keys are
        // kept rather than clipped.
        type(edit, "-7.5");
        EXPECT_EQ(hubText(edit), QStringLiteral("-7.5")) << edit;
    }

    // The device's 5.55 s in the time to target: its "." deleted and typed
    // again gives the same time back, taken.
    select(DashboardCode);
    scriptData(253,
        QByteArray::fromHex("0100"
                            "41A00000"
                            "42200000"
                            "41200000"
                            "40400000"
                            "022B"));
    select(DiagnosticCode);
    auto* target = hub().controlAs<QLineEdit>(D::PSTTimeToTargetEdit);
    EXPECT_EQ(target->text(), QStringLiteral("5.55"));
    // Position 2 sits just after the "." in "5.55"; backspace removes it, giving "555" with the
    // cursor at 1.
    target->setCursorPosition(2);
    target->backspace();
    EXPECT_EQ(target->text(), QStringLiteral("555"));
    // 555 is a whole number between 0 and 655, so even the shortened text is taken.
    EXPECT_TRUE(markShowsValid(D::PSTTimeToTargetMark));
    // Inserted at the cursor, now at 1, the "." gives "5.55" back.
    target->insert(QStringLiteral("."));
    EXPECT_EQ(target->text(), QStringLiteral("5.55"));
    EXPECT_TRUE(markShowsValid(D::PSTTimeToTargetMark));
}

// Each box enables its own group's controls and no others; the ramp group includes the
// bidirectional box.
TEST_F(DiagnosticsHubPageTest, ABoxEnablesTheEditsOfItsOwnGroup)
{
    showHub();
    const struct {
        int box;
        std::vector<int> group;
    } groups[] = {
        { D::RampBox,
            { D::RampStartEdit, D::RampStopEdit, D::RampHoldEdit, D::RampDurationEdit, D::BidirectionalBox } },
        { D::StepBox, { D::StepStartEdit, D::StepStopEdit, D::StepHoldEdit } },
        { D::PSTBox, { D::PSTStartEdit, D::PSTStopEdit, D::PSTTimeToTargetEdit, D::PSTDurationEdit } },
        { D::HDRLBox, { D::SettlingEdit } },
    };
    // Before any box is ticked, every group's controls are disabled.
    for (const auto& g : groups) {
        for (int id : g.group)
            EXPECT_FALSE(hubEnabled(id)) << id << " before the box";
    }
    EXPECT_FALSE(hubEnabled(D::StartButton));
    EXPECT_FALSE(hubEnabled(D::StopButton));
    // The settling time shows 6 before anything is typed.
    EXPECT_EQ(hubText(D::SettlingEdit), QStringLiteral("6"));
    // The boxes are ticked one by one and stay ticked, so after each click every group is checked
    // against its own box's state.
    for (const auto& g : groups) {
        click(g.box);
        for (const auto& other : groups) {
            for (int id : other.group)
                EXPECT_EQ(hubEnabled(id), hubChecked(other.box)) << id << " after " << g.box;
        }
    }
    // Unticking each box disables its group again.
    for (const auto& g : groups) {
        click(g.box);
        for (int id : g.group)
            EXPECT_FALSE(hubEnabled(id)) << id << " unticked";
    }
}

// Activating the hub reads the device's settings again, replaces what the edits showed, keeps the
// typed settling time, and empties both the shown list and the run's status list.
TEST_F(DiagnosticsHubPageTest, ActivationShowsTheDeviceSettingsAndEmptiesTheList)
{
    showHub();
    tick(D::RampBox);
    fillParameters();
    setText(D::SettlingEdit, "7.5");
    // A status line left from before, which activation must clear.
    run().m_TestStatusList.AddString(QStringLiteral("Step test completed"));
    select(DashboardCode);
    // The device's settings: floats 12.5, 87.5, 1.5, 0.5 and 599 hundredths.
    scriptData(253,
        QByteArray::fromHex("0100"
                            "41480000"
                            "42AF0000"
                            "3FC00000"
                            "3F000000"
                            "0257"));
    // Cleared so that the count below sees only the read made by activation.
    device().clearRequests();
    select(DiagnosticCode);
    // Exactly one request 253 per activation.
    EXPECT_EQ(framesOf(253).size(), 1u);
    const struct {
        int edit;
        const char* text;
    } shown[] = {
        { D::RampStartEdit, "12.5" },
        { D::StepStartEdit, "12.5" },
        { D::PSTStartEdit, "12.5" },
        { D::RampStopEdit, "87.5" },
        { D::StepStopEdit, "87.5" },
        { D::PSTStopEdit, "87.5" },
        { D::RampHoldEdit, "2" },
        { D::RampDurationEdit, "2" },
        { D::StepHoldEdit, "0.5" },
        { D::PSTDurationEdit, "0.5" },
        { D::PSTTimeToTargetEdit, "5.99" },
        { D::SettlingEdit, "7.5" },
    };
    // The settling time keeps the 7.5 typed before leaving the page.
    for (const auto& s : shown)
        EXPECT_EQ(hubText(s.edit), QString::fromLatin1(s.text)) << s.edit;
    // The stored hold of 0.5 s is raised to the least the ramp takes, which
    // the hub does not mark: with the ramp ticked, Start is on.
    EXPECT_TRUE(markShowsValid(D::RampHoldMark));
    EXPECT_TRUE(hub().parameterValid(D::Parameter::RampHold));
    // The step and partial stroke tests are left out: their refused
    // parameters show no mark until they are ticked.
    EXPECT_TRUE(markShowsValid(D::StepHoldMark));
    EXPECT_TRUE(markShowsValid(D::PSTDurationMark));
    EXPECT_FALSE(hub().parameterValid(D::Parameter::StepHold));
    EXPECT_FALSE(hub().parameterValid(D::Parameter::PstDuration));
    // The stored time to target is taken as it is.
    EXPECT_TRUE(markShowsValid(D::PSTTimeToTargetMark));
    // The ramp is the only ticked test, and its parameters are valid, so Start is on.
    EXPECT_TRUE(hubEnabled(D::StartButton));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(run().m_TestStatusList.lines().isEmpty());

    // The settling time keeps its text and its validity, and its mark shows
    // it again: a value that holds Start back is never shown unmarked.
    tick(D::HDRLBox);
    // 3 is below the settling minimum of 6.
    setText(D::SettlingEdit, "3");
    select(DashboardCode);
    select(DiagnosticCode);
    // Going to another page and back keeps the refused text as it was typed.
    EXPECT_EQ(hubText(D::SettlingEdit), QStringLiteral("3"));
    EXPECT_TRUE(markShowsInvalid(D::SettlingMark));
    EXPECT_EQ(
        hub().control(D::SettlingMark)->toolTip(), QStringLiteral("Please Enter the value between 6 and 2147483"));
    // The refusal is held underneath as well as shown by the mark.
    EXPECT_FALSE(hub().parameterValid(D::Parameter::Settling));
}

// A stored time to target, in whole hundredths, is shown as text and written back by Start as the
// same word.
TEST_F(DiagnosticsHubPageTest, AStoredTimeToTargetComesBackAsItWasStored)
{
    showHub();
    // Each word is scripted as the last two bytes of the reply 253, after the floats.
    for (const uint16_t word : { 599, 499, 29, 1200 }) {
        // Stored: floats 20, 60, 0, 6 and the time to target.
        select(DashboardCode);
        scriptData(253,
            QByteArray::fromHex("0100"
                                "41A00000"
                                "42700000"
                                "00000000"
                                "40C00000")
                + words({ word }));
        select(DiagnosticCode);
        tick(D::PSTBox);
        const QString shown = hubText(D::PSTTimeToTargetEdit);
        // Each stored value must be shown as a time that the partial stroke test takes.
        ASSERT_TRUE(hubEnabled(D::StartButton)) << shown.toStdString();
        // Start stores the shown text back into the settings the partial stroke page sends.
        prompts().answerMessage(Prompts::IdYes, Movement);
        click(D::StartButton);
        processEvents();
        // The word Start writes must equal the word stored: the shown text turns back into the
        // same hundredths.
        EXPECT_EQ(data().SigSettingsRequest.Word, word) << shown.toStdString();
        EXPECT_TRUE(pst().testRunning());
        click(D::StopButton);
        pst().StopPartialStrokeTest();
        processEvents();
        // Both flags are cleared, so the next pass starts a run without them left set by this one.
        run().m_bStepDone = run().m_bRampDone = false;
    }
}

// Each navigation button selects its page by code; the hub's own button is disabled and leaves the
// page as it is.
TEST_F(DiagnosticsHubPageTest, NavigationButtonsSelectTheirPages)
{
    showHub();
    const struct {
        int button;
        int code;
    } buttons[] = {
        { D::DashboardButton, 1 },
        { D::AlarmsButton, 2 },
        { D::HealthButton, 3 },
        { D::CalibrationButton, 5 },
        { D::ConfigurationButton, 6 },
        { D::DataLoggerButton, 44 },
        { D::TrendsButton, 45 },
        { D::RampTestButton, 41 },
        { D::StepTestButton, 42 },
        { D::HDRLButton, 43 },
        { D::PSTButton, 46 },
    };
    for (const auto& b : buttons) {
        // Back on the hub before each button, since each click leaves it.
        select(DiagnosticCode);
        ASSERT_TRUE(hubEnabled(b.button)) << b.button;
        click(b.button);
        processEvents();
        EXPECT_EQ(tree().selectedPageCode(), b.code) << b.button;
    }
    select(DiagnosticCode);
    // The button reads "PST" while the tree item it selects has the full name.
    EXPECT_EQ(hub().windowText(D::PSTButton), QStringLiteral("PST"));
    EXPECT_EQ(tree().currentItem()->text(0), QStringLiteral("Diagnostic"));
    click(D::PSTButton);
    EXPECT_EQ(tree().currentItem()->text(0), QStringLiteral("Partial Stroke Test"));
    select(DiagnosticCode);
    // On its own page, the Diagnostic button is disabled, and clicking it keeps the hub selected.
    EXPECT_FALSE(hubEnabled(D::DiagnosticButton));
    click(D::DiagnosticButton);
    processEvents();
    EXPECT_EQ(tree().selectedPageCode(), DiagnosticCode);
}

TEST_F(DiagnosticsHubPageTest, SmallerModelWithoutTheOptionHasNoTrendsNoPstAndHealthDoesNothing)
{
    // 0x20 is bit 5 of the byte at 0x28; the two passes run with the option off and on.
    for (const uint8_t config28 : { uint8_t(0x00), uint8_t(0x20) }) {
        SCOPED_TRACE(testing::Message() << "0x28 = " << int(config28));
        start({ QStringLiteral("/dSim/K40/PV-102") });
        // Advanced before the byte is set and OnInitialUpdate reads the device again.
        clock().advance(2000);
        device(K40Path).setMiscByte(0x28, config28);
        tree().OnInitialUpdate();
        // A precondition: the data must reflect the byte just set.
        ASSERT_EQ(data().Config28Bit5 != 0, config28 != 0);
        select(DiagnosticCode);
        const bool gated = config28 == 0;
        // Without the option, the trends button, the PST button and the PST box are disabled.
        for (int id : { D::TrendsButton, D::PSTButton, D::PSTBox })
            EXPECT_EQ(hubEnabled(id), !gated) << id;
        // These stay enabled on both passes.
        for (int id : { D::HealthButton, D::DashboardButton, D::RampTestButton, D::DataLoggerButton, D::RampBox })
            EXPECT_TRUE(hubEnabled(id)) << id;
        click(D::HealthButton);
        processEvents();
        // Without the option, the enabled Health button leaves the hub selected; with it, page 3
        // is shown.
        EXPECT_EQ(tree().selectedPageCode(), gated ? DiagnosticCode : 3);
        // A fresh application for each pass.
        m_app.reset();
    }
}

// A ticked PST box loses its tick and its group when the option goes, while the other boxes keep
// theirs.
TEST_F(DiagnosticsHubPageTest, APartialStrokeBoxTickedBeforeTheOptionWentIsUntickedWithItsGroup)
{
    // A run would otherwise wait for a partial stroke page that cannot be shown.
    start({ QStringLiteral("/dSim/K40/PV-102") });
    clock().advance(2000);
    device(K40Path).setMiscByte(0x28, 0x20);
    tree().OnInitialUpdate();
    select(DiagnosticCode);
    tick(D::PSTBox);
    tick(D::StepBox);
    ASSERT_TRUE(hubEnabled(D::PSTStartEdit));
    // The option is removed after the boxes are ticked; OnInitialUpdate reads the device again.
    device(K40Path).setMiscByte(0x28, 0x00);
    tree().OnInitialUpdate();
    select(DiagnosticCode);
    EXPECT_FALSE(hubChecked(D::PSTBox));
    EXPECT_FALSE(hubEnabled(D::PSTBox));
    for (int id : { D::PSTStartEdit, D::PSTStopEdit, D::PSTTimeToTargetEdit, D::PSTDurationEdit })
        EXPECT_FALSE(hubEnabled(id)) << id;
    // The step box, ticked alongside, keeps its tick.
    EXPECT_TRUE(hubChecked(D::StepBox));
}

TEST_F(DiagnosticsHubPageTest, EveryControlCarriesItsToolTip)
{
    showHub();
    // Each control's tooltip text is compared exactly, so spacing and spelling must stay as the
    // page sets them.
    expectToolTips(hub(),
        {
            { D::LedId, "LED status" },
            { D::ActiveId,
                "Active Indicator displays the highest priority active status indicator and its respective number." },
            { D::SourceId,
                "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
            { D::DashboardButton, "Go to the Dashboard page." },
            { D::AlarmsButton, "Go to the Alarms page." },
            { D::HealthButton, "Go to the Health Status page." },
            { D::DiagnosticButton, "Go to the Diagnostic page." },
            { D::CalibrationButton, "Go to the Calibration page." },
            { D::ConfigurationButton, "Go to the Configuration page." },
            { D::DataLoggerButton, "Go to the Online Data Logger." },
            { D::TrendsButton, "Go to the Online Trends." },
            { D::RampTestButton, "Go to the Offline Ramp Test." },
            { D::StepTestButton, "Go to the Offline Step Test." },
            { D::HDRLButton, "Go to the Offline Hysterisis Deadband Repeatability and Linearity Test." },
            { D::PSTButton, "Go to the Online Partial Stroke Test." },
            { D::RampStartEdit, "Start position of the test." },
            { D::RampStopEdit, " Stop position of the test." },
            { D::RampHoldEdit, "Time for data collection after Ramp test is finished." },
            { D::RampDurationEdit, "Time from Start to Stop Position." },
            { D::StepStartEdit, "Start position of the test." },
            { D::StepStopEdit, "Stop position of the test." },
            { D::StepHoldEdit, "Time from Start to Stop Position." },
            { D::PSTStartEdit, "Start position of the test." },
            { D::PSTStopEdit, "Stop position of the test." },
            { D::PSTTimeToTargetEdit, "Desired time limit to reach Target." },
            { D::PSTDurationEdit, "Time for data collection after Step is finished." },
            { D::SettlingEdit, "Position Settling Time." },
            { D::RampBox, "Check box to perform the Ramp Test." },
            { D::BidirectionalBox, "Check box to perform Ramp Test in both directions to calculate friction." },
            { D::StepBox, "Check box to perform the Step Test." },
            { D::PSTBox, "Check box to perform the Partial Stroke Test." },
            { D::HDRLBox, "Check box to perform the HDRL Test." },
            { D::StartButton, "Start the Multi test." },
            { D::StopButton, "Stop the Multi test." },
            { D::PrintButton, "print the All Test results and Device Configurations to the default printer." },
            { D::StatusList, "Selected Test status." },
        },
        { 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112 });
    // The report and printer controls work behind the page.
    ASSERT_TRUE(hub().report());
    ASSERT_TRUE(hub().printer());
    // Both exist but are hidden.
    EXPECT_FALSE(hub().report()->isVisible());
    EXPECT_FALSE(hub().printer()->isVisible());
}

// While the hub is shown, the status request 202 goes out every 20000 ms; after the hub is shown
// again, the first one goes out 1000 ms later.
TEST_F(DiagnosticsHubPageTest, StatusStripIsReadEvery20000msWhileTheHubIsShown)
{
    showHub();
    // One read after the first 20000 ms.
    clock().advance(20000);
    EXPECT_EQ(timesOf(QStringLiteral("202")).size(), 1u);
    select(DashboardCode);
    // Cleared before the hub is shown again, so the counts below see only requests from then on.
    device().clearRequests();
    select(DiagnosticCode);
    // Nothing is sent in the first 999 ms after the hub is shown again.
    clock().advance(999);
    EXPECT_TRUE(timesOf(QStringLiteral("202")).empty());
    clock().advance(1);
    clock().advance(20000);
    // Two reads: one at 1000 ms and one 20000 ms after it.
    EXPECT_EQ(timesOf(QStringLiteral("202")).size(), 2u);
}

} // namespace
