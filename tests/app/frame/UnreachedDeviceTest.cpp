// A start against a device the program never reaches: the user is told as
// before, the log says which device and why, and nothing on the window
// presents a device or its health: no model, no device id, no lamp lit and
// no figure standing at a value.
#include "AppFrameTest.h"

#include "CIdentificationArea.h"
#include "CMainFrame.h"
#include "CNavigationView.h"
#include "StripPage.h"

#include "health/CAdvDashboard.h"
#include "health/CHealthMain.h"

#include "controls/InstrumentWidget.h"
#include "controls/NumEdit.h"

#include <string>

namespace
{

class UnreachedDevice : public AppFrameTest
{
protected:
    // The text of the tree's first top-level item, or an empty string when the tree has no items.
    QString rootText() { return tree().topLevelItem(0) ? tree().topLevelItem(0)->text(0) : QString(); }
    QString identity(int id) { return frame().identityStrip()->windowText(id); }
    // The instruments of a page that stand lit or at a value, besides its
    // status strip, which tells the loss of communication.
    static QStringList activeInstruments(StripPage& page)
    {
        // The strip's lamp, active indicator and command source are left out, since they are
        // expected to light up to tell the loss of communication.
        const std::vector<const InstrumentWidget*> strip { page.led().get(), page.activeIndicator().get(),
            page.commandSource().get() };
        QStringList active;
        // The search covers all descendants. isVisibleTo judges visibility relative to the page,
        // and class names are collected so a failure names what stayed lit.
        for (const InstrumentWidget* instrument : page.findChildren<InstrumentWidget*>())
            if (instrument->active() && instrument->isVisibleTo(&page)
                && std::find(strip.begin(), strip.end(), instrument) == strip.end())
                active << QString::fromLatin1(instrument->metaObject()->className());
        return active;
    }
};

TEST_F(UnreachedDevice, AStartAgainstAPathTheServerCannotAddShowsNoDeviceAndLogsThePathAndWhy)
{
    // The answer is queued before start, so the error box raised during start is met with OK
    // instead of waiting.
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("Communication Error."));
    start({ QStringLiteral("/dSim/K99/PV-9") });
    // Ten seconds of clock lets every timed step of the start run before anything is checked.
    clock().advance(10000);

    // The box keeps its text and caption.
    ASSERT_EQ(prompts().messages().size(), 1u);
    // The box is checked by its caption, which must stay as it was.
    EXPECT_EQ(prompts().messages()[0].caption, QStringLiteral("MainFrm"));
    EXPECT_FALSE(app().DeviceReached());
    EXPECT_TRUE(
        logTexts().contains(QStringLiteral("Device Sim/K99/PV-9 not reached: the server "
                                           "HartHub.OPCServer.1 rejected its item Sim/K99/PV-9/Param/HART_Frame")))
        << logTexts().join('\n').toStdString();

    // Nothing presents a device: no model at the root, no device id, tag or poll address.
    EXPECT_EQ(rootText(), QStringLiteral("No device"));
    // Empty identity fields mean no data of the device reached the strip.
    EXPECT_EQ(identity(CIdentificationArea::DeviceIdId), QString());
    EXPECT_EQ(identity(CIdentificationArea::TagId), QString());
    EXPECT_EQ(identity(CIdentificationArea::PollAddressId), QString());
    // Slot 0 holds the model picture and slot 1 the valve; both must be absent.
    EXPECT_FALSE(frame().identityStrip()->image(0)) << "no picture of a model";
    EXPECT_FALSE(frame().identityStrip()->image(1)) << "nor the model's valve";
    ASSERT_TRUE(frame().identityStrip()->image(2));
    EXPECT_EQ(frame().identityStrip()->image(2)->imageResource(), 131) << "the logo stays";

    // The Dashboard shows no health and no value beside "Loss of Communication".
    CAdvDashboard& dashboard = page<CAdvDashboard>();
    ASSERT_EQ(app().shownPage(), &dashboard);
    // The active indicator is the only instrument allowed to be lit, and it must carry the loss
    // text.
    EXPECT_EQ(dashboard.activeIndicator()->value(), QStringLiteral("Loss of Communication"));
    EXPECT_TRUE(dashboard.activeIndicator()->active());
    // Every row's Healthy lamp must show no value and stay unlit.
    for (int row = 0; row < CAdvDashboard::RowCount; ++row) {
        const ILinearGaugePtr& lamp = dashboard.healthLamp(CAdvDashboard::HealthRow(row), CAdvDashboard::Healthy);
        EXPECT_TRUE(lamp->showsNoValue()) << "row " << row;
        EXPECT_FALSE(lamp->active()) << "row " << row;
    }
    for (const IAngularGaugePtr& dial : { dashboard.supplyDial(), dashboard.port1Dial(), dashboard.port2Dial() })
        EXPECT_EQ(dial->valueText(), QString());
    EXPECT_EQ(activeInstruments(dashboard), QStringList());
    // The cut-off edit shows a dash, not an empty field.
    EXPECT_EQ(dashboard.windowText(CAdvDashboard::CutOffEditId), QStringLiteral("-"));
    // Nor a figure in any readout.
    EXPECT_EQ(dashboard.commandReadout()->text(), QString());
    EXPECT_EQ(dashboard.positionReadout()->text(), QString());
    EXPECT_EQ(dashboard.deviationReadout()->text(), QString());
    EXPECT_EQ(dashboard.temperatureReadout()->text(), QString());

    // Nor does the health hub: every bar showing none, and grey.
    tree().SelectItem(tree().itemForCode(3));
    clock().advance(5000);
    CHealthMain& health = page<CHealthMain>();
    ASSERT_EQ(app().shownPage(), &health);
    for (int row = 0; row < HealthHubRules::RowCount; ++row)
        EXPECT_TRUE(health.bar(row, CHealthMain::Healthy)->showsNoValue()) << "row " << row;
    EXPECT_EQ(activeInstruments(health), QStringList());
}

TEST_F(UnreachedDevice, TheLogNamesTheDeviceAndTheStepThatFailed)
{
    // what labels the trace; arrange runs after the hooks are reset; line is the log text
    // expected.
    struct Case {
        const char* what;
        QStringList arguments;
        std::function<void()> arrange;
        const char* line;
    };
    // The first case also names the machine with /s; only the second arranges an item rejection.
    const Case cases[] = {
        { "server on a machine that cannot be reached", { "/dHART/ABC", "/sPLANT1" }, [] {},
            "Device HART/ABC not reached: the server HartHub.OPCServer.1 could not be reached on PLANT1" },
        { "item rejected", { "/dSim/K90/PV-101" }, [] { SimTestHooks::rejectItems(true); },
            "Device Sim/K90/PV-101 not reached: the server HartHub.OPCServer.1 rejected its item "
            "Sim/K90/PV-101/Param/HART_Frame" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting first keeps one case's hook from leaking into the next.
        SimTestHooks::reset();
        c.arrange();
        // Only the rejected-item case queues an answer for the Communication Error box; the
        // unreachable-server case queues none.
        if (QString::fromLatin1(c.line).contains(QStringLiteral("its item")))
            prompts().answerMessage(Prompts::IdOk, QStringLiteral("Communication Error."));
        // The log size before start marks where this start's lines begin, so mid(before) searches
        // only them.
        const qsizetype before = logTexts().size();
        start(c.arguments);
        EXPECT_FALSE(app().DeviceReached());
        EXPECT_TRUE(logTexts().mid(before).contains(QString::fromLatin1(c.line)))
            << logTexts().mid(before).join('\n').toStdString();
        EXPECT_EQ(rootText(), QStringLiteral("No device"));
        EXPECT_EQ(identity(CIdentificationArea::DeviceIdId), QString());
        // Destroying the app lets the next case start from nothing.
        m_app.reset();
    }
    SimTestHooks::reset();

    // A device that is reached says nothing of the kind and is presented as itself.
    const qsizetype before = logTexts().size();
    // Against a device that is reached, the same checks must find no "not reached" line and a real
    // identity.
    startK90();
    EXPECT_TRUE(app().DeviceReached());
    EXPECT_TRUE(logTexts().mid(before).filter(QStringLiteral("not reached")).isEmpty());
    EXPECT_EQ(rootText(), QStringLiteral("Serrat K90"));
    EXPECT_EQ(identity(CIdentificationArea::DeviceIdId), QStringLiteral("-101"));
    ASSERT_TRUE(frame().identityStrip()->image(0));
    EXPECT_EQ(frame().identityStrip()->image(0)->imageResource(), 130);
    ASSERT_TRUE(frame().identityStrip()->image(1));
    EXPECT_EQ(frame().identityStrip()->image(1)->imageResource(), 136);
}

TEST_F(UnreachedDevice, ADeviceThatNeverAnswersItsIdentityReadIsNoModelAndOneLostReplyIsAskedAgain)
{
    struct Case {
        const char* faults;
        bool reached;
        const char* root;
    };
    // The first two cases still reach the K40. The last two leave no device, whether the replies
    // are lost or garbled.
    const Case cases[] = {
        { "lose:0*1", true, "Serrat K40" },
        { "lose:0*2", true, "Serrat K40" },
        { "lose:0*3", false, "No device" },
        { "garble:0*3", false, "No device" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        SimTestHooks::reset();
        // The faults variable is set only around start, so later starts in the loop run without
        // it.
        qputenv("STROKEWISE_SIM_FAULTS", c.faults);
        // An answer is queued only when the error box will come; the check that none are left
        // pending catches a box that did not appear.
        if (!c.reached)
            prompts().answerMessage(Prompts::IdOk, QStringLiteral("Communication Error."));
        const qsizetype before = logTexts().size();
        start({ QStringLiteral("/dSim/K40/PV-102") });
        qunsetenv("STROKEWISE_SIM_FAULTS");
        const QStringList log = logTexts().mid(before);
        EXPECT_EQ(app().DeviceReached(), c.reached);
        EXPECT_EQ(rootText(), QString::fromLatin1(c.root));
        // The identity-read line must be logged exactly when the device is not reached.
        EXPECT_EQ(log.contains(QStringLiteral(
                      "Device Sim/K40/PV-102 not reached: no whole reply to its identity read (command 0)")),
            !c.reached)
            << log.join('\n').toStdString();
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        if (c.reached) {
            // Presented as the model it answered, never the larger one by default.
            ASSERT_TRUE(frame().identityStrip()->image(0));
            // The K40 shows 161 and 162 here, not the 130 and 136 shown for the K90 above.
            EXPECT_EQ(frame().identityStrip()->image(0)->imageResource(), 161);
            ASSERT_TRUE(frame().identityStrip()->image(1));
            EXPECT_EQ(frame().identityStrip()->image(1)->imageResource(), 162);
        } else {
            // Nothing more reaches the device, and no page shows a value of it.
            EXPECT_FALSE(app().link().connection().IsOpen());
            // Twenty seconds gives any polling time to put values on the page if it were still
            // running.
            clock().advance(20000);
            CAdvDashboard& dashboard = page<CAdvDashboard>();
            for (const IAngularGaugePtr& dial : { dashboard.supplyDial(), dashboard.port1Dial() })
                EXPECT_EQ(dial->valueText(), QString());
            EXPECT_EQ(activeInstruments(dashboard), QStringList());
            EXPECT_EQ(dashboard.activeIndicator()->value(), QStringLiteral("Loss of Communication"));
            EXPECT_EQ(dashboard.positionReadout()->text(), QString());
            EXPECT_EQ(dashboard.temperatureReadout()->text(), QString());
            EXPECT_EQ(identity(CIdentificationArea::DeviceIdId), QString());
            EXPECT_FALSE(frame().identityStrip()->image(0)) << "no picture of a model";
            EXPECT_FALSE(frame().identityStrip()->image(1)) << "nor the model's valve";
        }
        m_app.reset();
    }
    // Hooks are reset after the loop as well, so later tests start without them.
    SimTestHooks::reset();
}

} // namespace
