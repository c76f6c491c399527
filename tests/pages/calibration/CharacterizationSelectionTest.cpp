#include "CharacterizationPageTest.h"

#include "SimFaults.h"

#include <QImage>

namespace
{
class CharacterizationSelectionTest : public CharacterizationPageTest
{
protected:
    void pick(int index)
    {
        info().combo()->setCurrentIndex(index);
        emit info().combo()->activated(index);
    }
    // The 247 the device received, as [count][command][byte count][data...].
    std::string expectedConfig(uint8_t localInterface, uint8_t curveType, uint8_t byte15)
    {
        QByteArray whole("\x18\xF7\x16", 3);
        for (int k = 0; k < 22; ++k)
            whole.append(char(0x40 + k));
        whole[3 + 0] = char(localInterface);
        whole[3 + 10] = char(curveType);
        whole[3 + 15] = char(byte15);
        return whole.toHex(' ').toUpper().toStdString();
    }
};
} // namespace

TEST_F(CharacterizationSelectionTest, ActivationReadsTheConfigurationAndShowsTheCurveOfItsCode)
{
    startK90();
    clock().advance(2000);
    std::array<uint16_t, 21> custom {};
    for (int k = 0; k < 21; ++k)
        custom[size_t(k)] = uint16_t(k * 400);
    custom[10] = 7000;
    deviceCurve(custom);
    struct Case {
        uint8_t code;
        int item;
        bool comboEnabled;
        bool override;
        const char* sent;
        double y50; // the plotted output at 50 %
        int progressMax;
    };
    const Case cases[] = {
        { 4, 0, false, false, "246", 50, 100 },
        { 8, 1, true, true, "246", 14.9241, 100 },
        { 0, 2, true, true, "246, 212, 244", 70, 19 },
        { 12, 0, false, false, "246", 50, 100 },
    };
    for (const Case& c : cases) {
        deviceConfig(0, c.code);
        select(ConfigurationCode);
        device().clearRequests();
        select(CharacterizationCode);
        EXPECT_EQ(joined(sent()), c.sent) << int(c.code);
        EXPECT_EQ(info().combo()->currentIndex(), c.item) << int(c.code);
        EXPECT_EQ(info().combo()->isEnabled(), c.comboEnabled) << int(c.code);
        EXPECT_EQ(info().overrideToggle()->value(), c.override) << int(c.code);
        EXPECT_NEAR(curveY(info().plot(), 10), c.y50, 0.0005) << int(c.code);
        EXPECT_EQ(curvePoints(info().plot()), 21);
        EXPECT_EQ(info().progress()->maximum(), c.progressMax) << int(c.code);
    }
    EXPECT_EQ(info().curvePoints()[10], 70.0);

    // A code the page does not know leaves combo, override and plot as they were;
    // the local interface switch still follows the device: a nonzero byte is "Off".
    deviceConfig(3, 9);
    click(info(), Info::RetrieveButton);
    EXPECT_EQ(info().combo()->currentIndex(), 0);
    EXPECT_FALSE(info().overrideToggle()->value());
    EXPECT_EQ(curveY(info().plot(), 10), 50.0);
    EXPECT_FALSE(info().localInterfaceToggle()->value());
    deviceConfig(0, 9);
    click(info(), Info::RetrieveButton);
    EXPECT_TRUE(info().localInterfaceToggle()->value());
    EXPECT_EQ(info().combo()->count(), 3);
    EXPECT_EQ(info().combo()->itemText(1), QStringLiteral("Equal %"));
}

TEST_F(CharacterizationSelectionTest, ApplyWritesTheBlockAsReadWithTheFlagAndTheCurveTypeReplaced)
{
    startK90();
    clock().advance(2000);
    struct Case {
        uint8_t deviceCode;
        int pick; // -1: the combo as the page set it
        uint8_t heldLocal; // the device's byte 0
        bool enabled; // the local interface switch as the user leaves it
        uint8_t writtenLocal;
        uint8_t written;
    };
    const Case cases[] = {
        { 4, -1, 0, true, 0, 4 }, // "Linear" as the device holds it: its own 4 goes back
        { 4, 0, 0, true, 0, 4 }, // "Linear" chosen again is still the device's curve
        { 8, 2, 5, false, 5, 0 }, // disabled as the device holds it: its own byte goes back
        { 0, 1, 0, false, 1, 8 }, // turned off: disabled
        { 8, 0, 5, true, 0, 12 }, // turned on: enabled
    };
    for (const Case& c : cases) {
        deviceConfig(c.heldLocal, c.deviceCode, 2);
        device().clearRequests();
        select(ConfigurationCode);
        select(CharacterizationCode);
        if (c.pick >= 0)
            pick(c.pick);
        // The user's switch: it writes nothing by itself.
        info().localInterfaceToggle()->setValue(c.enabled);
        emit info().localInterfaceToggle()->changed();
        EXPECT_TRUE(device().requestsFor(247).empty());
        device().clearRequests();
        click(info(), Info::ApplyButton);
        EXPECT_EQ(hexOf(247), std::vector<std::string>({ expectedConfig(c.writtenLocal, c.written, 2) }))
            << int(c.deviceCode);
        // The block is read again, as the device holds it now, then written.
        EXPECT_EQ(joined(sent()), "246, 247");
    }
}

TEST_F(CharacterizationSelectionTest, ApplySendsTheCurveCodeTheDeviceHoldsUnlessTheUserChoseAnotherCurve)
{
    // The local interface switched off (byte 0 from 0 to 1) and Apply: the
    // curve code (byte 10) goes back as the device holds it, both the linear
    // codes 4 and 12 and a code the page does not know, unless the user
    // chose another curve than the one the device's code names.
    constexpr int OverrideToLinear = 3;
    struct Case {
        const char* what;
        int held; // the code the device holds; -1: as the simulated positioner comes (4)
        int choice; // -1: none; 0, 1, 2: that item picked; OverrideToLinear
        uint8_t sent;
    };
    const Case cases[] = {
        { "4 as the device comes", -1, -1, 4 },
        { "12", 12, -1, 12 },
        { "8", 8, -1, 8 },
        { "0", 0, -1, 0 },
        { "4 written", 4, -1, 4 },
        { "an unknown 9", 9, -1, 9 },
        { "4, Linear chosen", 4, 0, 4 },
        { "4, the override switched to Linear", 4, OverrideToLinear, 4 },
        { "12, Linear chosen", 12, 0, 12 },
        { "4, Equal % chosen", 4, 1, 8 },
        { "12, Custom chosen", 12, 2, 0 },
        { "8, the override switched to Linear", 8, OverrideToLinear, 12 },
        { "an unknown 9, Linear chosen", 9, 0, 12 },
    };
    for (const char* path : { K40Path, K90Path }) {
        showSelection(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.what);
            if (c.held >= 0) {
                QByteArray config(22, '\0');
                config[10] = char(c.held);
                config[15] = 1;
                device(path).respond(247, config);
            }
            select(ConfigurationCode);
            select(CharacterizationCode);
            if (c.choice == OverrideToLinear) {
                info().overrideToggle()->setValue(false);
                emit info().overrideToggle()->changed();
            } else if (c.choice >= 0) {
                pick(c.choice);
            }
            info().localInterfaceToggle()->setValue(false);
            emit info().localInterfaceToggle()->changed();
            device(path).clearRequests();
            click(info(), Info::ApplyButton);
            std::vector<uint8_t> bytes { 24, 247, 22, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.sent, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                0, 0 };
            QByteArray whole;
            for (uint8_t b : bytes)
                whole.append(char(b));
            EXPECT_EQ(hexOf(247, path), std::vector<std::string>({ whole.toHex(' ').toUpper().toStdString() }));
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(CharacterizationSelectionTest, ApplyWithoutAConfigurationReplySinceActivationSendsNothing)
{
    startK90();
    clock().advance(2000);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 246);
    select(CharacterizationCode);
    device().clearRequests();
    click(info(), Info::ApplyButton);
    EXPECT_TRUE(device().requestsFor(247).empty());
    EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Config_cmd not sent: no Read_Config_cmd reply")));
    // Retrieve brings the reply, and Apply works again.
    click(info(), Info::RetrieveButton);
    click(info(), Info::ApplyButton);
    EXPECT_EQ(device().requestsFor(247).size(), 1u);
}

TEST_F(CharacterizationSelectionTest, ApplyWhoseOwnReadGoesUnansweredWritesNothingAndShowsNoSetting)
{
    for (const SimFault fault : { SimFault::NoResponse, SimFault::ShortReply, SimFault::WrongEcho }) {
        SCOPED_TRACE(int(fault));
        startK90();
        clock().advance(2000);
        select(CharacterizationCode);
        ASSERT_FALSE(info().localInterfaceToggle()->isHidden());
        ASSERT_TRUE(info().localInterfaceToggle()->value()) << "the device holds the local interface enabled";
        info().localInterfaceToggle()->setValue(false);
        emit info().localInterfaceToggle()->changed();
        SimTestHooks::faults(device()).inject(fault, 1, 246);
        device().clearRequests();
        click(info(), Info::ApplyButton);
        EXPECT_EQ(device().requestsFor(246).size(), 1u);
        EXPECT_TRUE(device().requestsFor(247).empty());
        EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Config_cmd not sent: no Read_Config_cmd reply")));
        // Neither switch stands at a side the device did not give now.
        EXPECT_TRUE(info().localInterfaceToggle()->isHidden());
        EXPECT_TRUE(info().overrideToggle()->isHidden());
        EXPECT_EQ(info().combo()->currentIndex(), -1);
        // Retrieve answers, and the switches stand where the device holds them.
        click(info(), Info::RetrieveButton);
        EXPECT_FALSE(info().localInterfaceToggle()->isHidden());
        EXPECT_TRUE(info().localInterfaceToggle()->value()) << "as the device holds it, not as turned";
        EXPECT_EQ(info().combo()->currentIndex(), 0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(CharacterizationSelectionTest, ApplyPutsOnlyTheUsersChoicesIntoTheConfigurationTheDeviceHoldsNow)
{
    // Shown with the local interface enabled and the curve linear (code 4);
    // another master then disables the local interface and chooses equal
    // percentage (code 8) and another fail position.
    const struct {
        const char* name;
        bool turnSwitch;
        bool chooseCustom;
        uint8_t localInterface; // byte 0 written
        uint8_t curve; // byte 10 written
    } rows[] = {
        { "nothing chosen", false, false, 0x01, 8 },
        { "the switch turned on", true, false, 0x00, 8 },
        { "the custom curve chosen", false, true, 0x01, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startK90();
        clock().advance(2000);
        deviceConfig(0, 4);
        select(CharacterizationCode);
        deviceConfig(1, 8, 0);
        if (row.turnSwitch) {
            info().localInterfaceToggle()->setValue(true);
            emit info().localInterfaceToggle()->changed();
        }
        if (row.chooseCustom) {
            info().overrideToggle()->setValue(true);
            emit info().overrideToggle()->changed();
            info().combo()->setCurrentIndex(2);
            emit info().combo()->activated(2);
        }
        device().clearRequests();
        click(info(), Info::ApplyButton);
        EXPECT_EQ(device().requestsFor(246).size(), 1u) << "the configuration is read again before it is written";
        const auto written = device().requestsFor(247);
        ASSERT_EQ(written.size(), 1u);
        const QByteArray block = written.back().bytes.mid(2);
        ASSERT_EQ(block.size(), 22);
        EXPECT_EQ(uint8_t(block.at(0)), row.localInterface);
        EXPECT_EQ(uint8_t(block.at(10)), row.curve);
        EXPECT_EQ(uint8_t(block.at(15)), 0) << "the fail position as the device holds it now";
        EXPECT_EQ(uint8_t(block.at(3)), 0x43);
        m_app.reset();
    }
}

TEST_F(CharacterizationSelectionTest, ChoosingACurveOnlyDrawsItAndTheOverrideSwitchLocksTheCombo)
{
    showSelection();
    pick(2);
    EXPECT_EQ(joined(sent()), "212, 244") << "the custom curve is read, nothing written";
    EXPECT_EQ(curveY(info().plot(), 3), 15.0);
    EXPECT_EQ(info().progress()->maximum(), 19);
    pick(1);
    EXPECT_NEAR(curveY(info().plot(), 10), 14.9241, 0.0005) << "always rangeability 30";
    EXPECT_EQ(joined(sent()), "212, 244");

    // "Other" unlocks the combo and leaves its curve; "Linear" forces the linear curve.
    info().overrideToggle()->setValue(true);
    emit info().overrideToggle()->changed();
    EXPECT_TRUE(info().combo()->isEnabled());
    EXPECT_EQ(info().combo()->currentIndex(), 1);
    EXPECT_NEAR(curveY(info().plot(), 10), 14.9241, 0.0005);
    pick(2);
    info().overrideToggle()->setValue(false);
    emit info().overrideToggle()->changed();
    EXPECT_FALSE(info().combo()->isEnabled());
    EXPECT_EQ(info().combo()->currentIndex(), 0);
    EXPECT_EQ(curveY(info().plot(), 3), 15.0);
    EXPECT_EQ(info().progress()->value(), 100);
    EXPECT_TRUE(device().requestsFor(247).empty());
}

TEST_F(CharacterizationSelectionTest, CustomizeOpensTheEditorAndBackReturnsToTheSelection)
{
    showSelection();
    click(info(), Info::CustomizeButton);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_FALSE(info().isVisible());
    EXPECT_FALSE(info().timerArmed(Info::StripTimerId));
    EXPECT_TRUE(editor().timerArmed(Editor::StripTimerId));
    device().clearRequests();
    click(editor(), Editor::BackButton);
    EXPECT_TRUE(info().isVisible());
    EXPECT_FALSE(editor().timerArmed(Editor::StripTimerId));
    EXPECT_EQ(joined(sent()), "246") << "the selection page is activated again";
    EXPECT_TRUE(info().timerArmed(Info::StripTimerId));
}

namespace
{
// Which half of a switch holds its lever: counts the lever's pixels on each side.
bool leverOnLeft(SwitchToggle& toggle)
{
    const QImage image = toggle.grab().toImage();
    int left = 0;
    int right = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(0xFA, 0xFA, 0xFA))
                ++(x < image.width() / 2 ? left : right);
        }
    }
    EXPECT_NE(left, right) << "no lever drawn";
    return left > right;
}
} // namespace

TEST_F(CharacterizationSelectionTest, EachSwitchPointsAtTheLabelOfItsState)
{
    showSelection();
    // Local interface: "On" left, "Off" right. Override: "Linear" left, "Other" right.
    SwitchToggle& local = *info().localInterfaceToggle();
    SwitchToggle& override = *info().overrideToggle();
    local.setValue(true);
    override.setValue(true);
    EXPECT_TRUE(leverOnLeft(local)) << "on: at \"On\"";
    EXPECT_FALSE(leverOnLeft(override)) << "other: at \"Other\"";
    local.setValue(false);
    override.setValue(false);
    EXPECT_FALSE(leverOnLeft(local)) << "off: at \"Off\"";
    EXPECT_TRUE(leverOnLeft(override)) << "linear: at \"Linear\"";
}

TEST_F(CharacterizationSelectionTest, AConfigurationOrCustomCurveNotAnsweredShowsNoCurveAndTheNextShowingReadsItAgain)
{
    // The device holds the custom curve (code 0) whose 50 % output is 70 %.
    // Shown once, then shown again with one read unanswered: no curve type,
    // no curve drawn, and Apply writes no block; shown again, all is back.
    std::array<uint16_t, 21> custom {};
    for (int k = 0; k < 21; ++k)
        custom[size_t(k)] = uint16_t(k * 400);
    custom[10] = 7000;
    const struct {
        int command;
        int item; // the curve type shown
        bool applies;
    } groups[] = { { 246, -1, false }, { 212, 2, true }, { 244, 2, true } };
    for (const auto& g : groups) {
        for (const SimFault fault : { SimFault::NoResponse, SimFault::ShortReply, SimFault::WrongEcho }) {
            SCOPED_TRACE(g.command);
            startK90();
            clock().advance(2000);
            deviceCurve(custom);
            deviceConfig(0, 0);
            select(CharacterizationCode);
            ASSERT_EQ(curveY(info().plot(), 10), 70.0);
            select(ConfigurationCode);
            SimTestHooks::faults(device()).inject(fault, 1, g.command);
            select(CharacterizationCode);
            EXPECT_EQ(info().combo()->currentIndex(), g.item);
            EXPECT_EQ(curvePoints(info().plot()), 0) << "no curve drawn";
            EXPECT_EQ(info().localInterfaceToggle()->isEnabled(), g.applies);
            // Without the configuration neither switch stands at a side.
            EXPECT_EQ(info().localInterfaceToggle()->isHidden(), !g.applies);
            EXPECT_EQ(info().overrideToggle()->isHidden(), !g.applies);
            device().clearRequests();
            click(info(), Info::ApplyButton);
            EXPECT_EQ(device().requestsFor(247).size(), g.applies ? 1u : 0u);
            select(ConfigurationCode);
            select(CharacterizationCode);
            EXPECT_EQ(info().combo()->currentIndex(), 2);
            EXPECT_EQ(curveY(info().plot(), 10), 70.0);
            EXPECT_TRUE(info().localInterfaceToggle()->isEnabled());
            EXPECT_FALSE(info().localInterfaceToggle()->isHidden());
            EXPECT_FALSE(info().overrideToggle()->isHidden());
            m_app.reset();
        }
    }
}

TEST_F(CharacterizationSelectionTest, ACustomCurveNotAnsweredOnShowingComesBackOnTheStripsTickUnlessTheUserChoseACurve)
{
    // The device holds its custom curve (code 0), whose 15 % input gives
    // 12 %. Shown while a half of it goes unanswered, the page names the
    // custom curve and draws none. Answered again, the strip's next tick
    // reads the setting and the curve and draws it, unless the user has
    // chosen a curve meanwhile: that one stays drawn, and nothing is read.
    std::array<uint16_t, 21> custom {};
    for (int k = 0; k < 21; ++k)
        custom[size_t(k)] = uint16_t(k * 400);
    for (const bool chosen : { false, true }) {
        SCOPED_TRACE(chosen ? "the user chose Linear" : "nothing chosen");
        startK90();
        clock().advance(2000);
        deviceCurve(custom);
        deviceConfig(0, 0);
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 244);
        select(CharacterizationCode);
        ASSERT_EQ(info().combo()->currentIndex(), 2);
        ASSERT_EQ(curvePoints(info().plot()), 0);
        if (chosen)
            pick(0);
        SimTestHooks::faults(device()).clear();
        device().clearRequests();
        clock().advance(Info::FirstReadMs);
        EXPECT_EQ(joined(sent()), chosen ? "202" : "246, 212, 244, 202");
        EXPECT_EQ(info().combo()->currentIndex(), chosen ? 0 : 2);
        EXPECT_EQ(curveY(info().plot(), 3), chosen ? 15.0 : 12.0);
        m_app.reset();
        SimTestHooks::reset();
    }
}
