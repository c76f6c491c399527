// Every way a trends retrieval ends, against what the page shows right after
// it (the four plots and the count of rows acquired), what Save writes, what
// a Load of that file shows and what the report pictures: a row or a value
// the retrieval did not get is no point, in its own place, never a value of
// another retrieval, of a full scale held from before, or 0.
#include "TrendsPageTest.h"

#include "ReportPictures.h"

#include "SimFaults.h"
#include "core/ReportFrame.h"

#include <map>

using C = CTrends;

namespace
{

const char* const SignalNames[] = { "Position", "Command", "Deviation", "Friction", "Supply", "Temperature" };
const char* const PictureFields[] = { "RampGrph", "RampGrph2", "RampGrph3", "RampGrph4" };

struct Points {
    std::vector<double> xs;
    std::vector<double> ys;
    bool operator==(const Points&) const = default;
};

class TrendsRetrievalEndsTest : public TrendsPageTest
{
protected:
    static constexpr int DashboardCode = 1;

    // Every signal of every plot, by period and name.
    std::map<std::pair<int, QString>, Points> shown()
    {
        std::map<std::pair<int, QString>, Points> points;
        for (int p = 0; p < 4; ++p)
            for (const char* name : SignalNames)
                points[{ p, QString::fromLatin1(name) }] = { xs(p, name), ys(p, name) };
        return points;
    }
    std::vector<QImage> printedPictures(const QString& pdf)
    {
        ownProgramFolder({ "TrendRept.xml", "TrendRept_K40.xml" });
        prompts().answerFile(pdf, QStringLiteral("Save Trend Report As"));
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(C::PrintReportButton);
        const ReportDocument document = ReportPictures::reportOf(trends());
        std::vector<QImage> pictures;
        for (const char* field : PictureFields)
            pictures.push_back(ReportPictures::pictureIn(document, field));
        return pictures;
    }
    static std::vector<double> wholeNumbers(int from, int to, std::initializer_list<int> leftOut = {})
    {
        std::vector<double> out;
        for (int x = from; x <= to; ++x)
            if (std::find(leftOut.begin(), leftOut.end(), x) == leftOut.end())
                out.push_back(x);
        return out;
    }
};

TEST_F(TrendsRetrievalEndsTest, ARowOrValueTheRetrievalDidNotGetIsNoPointOnThePageInTheFileAfterALoadAndOnPaper)
{
    enum class End {
        RetrievedToItsEnd,
        Stopped,
        PageLeft,
        DayRowsAnsweredWithoutData,
        RowsUnanswered,
        FullScaleUnanswered,
        DeviceNeverReadyAfterAnEarlierRetrieval,
    };
    struct Case {
        const char* what;
        End end;
        const char* counter;
        // The x of every point of each period's Position, and of its Supply.
        std::vector<double> positionXs[4];
        bool supply;
    };
    const Case cases[] = {
        { "retrieved to its end", End::RetrievedToItsEnd, "91",
            { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12), wholeNumbers(1, 25) }, true },
        { "stopped after 37 rows", End::Stopped, "37", { wholeNumbers(1, 24), wholeNumbers(1, 13), {}, {} }, true },
        { "the page left after 37 rows", End::PageLeft, "37", { wholeNumbers(1, 24), wholeNumbers(1, 13), {}, {} },
            true },
        // The device gave rows 30 and 31 (days 7 and 8) without their data:
        // the days after them stay on their own days.
        { "two day rows answered without data", End::DayRowsAnsweredWithoutData, "89",
            { wholeNumbers(1, 24), wholeNumbers(1, 30, { 7, 8 }), wholeNumbers(1, 12), wholeNumbers(1, 25) }, true },
        // Two requests unanswered: the device gives its rows on, the last
        // two years are not reached.
        { "two rows unanswered", End::RowsUnanswered, "89",
            { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12), wholeNumbers(1, 23) }, true },
        // The full scale changed since another page read it, and the read
        // at Retrieve went unanswered.
        { "the full scale unanswered", End::FullScaleUnanswered, "91",
            { wholeNumbers(1, 24), wholeNumbers(1, 30), wholeNumbers(1, 12), wholeNumbers(1, 25) }, false },
        // A retrieval whose device never got ready, after a whole one.
        { "the device never ready", End::DeviceNeverReadyAfterAnEarlierRetrieval, "0", { {}, {}, {}, {} }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage();
        const QString noSupplyLine
            = QStringLiteral("CTrends pressure full scale not read: the supply trend gets no points");
        const qsizetype noSupplyLinesBefore = logTexts().filter(noSupplyLine).size();
        SimFaults& faults = SimTestHooks::faults(device());
        switch (c.end) {
        case End::RetrievedToItsEnd:
            retrieve(92);
            break;
        case End::Stopped:
            retrieve(37);
            click(C::StopButton);
            clock().advance(C::RowMs);
            break;
        case End::PageLeft:
            retrieve(37);
            tree().SelectItem(tree().itemForCode(DashboardCode));
            clock().advance(10000);
            tree().SelectItem(tree().itemForCode(TrendsCode));
            clock().advance(1000);
            break;
        case End::DayRowsAnsweredWithoutData:
        case End::RowsUnanswered:
            retrieve(30);
            // A reply of its header and the row index alone.
            faults.inject(c.end == End::RowsUnanswered ? SimFault::NoResponse : SimFault::ShortReply, 2, 181, 5);
            clock().advance(62 * C::RowMs);
            break;
        case End::FullScaleUnanswered:
            device().setMiscLong(0x69, 15000);
            faults.injectOnMiscLong(SimFault::NoResponse, 1, 0x69);
            retrieve(92);
            break;
        case End::DeviceNeverReadyAfterAnEarlierRetrieval:
            retrieve(92);
            ASSERT_EQ(text(C::RowCounter), QStringLiteral("91"));
            device().holdTrendState(5);
            retrieve();
            clock().advance(10000);
            click(C::StopButton);
            break;
        }
        faults.clear();
        ASSERT_FALSE(enabled(C::StopButton));
        EXPECT_EQ(text(C::RowCounter), QString::fromLatin1(c.counter));
        const std::map<std::pair<int, QString>, Points> retrieved = shown();
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(xs(p, "Position"), c.positionXs[p]) << "plot " << p;
            EXPECT_EQ(xs(p, "Supply"), c.supply ? c.positionXs[p] : std::vector<double> {}) << "plot " << p;
        }
        EXPECT_EQ(
            logTexts().filter(noSupplyLine).size() - noSupplyLinesBefore, c.end == End::FullScaleUnanswered ? 1 : 0);
        if (c.end == End::DeviceNeverReadyAfterAnEarlierRetrieval) {
            // A retrieval that drew no row is no result, as before any.
            prompts().answerMessage(
                Prompts::IdOk, QStringLiteral("There is no result to print. Run the test or load a file first."));
            click(C::PrintReportButton);
            prompts().answerMessage(
                Prompts::IdOk, QStringLiteral("There is no result to save. Run the test or load a file first."));
            click(C::SaveButton);
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            m_app.reset();
            SimTestHooks::reset();
            continue;
        }
        const std::vector<QImage> retrievedPictures = printedPictures(tempPath(QStringLiteral("retrieved.pdf")));
        const QString file = tempPath(QStringLiteral("ended.trd"));
        prompts().answerFile(file, QStringLiteral("Save Trends Results As"));
        click(C::SaveButton);

        // Another retrieval over it, then the file.
        device().releaseTrendState();
        retrieve(5);
        click(C::StopButton);
        clock().advance(C::RowMs);
        prompts().answerFile(file, QStringLiteral("Open Trends Results"));
        click(C::LoadButton);
        ASSERT_TRUE(trends().FileLoaded);
        EXPECT_EQ(text(C::RowCounter), QString::fromLatin1(c.counter));
        EXPECT_EQ(shown(), retrieved);
        const std::vector<QImage> loadedPictures = printedPictures(tempPath(QStringLiteral("loaded.pdf")));
        for (size_t p = 0; p < 4; ++p) {
            ASSERT_FALSE(retrievedPictures[p].isNull()) << p;
            EXPECT_EQ(ReportPictures::distance(loadedPictures[p], retrievedPictures[p]), 0.0) << "picture " << p;
        }
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

} // namespace
