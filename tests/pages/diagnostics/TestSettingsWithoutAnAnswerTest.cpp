// The test pages and the hub show the device's stored test settings (253) as
// they are shown, and a run sends what they show. A read the device did not
// answer (lost, a reply of no data, one cut short, one for another command)
// shows no settings: never the settings an earlier read left, which a Start
// would then send as the device's. The next showing reads them again.
#include "DiagnosticsHubPageTest.h"

#include "SimTestHooks.h"

#include <array>
#include <bit>
#include <string>
#include <vector>

namespace
{

using P = CPartialStrokeTest;
using R = CRampTest;
using S = CStepTest;

class TestSettingsWithoutAnAnswerTest : public DiagnosticsHubPageTest
{
protected:
    // A 253 reply's data: type 0 (before any test: every page's own), the
    // mode byte, the four floats and the time to target in hundredths.
    static QByteArray settingsData(std::array<float, 4> floats, uint16_t timeToTarget)
    {
        QByteArray data(2, '\0');
        for (float f : floats) {
            const uint32_t bits = std::bit_cast<uint32_t>(f);
            for (int shift : { 24, 16, 8, 0 })
                data.append(char(uint8_t(bits >> shift)));
        }
        data.append(char(uint8_t(timeToTarget >> 8))).append(char(uint8_t(timeToTarget)));
        return data;
    }

    struct Edit {
        int id;
        const char* shown; // as the first answer shows it
        const char* shownAgain; // as the next answered showing shows it
    };
    struct PageCase {
        const char* name;
        int code;
        std::vector<Edit> edits;
        const char* notReadLine;
    };

    static constexpr int TestPageStartButton = 474; // the same id on the four test pages
    static int startButtonOf(int code) { return code == DiagnosticCode ? int(D::StartButton) : TestPageStartButton; }

    FormPage& shownPage(int code) { return code == DiagnosticCode ? static_cast<FormPage&>(hub()) : testPage(code); }

    // Start as the user presses it, the handler run whether or not the
    // button would take the click.
    void pressStart(int code)
    {
        switch (code) {
        case DiagnosticCode:
            tick(D::StepBox);
            hub().RunSequence();
            break;
        case StepTestCode:
            step().OnStartTest();
            break;
        case RampTestCode:
            ramp().StartRampTest();
            break;
        default:
            pst().StartPartialStrokeTest();
        }
    }
};

} // namespace

TEST_F(TestSettingsWithoutAnAnswerTest, SettingsNotAnsweredShowNoValueAndNoRunSendsThem)
{
    // The device's settings on the first showing are 30 / 60 / 8 / 6 with a
    // time to target of 4.5 s; on the third 25 / 55 / 9 / 4 with 3 s.
    const PageCase pages[] = {
        { "hub", DiagnosticCode,
            { { D::RampStartEdit, "30", "25" }, { D::RampStopEdit, "60", "55" }, { D::RampHoldEdit, "6", "4" },
                { D::RampDurationEdit, "8", "9" }, { D::StepStartEdit, "30", "25" }, { D::StepStopEdit, "60", "55" },
                { D::StepHoldEdit, "6", "4" }, { D::PSTStartEdit, "30", "25" }, { D::PSTStopEdit, "60", "55" },
                { D::PSTTimeToTargetEdit, "4.5", "3" }, { D::PSTDurationEdit, "6", "4" } },
            "CDiagnosticsMain test settings not read: the parameters are left empty" },
        { "step", StepTestCode,
            { { S::StartEdit, "30", "25" }, { S::StopEdit, "60", "55" }, { S::HoldEdit, "6", "4" } },
            "CStepTest test settings not read: the settings are left empty" },
        { "ramp", RampTestCode,
            { { R::StartEdit, "30", "25" }, { R::StopEdit, "60", "55" }, { R::HoldEdit, "6", "4" },
                { R::DurationEdit, "8", "9" } },
            "CRampTest test settings not read: the settings are left empty" },
        { "partial stroke", PstCode,
            { { P::StartEdit, "30", "25" }, { P::StopEdit, "60", "55" }, { P::TimeToTargetEdit, "4.5", "3" },
                { P::DurationEdit, "6", "4" } },
            "CPartialStrokeTest test settings not read: the settings are left empty" },
    };
    enum class Way { Lost, NoData, CutShort, OtherCommand };
    const struct {
        const char* name;
        Way way;
    } ways[] = {
        { "lost", Way::Lost },
        { "a reply of no data", Way::NoData },
        { "a reply cut in the first setting", Way::CutShort },
        { "a reply for another command", Way::OtherCommand },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const PageCase& pageCase : pages) {
            for (const auto& way : ways) {
                SCOPED_TRACE(std::string(path) + " " + pageCase.name + ", " + way.name);
                start({ QStringLiteral("/d") + QString::fromLatin1(path) });
                clock().advance(2000);
                // The first showing: answered.
                scriptData(253, settingsData({ 30.0f, 60.0f, 8.0f, 6.0f }, 450), path);
                select(pageCase.code);
                clock().advance(1000);
                for (const Edit& edit : pageCase.edits)
                    ASSERT_EQ(shownPage(pageCase.code).windowText(edit.id), QString::fromLatin1(edit.shown)) << edit.id;

                // The second: not answered while the page is shown (the
                // strip's timer asks again while the settings show none).
                select(DashboardCode);
                clock().advance(1000);
                SimFaults& faults = SimTestHooks::faults(device(path));
                constexpr int Always = SimFaults::UntilCleared;
                switch (way.way) {
                case Way::Lost:
                    faults.inject(SimFault::NoResponse, Always, 253);
                    break;
                case Way::NoData:
                    faults.inject(SimFault::ShortReply, Always, 253, 4);
                    break;
                case Way::CutShort:
                    faults.inject(SimFault::ShortReply, Always, 253, 4 + 2 + 2);
                    break;
                case Way::OtherCommand:
                    faults.inject(SimFault::WrongEcho, Always, 253);
                    break;
                }
                const qsizetype logged = logTexts().count(QString::fromLatin1(pageCase.notReadLine));
                select(pageCase.code);
                clock().advance(1000);
                FormPage& page = shownPage(pageCase.code);
                for (const Edit& edit : pageCase.edits)
                    EXPECT_EQ(page.windowText(edit.id), QString()) << edit.id;
                // Said by the showing and by the strip's first refresh, which asks again.
                EXPECT_EQ(logTexts().count(QString::fromLatin1(pageCase.notReadLine)) - logged, 2);
                EXPECT_FALSE(page.control(startButtonOf(pageCase.code))->isEnabled());
                device(path).clearRequests();
                const size_t asked = prompts().messages().size();
                pressStart(pageCase.code);
                clock().advance(2000);
                EXPECT_TRUE(framesOf(233, path).isEmpty()) << joined(framesOf(233, path));
                EXPECT_EQ(prompts().messages().size(), asked) << "nothing to ask: nothing starts";

                // The third: answered again, shown again.
                faults.clear();
                select(DashboardCode);
                clock().advance(1000);
                scriptData(253, settingsData({ 25.0f, 55.0f, 9.0f, 4.0f }, 300), path);
                select(pageCase.code);
                clock().advance(1000);
                for (const Edit& edit : pageCase.edits)
                    EXPECT_EQ(shownPage(pageCase.code).windowText(edit.id), QString::fromLatin1(edit.shownAgain))
                        << edit.id;
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}
