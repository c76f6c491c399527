// Every frame the device receives is in the program's log, in the order it
// was sent and in the form of every other request, whichever path laid it:
// start-up's identity read, the identity strip, the report header's version
// read and the trend memory's clear as much as the dispatchers' own.
#include "AppFrameTest.h"

#include "CIdentificationArea.h"
#include "CMainFrame.h"
#include "CNavigationView.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "SimulatedPositioner.h"

#include "diagnostics/CTrends.h"

#include <QAbstractButton>
#include <QRegularExpression>

#include <functional>
#include <string>

namespace
{

// A request line as the log shows it, for a frame [count][command][byte
// count][data...]: the direction, the count and the command, then bytes 2 to
// 24 (what lies past the frame is not compared).
QString requestLineStart(const char* direction, std::initializer_list<int> frame)
{
    const std::vector<int> r(frame);
    QString line = QString::fromLatin1(direction) + QString::number(r[0]).leftJustified(2) + QStringLiteral("  ")
        + QString::number(r[1]).leftJustified(4) + QStringLiteral(" - ");
    for (size_t i = 2; i < r.size(); ++i)
        line += QString::number(r[i]).rightJustified(4) + QLatin1Char(' ');
    return line;
}

class EveryFrameIsLogged : public AppFrameTest
{
protected:
    // The frames the log shows as sent, each as the device receives it
    // (command, byte count, data) in hex. A line ends with how the device
    // answered, after a bar.
    QStringList loggedFrames(qsizetype fromLine) const
    {
        static const QRegularExpression request(QStringLiteral("^(<-|->) +(\\d+) +(\\d+) +-((?: +\\d+){23}) \\| .+$"));
        QStringList frames;
        for (const QString& line : logTexts().mid(fromLine)) {
            const QRegularExpressionMatch match = request.match(line);
            if (!match.hasMatch())
                continue;
            const int count = match.captured(2).toInt();
            QByteArray frame(1, char(match.captured(3).toInt()));
            const QStringList rest = match.captured(4).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 0; i + 1 < count && i < rest.size(); ++i)
                frame.append(char(rest[i].toInt()));
            frames << QString::fromLatin1(frame.toHex(' ')).toUpper();
        }
        return frames;
    }
    QStringList receivedFrames(const char* path) const
    {
        QStringList frames;
        for (const SimRequest& request : SimTestHooks::device(QString::fromLatin1(path))->requests())
            frames << QString::fromLatin1(request.bytes.toHex(' ')).toUpper();
        return frames;
    }
};

struct FramePath {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> send;
    // The frames this path lays itself, as the device receives them and as
    // the log shows them.
    QStringList frames;
    QStringList lines;
};

TEST_F(EveryFrameIsLogged, EachFrameTheDeviceReceivedIsALogLineOfTheSameBytesInTheSameOrder)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        const qsizetype started = logTexts().size();
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(3000);
        // Start-up from the first frame on: the device's identity, the strip's
        // tag and poll address, and the first page's reads.
        const QStringList atStart = receivedFrames(path);
        ASSERT_FALSE(atStart.isEmpty());
        EXPECT_EQ(atStart.front(), QStringLiteral("00"));
        EXPECT_EQ(loggedFrames(started), atStart);
        EXPECT_EQ(logTexts().mid(started).value(0),
            requestLineStart("<- ", { 1, 0 }) + QStringList(23, "   0").join(' ') + QStringLiteral(" | answered"));

        const std::vector<FramePath> paths {
            { "identity strip", [] {}, [this] { frame().identityStrip()->ReadIdentity(); }, { "0D", "C8 03 CA F6 FE" },
                { requestLineStart("<- ", { 1, 13 }), requestLineStart("<- ", { 5, 200, 3, 202, 246, 254 }) } },
            { "report header", [] {},
                [this] {
                    FillReportHeader(app().records().m_ReportHeader, app().deviceData(), app().link().dispatch());
                },
                { "00" }, { requestLineStart("<- ", { 1, 0 }) } },
            { "trend memory clear",
                [this] {
                    tree().SelectItem(tree().itemForCode(45));
                    clock().advance(1000);
                },
                [this] {
                    prompts().answerMessage(Prompts::IdOk, CTrends::ClearQuestion);
                    page<CTrends>().controlAs<QAbstractButton>(CTrends::ClearTrendsButton)->click();
                },
                { "B6 01 04" }, { requestLineStart("-> ", { 3, 182, 1, 4 }) } },
        };
        for (const FramePath& row : paths) {
            SCOPED_TRACE(row.name);
            row.prepare();
            device(path).clearRequests();
            const qsizetype before = logTexts().size();
            row.send();
            const QStringList received = receivedFrames(path);
            for (const QString& sent : row.frames)
                EXPECT_TRUE(received.contains(sent)) << sent.toStdString();
            EXPECT_EQ(loggedFrames(before), received);
            const QStringList added = logTexts().mid(before);
            for (const QString& line : row.lines) {
                bool found = false;
                for (const QString& text : added)
                    found = found || text.startsWith(line);
                EXPECT_TRUE(found) << line.toStdString() << "\n" << added.join('\n').toStdString();
            }
        }
        m_app.reset();
    }
}

} // namespace
