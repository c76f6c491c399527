// Every text the status edit of a step, ramp or partial stroke test page
// shows is read whole there. The edit is 211 px wide and shows the end of a
// longer text, so the user would never see how it starts ("Start not
// answered" cut to "t answered"): a write the device did not answer is
// named in a few words, and the whole sentence goes into a box and the log.
// Each row runs one page through one way its run goes, the widest counts
// of lost samples among them, and records every text the edit showed.
#include "TestPageRuns.h"

#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>

#include <functional>
#include <string>

namespace
{

class StatusTextsFit;

struct StatusRow {
    std::string name;
    Kind kind;
    // What the user does, and what the device does not answer, from the page shown.
    std::function<void(StatusTextsFit&)> run;
    // Texts the row must have shown, so that it ran the way it names.
    QStringList reached;
};

void PrintTo(const StatusRow& row, std::ostream* os)
{
    *os << row.name;
}

class StatusTextsFit : public TestPageRuns, public ::testing::WithParamInterface<StatusRow>
{
public:
    using AppFrameTest::clock;
    using UnansweredWritePages::inject;
    using UnansweredWritePages::positioner;

    Kind kind() const override { return GetParam().kind; }
    SimFaults& faults() { return SimTestHooks::faults(positioner()); }

    // Start, with the movement allowed and `boxes` boxes the page shows after.
    void pressStart(int boxes = 0)
    {
        typeAShortRun(/*bothWays=*/true);
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        expectBoxes(boxes);
        startOnThePage();
    }
    void pressStop(int boxes = 0)
    {
        expectBoxes(boxes);
        switch (kind()) {
        case Kind::Step:
            page<CStepTest>().OnStopTest();
            break;
        case Kind::Ramp:
            page<CRampTest>().StopRampTest();
            break;
        case Kind::PartialStroke:
            page<CPartialStrokeTest>().StopPartialStrokeTest();
            break;
        }
    }
    // The boxes the page tells the user in; what they say, other rows check.
    void expectBoxes(int boxes)
    {
        for (int k = 0; k < boxes; ++k)
            prompts().answerMessage(Prompts::IdOk);
    }
    void runToItsEnd()
    {
        for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
            clock().advance(1000);
        ASSERT_FALSE(running());
    }
    void retrieve()
    {
        page<CPartialStrokeTest>().StartSignatureRetrieval();
        runToItsEnd();
    }
    // The stop the page sends (twice), never answered: the device goes on
    // with its test. The ramp and the partial stroke stop with a start, after
    // `starts` starts still to come.
    void loseStops(int starts)
    {
        if (kind() == Kind::Step)
            faults().injectOnMiscByteWrite(SimFault::NoResponse, 2, 0x92);
        else
            faults().inject(SimFault::NoResponse, 2, 233, 0, SimFaults::Aim { starts });
    }
    // The next start.
    void loseStart(SimFault fault) { faults().inject(fault, 1, 233); }
    void loseEveryBlock() { faults().inject(SimFault::NoResponse, SimFaults::UntilCleared, 252); }
};

std::vector<StatusRow> rows()
{
    using T = StatusTextsFit;
    std::vector<StatusRow> out;
    const std::pair<Kind, const char*> kinds[]
        = { { Kind::Step, "step" }, { Kind::Ramp, "ramp" }, { Kind::PartialStroke, "partial stroke" } };
    for (const auto& [kind, name] : kinds) {
        const std::string n = name;
        const bool pst = kind == Kind::PartialStroke;
        out.push_back({ n + " whole run", kind,
            [pst](T& t) {
                t.pressStart();
                t.runToItsEnd();
                if (pst)
                    t.retrieve();
            },
            { kind == Kind::PartialStroke ? "Signature retrieved" : "Test completed" } });
        out.push_back({ n + " start never heard", kind,
            [](T& t) {
                t.loseStart(SimFault::NoResponse);
                t.pressStart(1);
            },
            { "Start not answered" } });
        out.push_back({ n + " start taken and stopped", kind,
            [](T& t) {
                t.loseStart(SimFault::CorruptChecksum);
                t.pressStart(1);
            },
            { "Start not answered; stopped" } });
        out.push_back({ n + " start and its stop unanswered", kind,
            [](T& t) {
                t.loseStart(SimFault::CorruptChecksum);
                t.loseStops(1);
                t.pressStart(1);
            },
            { "Stop not answered" } });
        out.push_back({ n + " stop unanswered", kind,
            [](T& t) {
                t.pressStart();
                t.clock().advance(2000);
                t.loseStops(0);
                t.pressStop(1);
            },
            { "Stop not answered" } });
        out.push_back({ n + " actuator flags not answered", kind,
            [](T& t) {
                t.faults().injectOnMiscByte(SimFault::NoResponse, 1, 0x28);
                t.pressStart(1);
            },
            { "Test not started: no answer" } });
    }
    out.push_back({ "step every block lost", Kind::Step,
        [](T& t) {
            t.pressStart();
            t.loseEveryBlock();
            t.runToItsEnd();
        },
        { "Retrieving: 208 samples lost (gaps)", "Completed: 208 samples lost (gaps)" } });
    out.push_back({ "partial stroke every block lost", Kind::PartialStroke,
        [](T& t) {
            t.pressStart();
            t.runToItsEnd();
            t.loseEveryBlock();
            t.retrieve();
        },
        { "Retrieving: 208 samples lost (gaps)", "Not retrieved: 208 samples lost" } });
    // The ramp's way back, after a way there of which every block was lost.
    out.push_back({ "ramp reverse never heard", Kind::Ramp,
        [](T& t) {
            t.pressStart();
            t.loseEveryBlock();
            t.loseStart(SimFault::NoResponse);
            t.expectBoxes(1);
            t.runToItsEnd();
        },
        { "Retrieving: 208 samples lost (gaps)", "Reverse unanswered: 208 lost" } });
    out.push_back({ "ramp reverse taken and stopped", Kind::Ramp,
        [](T& t) {
            t.pressStart();
            t.loseEveryBlock();
            t.loseStart(SimFault::CorruptChecksum);
            t.expectBoxes(1);
            t.runToItsEnd();
        },
        { "Reverse unanswered: 208 lost" } });
    out.push_back({ "ramp reverse and its stop unanswered", Kind::Ramp,
        [](T& t) {
            t.pressStart();
            t.loseEveryBlock();
            t.loseStart(SimFault::CorruptChecksum);
            t.loseStops(1);
            t.expectBoxes(1);
            t.runToItsEnd();
        },
        { "Stop unanswered: 208 samples lost" } });
    return out;
}

TEST_P(StatusTextsFit, EveryTextTheStatusEditShowsIsReadWhole)
{
    startOn(SimModel::K90, code());
    auto* edit = shown().controlAs<QLineEdit>(statusEdit());
    ASSERT_NE(edit, nullptr);
    QStringList texts;
    QObject receiver;
    QObject::connect(edit, &QLineEdit::textChanged, &receiver, [&texts](const QString& text) { texts << text; });
    GetParam().run(*this);
    for (const QString& reached : GetParam().reached)
        EXPECT_TRUE(texts.contains(reached)) << reached.toStdString() << " in " << texts.join(" | ").toStdString();
    // The room the edit's margins and cursor leave.
    ASSERT_EQ(edit->width(), 211);
    const int room = edit->contentsRect().width() - 6;
    const QFontMetrics metrics(edit->font());
    for (const QString& text : texts)
        EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWayARunGoes, StatusTextsFit, ::testing::ValuesIn(rows()),
    [](const ::testing::TestParamInfo<StatusRow>& info) { return UnansweredWritePages::nameOf(info.param.name); });

} // namespace
