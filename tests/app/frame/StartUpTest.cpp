/*
 * Tests start-up of the application frame through the AppFrameTest fixture: each test starts the
 * program with switch parameters (a /d device path, an /s server machine) and then checks the
 * device data, the navigation tree root, the help folder, the identity strip and the window
 * caption. The simulated positioner is steered through SimTestHooks (scripted replies, injected
 * faults, or a fault string in the environment) and through the fixture's clock, so retries and
 * pane flips happen only when a test advances time. Message boxes and help pages go to the
 * fixture's scripted prompts, which tests answer in advance and read back. One test runs the built
 * program as a separate process.
 */
#include "AppFrameTest.h"

#include "CForm2.h"
#include "CIdentificationArea.h"
#include "CMainFrame.h"
#include "CNavigationView.h"

#include "SimTestHooks.h"
#include "SimulatedPositioner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace
{
// Returns an empty string when the tree has no top-level item, so a frame without a root gives a
// plain mismatch instead of a null dereference.
QString rootText(CNavigationView& tree)
{
    return tree.topLevelItem(0) ? tree.topLevelItem(0)->text(0) : QString();
}
}

TEST_F(AppFrameTest, ServerOnAnotherMachineThatCannotBeReachedStillOpensTheWindowDisconnected)
{
    // The switch letter after the slash is stripped: "/dHART/ABC" gives the device path "HART/ABC"
    // and "/sPLANT1" gives the server machine "PLANT1"; the item id is that path with
    // "/Param/HART_Frame" appended.
    start({ QStringLiteral("/dHART/ABC"), QStringLiteral("/sPLANT1") });
    EXPECT_EQ(app().devicePath(), QStringLiteral("HART/ABC"));
    EXPECT_EQ(app().serverMachine(), QStringLiteral("PLANT1"));
    EXPECT_EQ(frame().m_strItemId, QStringLiteral("HART/ABC/Param/HART_Frame"));
    EXPECT_TRUE(frame().isVisible());
    // DeviceType stays 0 because no device was read.
    EXPECT_EQ(app().deviceData().DeviceType, 0);
    // No model was read: the root names none.
    EXPECT_EQ(rootText(tree()), QStringLiteral("No device"));
    // With no model read, the help folder falls back to the K90 folder.
    EXPECT_TRUE(app().helpFolder().endsWith(QStringLiteral("/SerratK90Clipwell/")));
    // Two seconds is when the connection pane first flips its state text.
    clock().advance(2000);
    EXPECT_EQ(frame().connectionPane()->windowText(CForm2::StateTextId), QStringLiteral("Disconnected"));
    EXPECT_TRUE(prompts().records().empty()) << "no box when the server cannot be created";
}

TEST_F(AppFrameTest, SmallerModelChoosesItsTreeRootHelpAndPictures)
{
    // A K40 path chooses model 6, its tree root and its help folder, and the identity strip shows
    // pictures 161, 162 and 131 instead of the K90's 130 and 136.
    start({ QStringLiteral("/dSim/K40/X") });
    EXPECT_EQ(app().deviceData().DeviceType, 6);
    EXPECT_EQ(rootText(tree()), QStringLiteral("Serrat K40"));
    EXPECT_TRUE(app().helpFolder().endsWith(QStringLiteral("/SerratK40Clipwell/")));
    EXPECT_EQ(frame().identityStrip()->image(0)->imageResource(), 161);
    EXPECT_EQ(frame().identityStrip()->image(1)->imageResource(), 162);
    EXPECT_EQ(frame().identityStrip()->image(2)->imageResource(), 131);
}

TEST_F(AppFrameTest, ItemTheServerRejectsShowsCommunicationError)
{
    // The server refuses every item, and the box it causes is answered before start() because that
    // box appears during start-up.
    SimTestHooks::rejectItems(true);
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("Communication Error."));
    start({ QStringLiteral("/dSim/K90/PV-101") });
    // Exactly one box is expected: it has the "MainFrm" caption and only an OK button, and the
    // window still opens with no device type read.
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("MainFrm"));
    EXPECT_EQ(prompts().messages()[0].buttons, Prompts::Buttons::Ok);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(app().deviceData().DeviceType, 0);
}

TEST_F(AppFrameTest, IdentityStripShowsTagPollAddressAndDeviceIdAndTitlesTheWindow)
{
    startK90();
    CIdentificationArea& strip = *frame().identityStrip();
    const QString tag = strip.windowText(CIdentificationArea::TagId);
    // The tag is shown padded to eight characters, as in "PV-101  " further down.
    EXPECT_EQ(tag.size(), 8);
    EXPECT_EQ(strip.windowText(CIdentificationArea::PollAddressId), QString::number(device().pollAddress()));
    // The path "Sim/K90/PV-101" counted from its 11th character gives "-101".
    EXPECT_EQ(strip.windowText(CIdentificationArea::DeviceIdId), QStringLiteral("-101"))
        << "the path from its 11th character";
    // The caption is the padded tag, a space, and the program title.
    EXPECT_EQ(frame().windowTitle(), tag + QStringLiteral(" CLIPWELL - Serrat XD HART Clipwell"));
    EXPECT_EQ(strip.image(0)->imageResource(), 130);
    EXPECT_EQ(strip.image(1)->imageResource(), 136);
    // The strip's own reads are not counted.
    EXPECT_EQ(app().deviceData().FailureCount, 0);
}

TEST_F(AppFrameTest, ShortIdentityRepliesShowNothingFromAbsentBytes)
{
    // Builds the app and calls InitInstance directly, because the scripted replies can only be
    // attached once the simulated device exists.
    m_app = std::make_unique<CSerratK90ClipwellApp>();
    // The device exists only once the server does; script it through a first start.
    m_app->InitInstance({ QStringLiteral("/dSim/K90/PV-101") });
    SimTestHooks::scriptReply(device(), 13, QByteArray::fromHex("0d0a0000"), -1);
    SimTestHooks::scriptReply(device(), 200, QByteArray::fromHex("c80300"), -1);
    CIdentificationArea& strip = *frame().identityStrip();
    // Both texts are blanked first, so an empty result after ReadIdentity comes from the short
    // replies and is not a leftover from start-up.
    strip.setWindowText(CIdentificationArea::TagId, QString());
    strip.setWindowText(CIdentificationArea::PollAddressId, QString());
    strip.ReadIdentity();
    EXPECT_EQ(strip.windowText(CIdentificationArea::TagId), QString());
    EXPECT_EQ(strip.windowText(CIdentificationArea::PollAddressId), QString());
}

// The identity strip reads the poll address and the tag once at start-up;
// one that goes unanswered is logged and asked again until the device gives
// it, and one that was answered is not asked again.
TEST_F(AppFrameTest, AnIdentityTextLostAtStartUpIsLoggedAndAskedAgainUntilAnswered)
{
    // Each case gives a fault string for the simulator, the log line expected for the lost text,
    // the strip field left empty, and the command number that is faulted again at the end.
    struct Case {
        const char* faults;
        const char* lostLine;
        int lostId;
        uint8_t lostCommand;
    };
    const Case cases[] = {
        { "lose:200*10", "POLL ADDRESS not read: no whole reply, asked again in 20 s",
            CIdentificationArea::PollAddressId, 200 },
        { "echo:200*10", "POLL ADDRESS not read: no whole reply, asked again in 20 s",
            CIdentificationArea::PollAddressId, 200 },
        { "lose:13*2", "Tag not read: no whole reply, asked again in 20 s", CIdentificationArea::TagId, 13 },
        { "short:13*2", "Tag not read: no whole reply, asked again in 20 s", CIdentificationArea::TagId, 13 },
        { "echo:13*2", "Tag not read: no whole reply, asked again in 20 s", CIdentificationArea::TagId, 13 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        // Resets the hooks so that faults and device state from the previous case do not carry
        // over.
        SimTestHooks::reset();
        // The fault string is set only around start() and removed right after, so the later starts
        // in this loop do not read it.
        qputenv("STROKEWISE_SIM_FAULTS", c.faults);
        // Only log lines added after this index are searched, so lines from an earlier case cannot
        // satisfy the check.
        const qsizetype before = logTexts().size();
        start({ QStringLiteral("/dSim/K40/PV-102") });
        qunsetenv("STROKEWISE_SIM_FAULTS");
        CIdentificationArea& strip = *frame().identityStrip();
        EXPECT_EQ(strip.windowText(c.lostId), QString()) << "nothing shown of a reply not given";
        EXPECT_TRUE(logTexts().mid(before).contains(QString::fromLatin1(c.lostLine)))
            << logTexts().mid(before).join('\n').toStdString();
        // The other one was answered and stays.
        const int otherId = c.lostId == CIdentificationArea::TagId ? CIdentificationArea::PollAddressId
                                                                   : CIdentificationArea::TagId;
        EXPECT_NE(strip.windowText(otherId), QString());
        // The six-character tag "PV-102" is padded to eight, and the title's leading space then
        // makes the three spaces before "CLIPWELL".
        const QString tagged = QStringLiteral("PV-102   CLIPWELL - Serrat XD HART Clipwell");
        // While the tag is lost, the caption carries the title alone, with no tag before it.
        if (c.lostId == CIdentificationArea::TagId)
            EXPECT_EQ(frame().windowTitle(), QStringLiteral("CLIPWELL - Serrat XD HART Clipwell"));
        else
            EXPECT_EQ(frame().windowTitle(), tagged);

        // 120 s spans six 20 s retries, which is enough to outlast every faulted reply in the
        // cases.
        clock().advance(120000);
        if (c.lostId == CIdentificationArea::PollAddressId)
            EXPECT_EQ(strip.windowText(c.lostId), QString::number(device(K40Path).pollAddress()));
        else
            EXPECT_EQ(strip.windowText(c.lostId).trimmed(), QStringLiteral("PV-102"));
        // The caption names the device by the tag answered on the retry, as
        // the message boxes do.
        EXPECT_EQ(frame().windowTitle(), tagged);
        // Once both are answered the strip asks neither again.
        const qsizetype answered = logTexts().size();
        // With requests cleared, a further minute must bring neither the lost line again nor any
        // request for command 13.
        device(K40Path).clearRequests();
        clock().advance(60000);
        EXPECT_FALSE(logTexts().mid(answered).contains(QString::fromLatin1(c.lostLine)));
        EXPECT_TRUE(device(K40Path).requestsFor(13).empty());
        // Read again on purpose and lost: the earlier answer is not shown as
        // the device's now.
        SimTestHooks::faults(device(K40Path)).inject(SimFault::NoResponse, 1, c.lostCommand);
        strip.ReadIdentity();
        EXPECT_EQ(strip.windowText(c.lostId), QString());
        EXPECT_NE(strip.windowText(otherId), QString());
        // Destroying the app lets the next case start a fresh frame.
        m_app.reset();
    }
    SimTestHooks::reset();
}

// The tag is shown only as the device gave it in a whole reply of its own:
// after the device's tag changed, a read that goes unanswered in any way
// shows neither the tag of the earlier read nor a part of the new one, nor
// bytes of another command; the next read on the retry timer shows the new tag.
TEST_F(AppFrameTest, ATagReadAgainAfterTheDeviceChangedItShowsOnlyTheNewTagFromAWholeReply)
{
    const struct {
        const char* name;
        SimFault fault;
        // For a cut reply, `length` is the number of bytes kept; four plus six keeps the tag but
        // drops the rest of the reply.
        int length; // of a reply cut short: its four leading bytes and the data kept
    } rows[] = {
        { "no reply", SimFault::NoResponse, 0 },
        { "a reply cut short", SimFault::ShortReply, 0 },
        // The whole tag came, the descriptor did not: the reply is not whole.
        { "a reply cut after the tag", SimFault::ShortReply, 4 + 6 },
        { "a reply naming another command", SimFault::WrongEcho, 0 },
        { "a garbled reply", SimFault::CorruptChecksum, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start({ QStringLiteral("/dSim/K90/PV-101") });
        CIdentificationArea& strip = *frame().identityStrip();
        ASSERT_EQ(strip.windowText(CIdentificationArea::TagId), QStringLiteral("PV-101  "));

        // Changing the device's tag means a stale "PV-101" or a fragment of "FV-7" would be caught
        // by the checks below.
        device().setTag(QByteArrayLiteral("FV-7"));
        const qsizetype before = logTexts().size();
        SimTestHooks::faults(device()).inject(row.fault, 1, 13, row.length);
        strip.ReadIdentity();
        EXPECT_EQ(strip.windowText(CIdentificationArea::TagId), QString());
        // No identity is stored from a reply that is not whole.
        EXPECT_FALSE(app().deviceData().Identity.has_value());
        EXPECT_TRUE(logTexts().mid(before).contains(QStringLiteral("Tag not read: no whole reply, asked again in 20 s")));
        // The poll address is not touched by the failed tag read.
        EXPECT_EQ(strip.windowText(CIdentificationArea::PollAddressId), QStringLiteral("0"));

        device().clearRequests();
        // Exactly one retry period produces exactly one command-13 request, and it shows the new
        // tag padded to eight.
        clock().advance(CIdentificationArea::RetryMs);
        EXPECT_EQ(device().requestsFor(13).size(), 1u);
        EXPECT_EQ(strip.windowText(CIdentificationArea::TagId), QStringLiteral("FV-7    "));
        m_app.reset();
        SimTestHooks::reset();
    }
    SimTestHooks::reset();
}

TEST_F(AppFrameTest, WithoutParametersTheItemIsRejectedAndTheCaptionShowsClipwellOnly)
{
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("Communication Error."));
    // With no parameters there is no device path, so the caption has no tag and the device id
    // field is empty.
    start({});
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("CLIPWELL - Serrat XD HART Clipwell"));
    EXPECT_EQ(frame().identityStrip()->windowText(CIdentificationArea::DeviceIdId), QString());
}

TEST_F(AppFrameTest, HelpOpensTheModelPageOfTheSelectedItem)
{
    startK90();
    // The first call uses the start-up selection, which opens page 1; the second uses item 431,
    // and the third uses the tree's first handle, which opens page 0.
    frame().OnPageHelp();
    tree().SelectItem(tree().itemForCode(431));
    frame().OnPageHelp();
    tree().SelectItem(app().treeItemHandles().front());
    frame().OnPageHelp();
    std::vector<QString> pages;
    // Only help records are kept, so any message box recorded along the way does not shift the
    // indices.
    for (const auto& record : prompts().records()) {
        if (record.kind == ScriptedPrompts::Kind::Help)
            pages.push_back(record.url.toLocalFile());
    }
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("/SerratK90Clipwell/1.html")));
    EXPECT_TRUE(pages[1].endsWith(QStringLiteral("/SerratK90Clipwell/431.html")));
    EXPECT_TRUE(pages[2].endsWith(QStringLiteral("/SerratK90Clipwell/0.html")));
    for (const QString& page : pages)
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
}

TEST(Program, ParameterThatIsNoSwitchEndsWithUsageAndExitCodeOne)
{
    const QString binary = QCoreApplication::applicationDirPath() + QStringLiteral("/strokewise");
    // The test is skipped, not failed, when no program binary sits beside the tests.
    if (!QFileInfo::exists(binary))
        GTEST_SKIP() << "the program is not built beside the tests";
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // "results.pst" has no leading slash, so it is not a switch, and the program must reject it
    // with exit code 1.
    program.start(binary, { QStringLiteral("/dSim/K90/PV-101"), QStringLiteral("results.pst") });
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // Only the last non-empty stderr line must be the usage text; the lines before it are not
    // checked.
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("usage: strokewise")));
}

TEST_F(AppFrameTest, LibraryFunctionsImportedByNumberAreBoundAtStartUp)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    const TellboxImports& imports = app().imports();
    EXPECT_TRUE(imports.complete());
    // Each number reaches the function of its name, not a neighbour's.
    EXPECT_EQ(imports.CreatePlotControl, &::CreatePlotControl);
    EXPECT_EQ(imports.CreateRampPlotControl, &::CreateRampPlotControl);
    EXPECT_EQ(imports.ConfigureStepTestPlotControl, &::ConfigureStepTestPlotControl);
    EXPECT_EQ(imports.ConfigurePSTPlotControl, &::ConfigurePSTPlotControl);
    EXPECT_EQ(imports.ConfigureRampPlotControl, &::ConfigureRampPlotControl);
    EXPECT_EQ(imports.CreateReportControl, &::CreateReportControl);
    EXPECT_EQ(imports.CreatePrintControl, &::CreatePrintControl);
    EXPECT_EQ(imports.ConfigureHDRLPlotControl, &::ConfigureHDRLPlotControl);
}
