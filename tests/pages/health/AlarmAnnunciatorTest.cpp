/*
 * Tests the alarm annunciator page against a simulated device. Each test starts the application on
 * the K90 or K40 device path, sets device statuses, masks, misc bytes and replies, and shows the
 * page. It then checks the requests sent, the colours and texts of the boxes, the flags and texts
 * of the annunciator record, and the printed report. The fixture's show() selects the page and
 * then clears the device's request log, so sent() only holds traffic that comes after the showing.
 * Faults injected through SimTestHooks with a count of 1 spoil one read, and the tests check that
 * the next refresh is answered again. Tests that loop over cases reset m_app, and SimTestHooks
 * where faults are used, so each case starts on a fresh application.
 */
#include "AlarmPageTest.h"

#include "MiscAccessors.h"
#include "PixelColours.h"
#include "RowName.h"

#include "SimTestHooks.h"
#include "health/AlarmAnnunciatorRules.h"

#include "alarms/AlarmAnnunciatorIndex.h"
#include "controls/WinColor.h"
#include "ui/ControlRegistry.h"
#include "ui/DialogUnits.h"

#include <QAbstractButton>
#include <QImage>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace
{
namespace Index = AlarmAnnunciatorIndex;
namespace Colour = AlarmAnnunciatorRules::Colour;
using P = CAlarmAnnunciator;

// Builds the 10-byte status mask with every bit set, meaning every status enabled. When enabled is
// false it clears the bit of status: byte status / 8, bit status % 8. For status 43 that is byte
// 5, bit 0x08, which leaves 0xF7 in that byte. With enabled true the mask stays all 0xFF and
// status is not used.
QByteArray maskWith(int status, bool enabled)
{
    QByteArray mask(10, char(0xFF));
    if (!enabled)
        mask[status / 8] = char(uint8_t(mask[status / 8]) & ~(1u << (status % 8)));
    return mask;
}
} // namespace

// Fixture with shortcuts over AlarmPageTest for the annunciator page. It gives the page's boxes by
// control id, and the flag and text entries of the annunciator record by AlarmAnnunciatorIndex
// index.
class AlarmAnnunciatorTest : public AlarmPageTest
{
protected:
    // Selects the annunciator page, whose activation sends its reads, then clears the request log
    // of the device at path. After that, sent() shows only what follows. The path must match the
    // one given to startOn.
    void show(const char* path = K90Path)
    {
        select(AnnunciatorCode);
        device(path).clearRequests();
    }
    // Dereferences the page's box for id without a null check, so it only suits pages built with
    // their boxes. The test that builds a page without boxes calls built.box() directly and
    // compares the result to nullptr.
    NumEdit& box(int id) { return *annunciator().box(id); }
    // In the tests below a flag holds 0, 1 or Index::NotRead. In the report these print as an
    // empty field, "X" and "-" respectively.
    uint8_t flag(int index) { return annunciatorRecord().m_bFlags[index]; }
    QString text(int index) { return annunciatorRecord().m_strTexts[index].toQString(); }
};

TEST_F(AlarmAnnunciatorTest, ActivationReadsConfigBoardsMaskAndEveryStatusByteThenRefreshesEveryTwentySeconds)
{
    startOn(K90Path);
    show();
    // Selecting the page again while it is shown repeats its activation reads. show() already
    // cleared the first set, so the requests recorded here come from this second selection.
    select(AnnunciatorCode);
    // Activation order: command 246, misc bytes 0x82 and 0x28, command 166, the nine state bytes
    // 0x79 to 0x81 as misc byte reads through command 200, and finally command 202.
    EXPECT_EQ(joined(sent()),
        "246, 200 byte 0x82, 200 byte 0x28, 166, 200 byte 0x79, 200 byte 0x7a, 200 byte 0x7b, 200 byte 0x7c, 200 byte 0x7d, "
        "200 byte 0x7e, 200 byte 0x7f, 200 byte 0x80, 200 byte 0x81, 202");
    device().clearRequests();
    // One millisecond short of the 20 s refresh nothing has been sent; the last millisecond fires
    // the refresh.
    clock().advance(19999);
    EXPECT_EQ(joined(sent()), "");
    clock().advance(1);
    // A refresh rereads the nine state bytes and 202. It does not reread 246, 0x82, 0x28 or 166,
    // which are sent only when the page is activated.
    EXPECT_EQ(joined(sent()),
        "200 byte 0x79, 200 byte 0x7a, 200 byte 0x7b, 200 byte 0x7c, 200 byte 0x7d, 200 byte 0x7e, 200 byte 0x7f, "
        "200 byte 0x80, 200 byte 0x81, 202");
    // The refresh runs on the page's own timer, not on the strip page's timer.
    EXPECT_FALSE(annunciator().timerArmed(StripPage::StripTimerId));

    // Leaving the page disarms the refresh timer, so a whole minute later no state byte read has
    // been sent.
    select(HubCode);
    EXPECT_FALSE(annunciator().timerArmed(P::RefreshTimerId));
    device().clearRequests();
    clock().advance(60000);
    EXPECT_FALSE(sent().contains(QStringLiteral("200 byte 0x79"))) << joined(sent());
}

TEST_F(
    AlarmAnnunciatorTest, BoardTemperatureActiveAndDisabledThroughTheConfigurationPageShowsDarkYellowAndPrintsBothFlags)
{
    startOn(K90Path);
    device().setStatus(32, true); // board temperature high
    select(ConfigCode);
    GridControl& grid = *config().grid();
    // Finds the configuration grid row whose first column reads "32", the status number. row stays
    // 0 if no row matches, and the ASSERT then stops the test.
    int row = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 0) == QStringLiteral("32"))
            row = r;
    ASSERT_GT(row, 0);
    // Selects that row, disables its alarm and applies, so the device's mask has the bit cleared
    // before the annunciator is shown.
    grid.clickCell(row, 1);
    config().controlAs<QAbstractButton>(CAlarmConfig::DisableButton)->click();
    config().controlAs<QAbstractButton>(CAlarmConfig::ApplyButton)->click();

    show();
    // An active, disabled alarm has a dark yellow error background, while its normal colour is the
    // dark green of a disabled box. Both its Act and Msk flags hold 1. The low-temperature pair,
    // neither active nor masked, holds 0 in both.
    EXPECT_TRUE(box(P::BoardTempHighBox).errorActive());
    EXPECT_EQ(box(P::BoardTempHighBox).errorBackGroundColor(), Colour::DarkYellow);
    EXPECT_EQ(box(P::BoardTempHighBox).color(), Colour::DarkGreen);
    EXPECT_EQ(flag(Index::BoardTempHighAct), 1);
    EXPECT_EQ(flag(Index::BoardTempHighMsk), 1);
    EXPECT_EQ(flag(Index::BoardTempLowAct), 0);
    EXPECT_EQ(flag(Index::BoardTempLowMsk), 0);

    // expectReport makes the save dialog with this title answer with pdf, so clicking Print writes
    // the report there. Fields then read "X" for a flag of 1 and empty for 0.
    const QString pdf = tempPath(QStringLiteral("annunciator.pdf"));
    expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
    annunciator().controlAs<QAbstractButton>(P::PrintButton)->click();
    EXPECT_EQ(reportField(annunciator(), QStringLiteral("BoardTempHighAct")), QStringLiteral("X"));
    EXPECT_EQ(reportField(annunciator(), QStringLiteral("BoardTempHighMsk")), QStringLiteral("X"));
    EXPECT_EQ(reportField(annunciator(), QStringLiteral("BoardTempLowMsk")), QString());
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(AlarmAnnunciatorTest, BoxesWithoutTheirBoardOrFrictionModelShowTheGreyOfTheirMaskBit)
{
    struct Case {
        const char* path;
        uint8_t boards;
        uint8_t config28;
        int status; // the mask bit cleared, or -1
        int box;
        uint32_t colour;
    };
    // Each case sets the boards byte 0x82 and configuration byte 0x28, and clears at most one mask
    // bit. On the K90 with boards 0x00, port 1 out of range is light grey when enabled and dark
    // grey when status 43 is masked; supply pressure low (status 40) masked is also dark grey.
    // With boards 0x01 the masked box is dark green. On the K40 with 0x28 = 0x00, friction high is
    // dim grey when masked and light grey when enabled; with 0x20 it is dark green.
    const Case cases[] = {
        { K90Path, 0x00, 0x20, -1, P::Port1OutOfRangeBox, Colour::LightGrey },
        { K90Path, 0x00, 0x20, 43, P::Port1OutOfRangeBox, Colour::DarkGrey },
        { K90Path, 0x00, 0x20, 40, P::SupplyPressureLowBox, Colour::DarkGrey },
        { K90Path, 0x01, 0x20, 43, P::Port1OutOfRangeBox, Colour::DarkGreen },
        { K40Path, 0x01, 0x00, 20, P::FrictionHighBox, Colour::DimGrey },
        { K40Path, 0x01, 0x00, -1, P::FrictionHighBox, Colour::LightGrey },
        { K40Path, 0x01, 0x20, 20, P::FrictionHighBox, Colour::DarkGreen },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " box " << c.box << " status " << c.status);
        startOn(c.path);
        device(c.path).setMiscByte(0x82, c.boards);
        device(c.path).setMiscByte(0x28, c.config28);
        // Loads byte 0x28 into the application's misc cache before the page is shown, in the order
        // the comment gives.
        app().misc().ReadMiscByte28Bit5(); // as the tree reads it before the pages
        // enabled is c.status < 0, so a status of -1 keeps every mask bit set and any real status
        // has its own bit cleared. std::max keeps the index at 0 for -1, where it goes unused.
        writeDeviceMask(maskWith(std::max(c.status, 0), c.status < 0), c.path);
        show(c.path);
        EXPECT_EQ(box(c.box).color(), c.colour);
        // Dropping the application lets the next case start fresh on its own device path.
        m_app.reset();
    }
}

TEST_F(AlarmAnnunciatorTest, SmallerModelClosesUpItsWarningsColumnAndLeavesItsMissingBoxesUnpainted)
{
    startOn(K40Path);
    show(K40Path);
    // Where the template places the boxes the K40 moves into.
    auto templatePlace = [this](int id) {
        for (const ControlSpec& spec : P::Template.controls)
            if (spec.id == id)
                return DialogUnits::toPx(spec.x, spec.y, spec.w, spec.h);
        return QRect();
    };
    // On the K40 three boxes move up into template places of other boxes. Electronic fail-safe
    // takes the pneumatic fail-safe place, pilot relay response warning takes the friction high
    // warning place, and friction low warning takes the electronic fail-safe place.
    EXPECT_EQ(box(P::ElectronicFailSafeBox).geometry(), templatePlace(P::PneumaticFailSafeBox));
    EXPECT_EQ(box(P::PilotRelayResponseWarningBox).geometry(), templatePlace(P::FrictionHighWarningBox));
    EXPECT_EQ(box(P::FrictionLowWarningBox).geometry(), templatePlace(P::ElectronicFailSafeBox));
    // The three boxes the K40 lacks are hidden and keep WinColor::ActiveBorder, which shows that
    // painting left them alone.
    for (int id : { P::PneumaticLeakBox, P::ActuationRatioBox, P::PneumaticFailSafeBox }) {
        EXPECT_TRUE(box(id).isHidden()) << id;
        EXPECT_EQ(box(id).color(), WinColor::ActiveBorder) << id;
    }
    // The port 2 boxes stay visible on the K40 but carry supply wording.
    EXPECT_FALSE(box(P::Port2RangeSmallBox).isHidden());
    EXPECT_EQ(box(P::Port2RangeSmallBox).value(), QStringLiteral("Supply Range Small"));
    EXPECT_EQ(box(P::Port2OutOfRangeBox).value(), QStringLiteral("Supply OutOfRange"));
}

TEST_F(AlarmAnnunciatorTest, DeviceInformationTextsFollowTheBoardsByteAndTheLocalInterfaceSetting)
{
    startOn(K90Path);
    // 0x0A sets bits 0x02 and 0x08 of the boards byte. From that byte the page gives the four
    // board texts listed below.
    device().setMiscByte(0x82, 0x0A);
    // Takes 22 bytes from offset 4 of the simulator's 246 reply, sets the first of them to 1 and
    // writes them back through command 247. The page then shows this configuration as Local
    // Disabled.
    QByteArray config = device().respond(246, {}).mid(4, 22);
    config[0] = 1;
    device().respond(247, config);
    show();
    const std::pair<int, const char*> shown[] = { { P::PressBoardBox, "Press Board Absent" },
        { P::AOBoardBox, "AO Board Present" }, { P::PressControlBox, "Press Control Inactive" },
        { P::PotRotationBox, "Pot Rotation Reversed" }, { P::LocalInterfaceBox, "Local Disabled" } };
    for (const auto& [id, expected] : shown)
        EXPECT_EQ(box(id).value(), QString::fromLatin1(expected)) << id;
    // The record's texts are checked separately from the boxes, since the record is what the
    // report prints.
    EXPECT_EQ(text(Index::PressBoardLbl), QStringLiteral("Press Board Absent"));
    EXPECT_EQ(text(Index::AOBoardLbl), QStringLiteral("AO Board Present"));
    EXPECT_EQ(text(Index::PressControlLbl), QStringLiteral("Press Control Inctive"));
    EXPECT_EQ(text(Index::PotRotationLbl), QStringLiteral("Pot Rotation Reversed"));
    EXPECT_EQ(text(Index::LocalInterfaceLbl), QStringLiteral("Local Disabled"));
    // The page keeps presence flags for the pressure board and the AO board, read from the same
    // byte.
    EXPECT_FALSE(annunciator().pressureBoardPresent());
    EXPECT_TRUE(annunciator().aoBoardPresent());

    // Shown again with one of the two reads lost: its texts show and print
    // no value, not the ones the last showing read.
    // The AO board's own indicator is painted as a board's.
    EXPECT_EQ(box(P::AORangeTooSmallBox).color(), Colour::Green);
    // One way of losing one read at a later showing, together with the box and record-text pairs
    // that must then read "-".
    struct Lost {
        const char* name;
        bool boards;
        SimFault fault;
        std::vector<std::pair<int, int>> noValue; // box, record text
    };
    const std::vector<std::pair<int, int>> boardTexts
        = { { P::PressBoardBox, Index::PressBoardLbl }, { P::AOBoardBox, Index::AOBoardLbl },
              { P::PressControlBox, Index::PressControlLbl }, { P::PotRotationBox, Index::PotRotationLbl } };
    // Three faults on the boards byte 0x82 (a reply for another misc variable, no reply, a short
    // reply) and one lost configuration read, command 246.
    const Lost lost[] = {
        { "the boards byte answered for another variable", true, SimFault::MiscOtherAddress, boardTexts },
        { "the boards byte lost", true, SimFault::NoResponse, boardTexts },
        { "the boards byte cut short", true, SimFault::ShortReply, boardTexts },
        { "the configuration", false, SimFault::NoResponse, { { P::LocalInterfaceBox, Index::LocalInterfaceLbl } } },
    };
    for (const Lost& l : lost) {
        SCOPED_TRACE(l.name);
        // Moving to the dashboard makes the following show() a fresh activation, which rereads
        // both 0x82 and 246.
        select(DashboardCode);
        if (l.boards)
            SimTestHooks::faults(device()).injectOnMiscByte(l.fault, 1, 0x82);
        else
            SimTestHooks::faults(device()).inject(l.fault, 1, 246);
        show();
        // Each pair is checked on the box and in the record text, so a value left over from the
        // earlier showing would show up in either place.
        for (const auto& [id, index] : l.noValue) {
            EXPECT_EQ(box(id).value(), QStringLiteral("-")) << id;
            EXPECT_EQ(text(index), QStringLiteral("-")) << index;
        }
        // The read that was not spoiled still gives a value. The local interface text survives
        // when the boards byte is lost, and the AO board text survives when the configuration read
        // is lost.
        const int other = l.boards ? P::LocalInterfaceBox : P::AOBoardBox;
        EXPECT_NE(box(other).value(), QStringLiteral("-"));
        // Without the boards byte no board is taken from the showing before:
        // the AO board's indicator is painted neither as a board's nor as an
        // absent board's, but blank, as what was not read.
        EXPECT_EQ(annunciator().aoBoardPresent(), !l.boards);
        EXPECT_EQ(box(P::AORangeTooSmallBox).color(), l.boards ? WinColor::ButtonFace : Colour::Green);
    }
}

TEST_F(AlarmAnnunciatorTest, MiscReplyForAnotherAddressLightsNothingOfThatByteAndTheNextRefreshDoes)
{
    startOn(K90Path);
    show();
    EXPECT_FALSE(box(P::NVRAMChecksumBox).errorActive());
    device().setStatus(37, true); // NV RAM checksum, byte 0x7D bit 0x20
    device().setStatus(32, true); // board temperature high, bit 0x01
    // The next command 200 reply answers for another misc address, so the single byte read below
    // is not taken as byte 0x7D.
    SimTestHooks::faults(device()).inject(SimFault::MiscOtherAddress, 1, 200);
    // Repaints from byte 0x7D alone. Although statuses 37 and 32 are set, none of the listed box
    // ids lights, and that byte's flags hold NotRead rather than 0.
    annunciator().PaintStateByte(0x7D);
    for (int id : { 726, 727, 728, 729, 730, 731, 733 })
        EXPECT_FALSE(box(id).errorActive()) << id;
    // Printed as not read: neither active nor "not active".
    EXPECT_EQ(flag(Index::NVRAMChecksumAct), Index::NotRead);
    EXPECT_EQ(flag(Index::BoardTempHighAct), Index::NotRead);
    EXPECT_EQ(box(P::NVRAMChecksumBox).shownBackground(), QColor(240, 240, 240))
        << "neither the green of inactive nor the red of active";

    // A full, answered refresh lights the NV RAM box with the red error background of an enabled
    // alarm, and sets both flags to 1.
    annunciator().RefreshAnnunciator();
    EXPECT_TRUE(box(P::NVRAMChecksumBox).errorActive());
    EXPECT_EQ(box(P::NVRAMChecksumBox).errorBackGroundColor(), Colour::Red);
    EXPECT_EQ(flag(Index::NVRAMChecksumAct), 1);
    EXPECT_EQ(flag(Index::BoardTempHighAct), 1);
}

TEST_F(AlarmAnnunciatorTest, PrintInKilopascalsFillsTheLeakInFlowUnitsAndTheDeviationBandOfTheFirstRead)
{
    startOn(K90Path);
    // Scripts the reply of command 221, which the comment gives as kPa. The bytes are passed as
    // they stand.
    device().respond(221, QByteArray("\x39\x20\x0C", 3)); // kPa
    show();
    const QString pdf = tempPath(QStringLiteral("k90.pdf"));
    expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
    annunciator().controlAs<QAbstractButton>(P::PrintButton)->click();
    // With kPa the leak figures are printed in slm, where the psi test below prints scfm, and the
    // supply unit reads kPa.
    EXPECT_EQ(text(Index::PneumaticLeakValue), QStringLiteral("0.3396"));
    EXPECT_EQ(text(Index::PneumaticLeakSet), QStringLiteral("28.3"));
    EXPECT_EQ(text(Index::PneumaticLeakUnit), QStringLiteral("slm"));
    EXPECT_EQ(text(Index::SupplyPressureLowUnit), QStringLiteral("kPa"));
    // The deviation band and the board temperature limit match the psi test: 5 and 85.
    EXPECT_EQ(text(Index::PositionDeviationSet), QStringLiteral("5"));
    EXPECT_EQ(text(Index::BoardTempHighSet), QStringLiteral("85"));
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Pneumatic Leak"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("0.3396")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Press Board Present")));
}

TEST_F(AlarmAnnunciatorTest, PrintOnTheSmallerModelUsesItsDefinitionWithoutThePneumaticLeakRow)
{
    startOn(K40Path);
    show(K40Path);
    const QString pdf = tempPath(QStringLiteral("k40.pdf"));
    expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
    annunciator().controlAs<QAbstractButton>(P::PrintButton)->click();
    const QString printed = pdfText(pdf);
    // The K40 report uses its own definition. It carries the same title, has no pneumatic leak
    // row, and keeps the port 2 rows under their supply names.
    EXPECT_TRUE(printed.contains(QStringLiteral("Alarm / Alerts Report"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Pneumatic Leak")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Supply Range Small")));
}

TEST_F(AlarmAnnunciatorTest, GrabbedPageShowsEachBoxInItsColour)
{
    startOn(K90Path);
    device().setStatus(32, true); // board temperature high: active, masked below
    device().setStatus(35, true); // piezo voltage alarm: active, enabled
    // Mask byte 4 = 0xFE clears bit 0x01, which is status 32, so board temperature high is active
    // but masked. Byte 7 = 0xF7 clears bit 0x08, which is status 59, the box the comment names.
    QByteArray mask(10, char(0xFF));
    mask[4] = char(0xFE);
    mask[7] = char(0xF7); // no motion time out disabled
    writeDeviceMask(mask);
    show();
    // Enlarges the page to at least 1200 x 600 so the sampled boxes lie inside the grabbed image.
    annunciator().resize(annunciator().sizeHint().expandedTo(QSize(1200, 600)));
    const QImage image = annunciator().grab().toImage();
    // The image is saved as an artifact for inspection, while the checks read it in memory.
    image.save(artifactPath(QStringLiteral("alarm_annunciator_k90.png")));
    // Samples a pixel 3 right and 2 down from the box's top-left corner, a point past its edge.
    auto colourOf = [&](int id) {
        const QRect r = box(id).geometry();
        return image.pixelColor(r.left() + 3, r.top() + 2);
    };
    // Unpacks a colour value with red in the low byte, green in the next and blue in the third.
    // For example, 0x0000FF becomes QColor(255, 0, 0).
    auto rgb = [](uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    // Expected fills: active and masked is dark yellow, active and enabled is red, masked and
    // inactive is dark green, enabled and inactive is green, and device information is white.
    EXPECT_EQ(colourOf(P::BoardTempHighBox), rgb(Colour::DarkYellow));
    EXPECT_EQ(colourOf(P::PiezoVoltageBox), rgb(Colour::Red));
    EXPECT_EQ(colourOf(P::NoMotionTimeOutBox), rgb(Colour::DarkGreen));
    EXPECT_EQ(colourOf(P::ILOTimeOutBox), rgb(Colour::Green));
    EXPECT_EQ(colourOf(P::PressBoardBox), rgb(Colour::White));
    // The legend's dark yellow cell is compared as the literal RGB (255, 215, 0).
    EXPECT_EQ(colourOf(P::LegendDarkYellow), QColor(255, 215, 0));
}

TEST_F(AlarmAnnunciatorTest, DeviceStateByteSwitchesItsFiveBoxesTheirFlagsAndTheSquawkText)
{
    // Statuses 0..5 are bits 0x01..0x20 of byte 0x79. Three refreshes, the
    // k-th with the statuses active whose number + 1 has bit k: every bit
    // spells its own number in the boxes and flags it drives, so a bit read
    // onto another box or flag shows.
    struct Bit {
        int status;
        int box;
        int flag;
    };
    const Bit bits[] = { { 0, P::InitializingBox, Index::InitializingAct },
        { 1, P::FactoryResetStateBox, Index::FactoryResetStateAct },
        { 2, P::DigitalCommSourceBox, Index::DigitalCommSourceAct },
        { 4, P::JogCommandStateBox, Index::JogCommandStateAct },
        { 5, P::SignatureInProgressBox, Index::SignatureinProgressAct } };
    // Status 3 of byte 0x79 switches the squawk text instead of lighting a box.
    constexpr int SquawkStatus = 3;
    startOn(K90Path);
    std::map<int, int> boxSpelled;
    std::map<int, int> flagSpelled;
    int squawkSpelled = 0;
    // For k = 0, statuses 0, 2 and 4 are set; for k = 1, statuses 1, 2 and 5; for k = 2, statuses
    // 3, 4 and 5. Status 4 is therefore seen at k = 0 and k = 2, which spells 0b101 = 5 = 4 + 1.
    for (int k = 0; k < 3; ++k) {
        for (int status = 0; status <= 5; ++status)
            device().setStatus(status, ((status + 1) >> k) & 1);
        show();
        for (const Bit& bit : bits) {
            // Each box and flag adds bit k when it is lit, so its total over the three showings
            // must equal its status + 1.
            boxSpelled[bit.status] |= box(bit.box).errorActive() << k;
            flagSpelled[bit.status] |= (flag(bit.flag) == 1) << k;
        }
        const bool squawkOn = box(P::SquawkModeBox).value() == QStringLiteral("Squawk Mode On");
        squawkSpelled |= squawkOn << k;
        // The squawk box never lights. Only its text switches between On and Off, and the record
        // text follows it.
        EXPECT_FALSE(box(P::SquawkModeBox).errorActive());
        EXPECT_EQ(box(P::SquawkModeBox).value(),
            squawkOn ? QStringLiteral("Squawk Mode On") : QStringLiteral("Squawk Mode Off"));
        EXPECT_EQ(text(Index::SquawkModeLbl), box(P::SquawkModeBox).value());
        // Leaving the page makes the next show() activate it afresh with the new statuses.
        select(HubCode);
    }
    for (const Bit& bit : bits) {
        EXPECT_EQ(boxSpelled[bit.status], bit.status + 1) << "box " << bit.box;
        EXPECT_EQ(flagSpelled[bit.status], bit.status + 1) << "flag " << bit.flag;
    }
    EXPECT_EQ(squawkSpelled, SquawkStatus + 1);
}

TEST_F(AlarmAnnunciatorTest, PrintFillsEveryValueThresholdAndUnitFromItsOwnWordOfTheReply)
{
    startOn(K90Path);
    // Counts that differ word by word: travel 123.45 %, cycles 678, with
    // their limits and warnings 2, 3, 5 and 6.
    QByteArray counts;
    // Each value is written as 8 hex digits and converted to four bytes, most significant first.
    // For example, 12345 becomes 00 00 30 39.
    for (uint32_t value : { 12345u, 2u, 3u })
        counts += QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
    // The counts reply is 30 bytes: three words, four zero bytes, three words and two zero bytes.
    // Travel 12345 prints as 123.45 and cycles 678 as 678.
    counts += QByteArray(4, '\0');
    for (uint32_t value : { 678u, 5u, 6u })
        counts += QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
    counts += QByteArray(2, '\0');
    device().respond(174, counts);
    // The soft stops and the tight shutoff points, all four apart.
    QByteArray limits = QByteArray::fromHex("f0000000");
    for (float value : { 98.5f, 1.5f, 97.25f, 2.75f }) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        limits += QByteArray::fromHex(QByteArray::number(bits, 16).rightJustified(8, '0'));
    }
    // Byte 1 is set to the reply length less 2. The reply is 4 + 16 = 20 bytes, so byte 1 holds
    // 18.
    limits[1] = char(limits.size() - 2);
    SimTestHooks::scriptReply(device(), 240, limits);
    show();
    const QString pdf = tempPath(QStringLiteral("texts.pdf"));
    expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
    annunciator().controlAs<QAbstractButton>(P::PrintButton)->click();

    // The simulated K90 in psi: supply 60 psi with limits 66 / 50 / 40, the
    // relay at 350 ms against 600 / 1000, friction 200 against 400 / 500 and
    // 100 / 50, position 50 % with alerts at 101 % and 0 % and a band of 5 %,
    // leak 12 against 1000, actuation ratio 55 % against 90 %.
    const std::pair<int, const char*> expected[] = {
        { Index::SupplyPressureLowUnit, "psi" },
        { Index::BoardTempLowUnit, "degC" },
        { Index::PneumaticLeakUnit, "scfm" },
        { Index::SupplyPressureLowSet, " 40.0" },
        { Index::SupplyPressureLowSetW, " 50.0" },
        { Index::SupplyPressureHighSet, " 66.0" },
        { Index::SupplyPressureLowValue, "60.00" },
        { Index::PilotRelayResponseSet, "1000" },
        { Index::PilotRelayResponseSetW, "600" },
        { Index::PilotRelayResponseValue, "350" },
        { Index::FrictionLowSet, "50" },
        { Index::FrictionHighSet, "500" },
        { Index::FrictionLowSetW, "100" },
        { Index::FrictionHighSetW, "400" },
        { Index::FrictionLowValue, "200" },
        { Index::PositionDeviationSet, "5" },
        { Index::PositionDeviationValue, "0" },
        { Index::ValveCyclesSet, "6" },
        { Index::ValveTravelSet, "3" },
        { Index::ValveCyclesValue, "678" },
        { Index::ValveTravelValue, "123.45" },
        { Index::PilotCyclesLimitSet, "2000000" },
        { Index::PilotTravelLimitSet, "100000000" },
        { Index::SoftStopUpperLimitSet, "98.5" },
        { Index::SoftStopLowerLimitSet, "1.5" },
        { Index::PositionUpperLimitSet, "101.00" },
        { Index::PositionLowerLimitSet, " 0.00" },
        { Index::PositionValue, "50" },
        { Index::BoardTempHighSet, "85" },
        { Index::BoardTempLowSet, "-40" },
        { Index::PneumaticLeakSet, "1" },
        { Index::PneumaticLeakValue, "0.012" },
        { Index::ActuationRatioSet, "90" },
        { Index::ActuationRatioValue, "55" },
        { Index::MPCLowSetPointSet, "2.75" },
        { Index::MPCHighSetpointSet, "97.25" },
    };
    // Each record text is compared as the print left it, including leading spaces as in " 40.0"
    // and " 0.00".
    for (const auto& [index, value] : expected)
        EXPECT_EQ(text(index), QString::fromLatin1(value)) << "text " << index;
    // The board temperature value follows the simulated ambient of 24 degC, so only its start is
    // checked.
    EXPECT_TRUE(text(Index::BoardTempLowValue).startsWith(QStringLiteral("24.0")))
        << text(Index::BoardTempLowValue).toStdString();
}

TEST_F(AlarmAnnunciatorTest, WithoutItsBoxesThePageGoesOnFillingAndPrintingTheRecord)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        device(path).setStatus(37, true); // NV RAM checksum
        // Removing the TiEdit control kind only around construction builds a page with no boxes.
        // Restoring it straight after keeps it available for later cases and tests.
        ControlRegistry::instance().remove(QStringLiteral("TiEdit"));
        CAlarmAnnunciator built(app());
        ControlRegistry::instance().restore(QStringLiteral("TiEdit"));
        // The page is driven by hand: initial update first, then activation, which performs the
        // reads.
        built.OnInitialUpdate();
        built.ActivatePage();
        // Without boxes the record is still filled. NV RAM is active and enabled, and the board
        // and squawk texts come from the device.
        EXPECT_EQ(built.box(P::NVRAMChecksumBox), nullptr);
        EXPECT_EQ(flag(Index::NVRAMChecksumAct), 1);
        EXPECT_EQ(flag(Index::NVRAMChecksumMsk), 0);
        EXPECT_EQ(text(Index::PressBoardLbl), QStringLiteral("Press Board Present"));
        EXPECT_EQ(text(Index::SquawkModeLbl), QStringLiteral("Squawk Mode Off"));

        const QString pdf = tempPath(QStringLiteral("without_boxes.pdf"));
        expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
        // Printing is started through OnPrintReport directly rather than through the Print button.
        built.OnPrintReport();
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Alarm / Alerts Report")));
        EXPECT_EQ(reportField(built, QStringLiteral("NVRAMChecksumAct")), QStringLiteral("X"));
        // Stops the page's timers before the application it was built on is reset.
        built.StopTimers();
        m_app.reset();
    }
}

namespace
{

// The supply figures, which two reads answer for.
const std::vector<int> SupplyFigures { Index::SupplyPressureLowSet, Index::SupplyPressureLowSetW,
    Index::SupplyPressureHighSet, Index::SupplyPressureLowValue };
// One read spoiled at the second print. A nonzero command names the read; with command 0, miscLong
// names the misc long variable instead. noValue lists the record texts that must then print "-".
// Losing the units read (220) also blanks the leak figures and the board temperature limit and
// value. Losing the full scale (misc long 0x69) blanks the same supply figures as losing the
// supply limits (195).
struct Row {
    const char* name;
    int command;
    uint8_t miscLong; // or the misc long variable whose reply is lost
    std::vector<int> noValue;
};
// The read whose answer is lost at Print, and the figures it answers for.
const Row UnansweredReads[] = {
    { "friction settings", 197, 0,
        { Index::FrictionLowSet, Index::FrictionHighSet, Index::FrictionHighSetW, Index::FrictionLowSetW,
            Index::FrictionLowValue } },
    { "units", 220, 0,
        { Index::SupplyPressureLowUnit, Index::BoardTempLowUnit, Index::PneumaticLeakUnit, Index::BoardTempHighSet,
            Index::PneumaticLeakSet, Index::PneumaticLeakValue, Index::BoardTempLowValue } },
    { "leak", 189, 0, { Index::PneumaticLeakSet, Index::PneumaticLeakValue } },
    { "relay response", 187, 0,
        { Index::PilotRelayResponseSet, Index::PilotRelayResponseSetW, Index::PilotRelayResponseValue } },
    { "spool", 179, 0,
        { Index::PilotCyclesLimitSet, Index::PilotCyclesLimitValue, Index::PilotTravelLimitSet,
            Index::PilotTravelLimitValue } },
    { "pressure full scale", 0, 0x69, SupplyFigures },
    { "supply limits", 195, 0, SupplyFigures },
    { "actuation ratio", 177, 0, { Index::ActuationRatioSet, Index::ActuationRatioValue } },
    { "travel and cycles", 173, 0,
        { Index::ValveCyclesSet, Index::ValveTravelSet, Index::ValveCyclesValue, Index::ValveTravelValue } },
    { "status", 202, 0, { Index::PositionDeviationValue, Index::PositionValue, Index::BoardTempLowValue } },
    { "position alerts", 218, 0,
        { Index::PositionDeviationSet, Index::PositionUpperLimitSet, Index::PositionLowerLimitSet } },
    { "soft stops", 240, 0,
        { Index::SoftStopUpperLimitSet, Index::SoftStopLowerLimitSet, Index::MPCLowSetPointSet,
            Index::MPCHighSetpointSet } },
};
} // namespace

// Parameterised by one Row, so the test below runs once for each unanswered read.
class AlarmAnnunciatorFigureUnanswered : public AlarmAnnunciatorTest, public ::testing::WithParamInterface<Row>
{
};

TEST_P(AlarmAnnunciatorFigureUnanswered, AFigureWhoseReadGoesUnansweredAtPrintPrintsAsNoValueNotAsTheLastOneRead)
{
    // Every figure the record prints, and the read that answers for it.
    const std::vector<int> figures { Index::SupplyPressureLowUnit, Index::BoardTempLowUnit, Index::PneumaticLeakUnit,
        Index::SupplyPressureLowSet, Index::SupplyPressureLowSetW, Index::SupplyPressureHighSet,
        Index::SupplyPressureLowValue, Index::PilotRelayResponseSet, Index::PilotRelayResponseSetW,
        Index::PilotRelayResponseValue, Index::FrictionLowSet, Index::FrictionHighSet, Index::FrictionLowSetW,
        Index::FrictionHighSetW, Index::FrictionLowValue, Index::PositionDeviationSet, Index::PositionDeviationValue,
        Index::ValveCyclesSet, Index::ValveTravelSet, Index::ValveCyclesValue, Index::ValveTravelValue,
        Index::PilotCyclesLimitSet, Index::PilotCyclesLimitValue, Index::PilotTravelLimitSet,
        Index::PilotTravelLimitValue, Index::SoftStopUpperLimitSet, Index::SoftStopLowerLimitSet,
        Index::PositionUpperLimitSet, Index::PositionLowerLimitSet, Index::PositionValue, Index::BoardTempHighSet,
        Index::PneumaticLeakSet, Index::PneumaticLeakValue, Index::ActuationRatioSet, Index::ActuationRatioValue,
        Index::MPCLowSetPointSet, Index::MPCHighSetpointSet, Index::BoardTempLowValue };
    const QString pdf = tempPath(QStringLiteral("unanswered.pdf"));
    // Each print first makes the save dialog answer with the same pdf path.
    auto print = [&] {
        expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
        annunciator().controlAs<QAbstractButton>(P::PrintButton)->click();
    };
    const Row& row = GetParam();
    SCOPED_TRACE(row.name);
    startOn(K90Path);
    show();
    // A first print with every answer leaves each figure read once.
    print();
    ASSERT_EQ(text(Index::SupplyPressureLowValue), QStringLiteral("60.00"));
    // An actuator calibration since changed the full scale to 75 psi,
    // and the electronics warmed from 24 to 31 degC.
    device().setMiscLong(0x69, 7500);
    ValveModelParams physics = device().physics();
    physics.ambientTempC = 31.0;
    device().setPhysics(physics);
    // One NoResponse fault, on either the misc long or the row's command, so only that read goes
    // unanswered at the second print.
    if (row.miscLong)
        SimTestHooks::faults(device()).injectOnMiscLong(SimFault::NoResponse, 1, row.miscLong);
    else
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, row.command);
    print();
    // Each figure the lost read answers for must print "-", and every other figure must still show
    // a value.
    for (int index : figures) {
        const bool lost = std::find(row.noValue.begin(), row.noValue.end(), index) != row.noValue.end();
        if (lost)
            EXPECT_EQ(text(index), QStringLiteral("-")) << "text " << index;
        else
            EXPECT_NE(text(index), QStringLiteral("-")) << "text " << index;
    }
    // A figure answered is the one this print's read gave, not one an
    // earlier read left.
    if (std::find(row.noValue.begin(), row.noValue.end(), Index::BoardTempLowValue) == row.noValue.end()) {
        EXPECT_TRUE(text(Index::BoardTempLowValue).startsWith(QStringLiteral("31.0")))
            << text(Index::BoardTempLowValue).toStdString();
    }
    // With the full scale lost, neither the first print's 60.00 supply value nor its 40.0 limit
    // may appear anywhere in the report.
    if (row.miscLong) {
        const QString printed = pdfText(pdf);
        EXPECT_FALSE(printed.contains(QStringLiteral("60.00"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("40.0"))) << printed.toStdString();
    }
    // Losing the supply limits (195) affects one print only, so the third print is answered. The
    // limits 40 and 66 now print as 50.0 and 82.5, each multiplied by 1.25 under the new full
    // scale.
    if (row.command == 195) {
        // Answered on the next print: the supply by the full scale the device holds now.
        print();
        EXPECT_EQ(text(Index::SupplyPressureLowSet), QStringLiteral(" 50.0"));
        EXPECT_EQ(text(Index::SupplyPressureHighSet), QStringLiteral(" 82.5"));
    }
}

// Names each instance by rowName applied to the row's name.
INSTANTIATE_TEST_SUITE_P(EachRead, AlarmAnnunciatorFigureUnanswered, ::testing::ValuesIn(UnansweredReads),
    [](const ::testing::TestParamInfo<Row>& info) { return rowName(info.param.name); });

TEST_F(AlarmAnnunciatorTest, ASecondShowingWhoseMaskOrStateByteGoesUnansweredShowsNothingTheFirstShowingLit)
{
    // First showing: error history reset active and masked (dark yellow),
    // jog command state and squawk on, no motion time out masked (dark
    // green). Then another master clears both states, squawk and the masks,
    // and the second showing's read of the mask or a state byte goes
    // unanswered.
    struct Read {
        const char* name;
        int command;
        int miscByte; // 0: a command of its own
    };
    // The mask read is a command of its own, 166. The two state bytes are misc byte reads through
    // command 200.
    const Read reads[] = { { "mask", 166, 0 }, { "byte 0x7A", 200, 0x7A }, { "byte 0x79", 200, 0x79 } };
    const struct {
        SimFault fault;
        const char* name;
    } ways[] = {
        { SimFault::NoResponse, "lost" },
        { SimFault::ShortReply, "cut short" },
        { SimFault::WrongEcho, "another command's reply" },
        { SimFault::MiscOtherAddress, "another variable's reply" },
    };
    constexpr int ErrorHistoryReset = 15; // byte 0x7A bit 0x80, mask byte 1
    constexpr int JogCommandState = 4; // byte 0x79 bit 0x10
    constexpr int Squawk = 3; // byte 0x79 bit 0x08
    const QColor neutral = QColor(240, 240, 240);
    auto rgb = [](uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    for (const Read& read : reads) {
        for (const auto& way : ways) {
            // A reply for another misc variable only applies to misc byte reads, so the mask read
            // skips that fault, leaving 3 × 4 − 1 = 11 cases.
            if (way.fault == SimFault::MiscOtherAddress && !read.miscByte)
                continue;
            SCOPED_TRACE(std::string(read.name) + ", " + way.name);
            startOn(K90Path);
            for (int status : { ErrorHistoryReset, JogCommandState, Squawk })
                device().setStatus(status, true);
            QByteArray mask(10, char(0xFF));
            // Mask byte 1 = 0x7F clears bit 0x80, status 15 (error history reset). Byte 7 = 0xF7
            // clears status 59 (no motion time out).
            mask[1] = char(0x7F);
            mask[7] = char(0xF7);
            writeDeviceMask(mask);
            show();
            ASSERT_TRUE(box(P::ErrorHistoryResetBox).errorActive());
            ASSERT_EQ(box(P::ErrorHistoryResetBox).shownBackground(), rgb(Colour::DarkYellow));
            ASSERT_EQ(box(P::NoMotionTimeOutBox).shownBackground(), rgb(Colour::DarkGreen));
            ASSERT_TRUE(box(P::JogCommandStateBox).errorActive());
            ASSERT_EQ(box(P::SquawkModeBox).value(), QStringLiteral("Squawk Mode On"));
            ASSERT_EQ(flag(Index::ErrorHistoryResetMsk), 1);
            ASSERT_EQ(flag(Index::NoMotionTimeOutMsk), 1);

            // Leaving the page before the device changes makes the next show() a fresh activation.
            select(HubCode);
            for (int status : { ErrorHistoryReset, JogCommandState, Squawk })
                device().setStatus(status, false);
            // Re-enables every mask and clears the states, so anything the second showing still
            // shows lit or masked must have come from the first showing.
            writeDeviceMask(QByteArray(10, char(0xFF)));
            if (read.miscByte)
                SimTestHooks::faults(device()).injectOnMiscByte(way.fault, 1, uint8_t(read.miscByte));
            else
                SimTestHooks::faults(device()).inject(way.fault, 1, read.command);
            show();

            // Nothing the first showing lit or masked is shown or flagged; a
            // flag of the byte or mask unanswered is flagged as not read.
            const int notRead = Index::NotRead;
            EXPECT_FALSE(box(P::ErrorHistoryResetBox).errorActive());
            // Only the flags of the spoiled read hold NotRead. Flags of answered reads hold the
            // cleared value 0.
            EXPECT_EQ(int(flag(Index::ErrorHistoryResetAct)), read.miscByte == 0x7A ? notRead : 0);
            EXPECT_FALSE(box(P::JogCommandStateBox).errorActive());
            EXPECT_EQ(int(flag(Index::JogCommandStateAct)), read.miscByte == 0x79 ? notRead : 0);
            EXPECT_EQ(int(flag(Index::ErrorHistoryResetMsk)), read.command == 166 ? notRead : 0);
            EXPECT_EQ(int(flag(Index::NoMotionTimeOutMsk)), read.command == 166 ? notRead : 0);
            if (read.command == 166) {
                // No mask: no colour at all, neither the masked nor the enabled one.
                EXPECT_EQ(box(P::NoMotionTimeOutBox).shownBackground(), neutral);
                EXPECT_EQ(box(P::ErrorHistoryResetBox).shownBackground(), neutral);
                EXPECT_EQ(box(P::ILOTimeOutBox).shownBackground(), neutral);
            } else if (read.miscByte == 0x7A) {
                // The byte's boxes say neither active nor inactive; the
                // others are as the device answered.
                EXPECT_EQ(box(P::ErrorHistoryResetBox).shownBackground(), neutral);
                EXPECT_EQ(box(P::PositionDeviationBox).shownBackground(), neutral);
                EXPECT_EQ(box(P::NoMotionTimeOutBox).shownBackground(), rgb(Colour::Green));
                EXPECT_EQ(box(P::JogCommandStateBox).shownBackground(), rgb(Colour::Green));
            } else {
                EXPECT_EQ(box(P::JogCommandStateBox).shownBackground(), neutral);
                EXPECT_EQ(box(P::InitializingBox).shownBackground(), neutral);
                EXPECT_EQ(box(P::ErrorHistoryResetBox).shownBackground(), rgb(Colour::Green));
                EXPECT_EQ(box(P::NoMotionTimeOutBox).shownBackground(), rgb(Colour::Green));
            }
            // Squawk reads "-" only when byte 0x79, which carries it, is spoiled.
            const QString squawk = read.miscByte == 0x79 ? QStringLiteral("-") : QStringLiteral("Squawk Mode Off");
            EXPECT_EQ(box(P::SquawkModeBox).value(), squawk);
            EXPECT_EQ(text(Index::SquawkModeLbl), squawk);

            // The next refresh, answered, shows the device as it is now.
            clock().advance(P::RefreshMs);
            EXPECT_EQ(box(P::SquawkModeBox).value(), QStringLiteral("Squawk Mode Off"));
            EXPECT_FALSE(box(P::JogCommandStateBox).errorActive());
            m_app.reset();
            // Clears the hooks, so no fault or scripted reply from this case reaches the next.
            SimTestHooks::reset();
        }
    }
}

TEST_F(AlarmAnnunciatorTest, PortTwoAndFrictionBoxesFollowTheConfigurationBitReadOnShowingAndNoGuessWithoutIt)
{
    // The page is the first one shown after start-up: nothing the device
    // said about its configuration byte is in the program yet. Port 2 out of
    // range is active on the device, every status enabled, the pressure
    // board fitted.
    const QColor neutral = QColor(240, 240, 240);
    // Neutral is the stored colour value of an unpainted box, and neutral is the RGB the tests
    // expect to see shown for one.
    constexpr uint32_t Neutral = WinColor::ButtonFace;
    // boxes are the two indicators that depend on byte 0x28 for the model. colour and errorColour
    // are their expected normal and active colours, and masked is what both of their mask flags
    // must hold.
    struct Case {
        const char* name;
        const char* path;
        uint8_t config28;
        std::optional<SimFault> fault; // none: the read is answered
        int boxes[2];
        uint32_t colour, errorColour; // Unset: not checked
        int maskedFlag[2];
        uint8_t masked; // what both masked flags hold
    };
    constexpr uint32_t Unset = 0xFFFFFFFF;
    constexpr uint8_t NotRead = Index::NotRead;
    const int port2[2] = { P::Port2RangeSmallBox, P::Port2OutOfRangeBox };
    const int port2Flags[2] = { Index::Port2RangeSmallMsk, Index::Port2OutOfRangeMsk };
    // On the K90, 0x28 = 0x20 makes the port 2 boxes light grey, and 0x00 makes them green with a
    // yellow active colour. On the K40, 0x20 turns the friction boxes green with a red active
    // colour, and 0x00 leaves them light grey. Any fault on the 0x28 read leaves them unpainted,
    // with their mask flags holding NotRead.
    const Case cases[] = {
        { "single acting", K90Path, 0x20, std::nullopt, { port2[0], port2[1] }, Colour::LightGrey, Colour::LightGrey,
            { port2Flags[0], port2Flags[1] }, 0 },
        { "double acting", K90Path, 0x00, std::nullopt, { port2[0], port2[1] }, Colour::Green, Colour::Yellow,
            { port2Flags[0], port2Flags[1] }, 0 },
        { "single acting, read lost", K90Path, 0x20, SimFault::NoResponse, { port2[0], port2[1] }, Neutral, Neutral,
            { port2Flags[0], port2Flags[1] }, NotRead },
        { "double acting, read lost", K90Path, 0x00, SimFault::NoResponse, { port2[0], port2[1] }, Neutral, Neutral,
            { port2Flags[0], port2Flags[1] }, NotRead },
        { "read cut short", K90Path, 0x20, SimFault::ShortReply, { port2[0], port2[1] }, Neutral, Neutral,
            { port2Flags[0], port2Flags[1] }, NotRead },
        { "another command's reply", K90Path, 0x20, SimFault::WrongEcho, { port2[0], port2[1] }, Neutral, Neutral,
            { port2Flags[0], port2Flags[1] }, NotRead },
        { "another variable's reply", K90Path, 0x20, SimFault::MiscOtherAddress, { port2[0], port2[1] }, Neutral,
            Neutral, { port2Flags[0], port2Flags[1] }, NotRead },
        // The smaller model: the bit runs the friction model instead.
        { "smaller, friction model off", K40Path, 0x00, std::nullopt, { P::FrictionHighBox, P::FrictionLowBox },
            Colour::LightGrey, Unset, { Index::FrictionHighMsk, Index::FrictionLowMsk }, 0 },
        { "smaller, friction model on", K40Path, 0x20, std::nullopt, { P::FrictionHighBox, P::FrictionLowBox },
            Colour::Green, Colour::Red, { Index::FrictionHighMsk, Index::FrictionLowMsk }, 0 },
        { "smaller, read lost", K40Path, 0x20, SimFault::NoResponse, { P::FrictionHighBox, P::FrictionLowBox },
            Neutral, Neutral, { Index::FrictionHighMsk, Index::FrictionLowMsk }, NotRead },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOn(c.path);
        device(c.path).setMiscByte(0x82, 0x01);
        device(c.path).setMiscByte(0x28, c.config28);
        // Port 2 out of range is lit on the device, so every K90 case shows whether a lit box is
        // still painted in that case's colours.
        device(c.path).setStatus(44, true); // port 2 out of range: byte 0x7E bit 0x10
        writeDeviceMask(QByteArray(10, char(0xFF)), c.path);
        if (c.fault)
            SimTestHooks::faults(device(c.path)).injectOnMiscByte(*c.fault, 1, 0x28);
        // Uses select rather than show, so the requests of this showing stay in the log for the
        // check of the 0x28 read.
        select(AnnunciatorCode);
        EXPECT_TRUE(sent(c.path).contains(QStringLiteral("200 byte 0x28"))) << joined(sent(c.path));
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(testing::Message() << "box " << c.boxes[k]);
            NumEdit& shown = box(c.boxes[k]);
            // Lit, a box shows its active colour; unlit, its normal one.
            if (shown.errorActive()) {
                EXPECT_EQ(shown.shownBackground(), WinColor::toQColor(c.errorColour));
            } else {
                EXPECT_EQ(shown.color(), c.colour);
            }
            if (c.errorColour != Unset) {
                EXPECT_EQ(shown.errorBackGroundColor(), c.errorColour);
            }
            EXPECT_EQ(int(flag(c.maskedFlag[k])), int(c.masked));
        }
        // When the 0x28 read is spoiled on the K90, the lit port 2 box stays neutral in both
        // colours, and the page logs that it did not paint those boxes.
        if (c.colour == Neutral && c.path == K90Path) {
            // Lit by the device, it is still shown as neither available nor not.
            EXPECT_TRUE(box(P::Port2OutOfRangeBox).errorActive());
            EXPECT_EQ(box(P::Port2OutOfRangeBox).shownBackground(), neutral);
            EXPECT_EQ(box(P::Port2OutOfRangeBox).color(), Neutral) << "not the green of an available box";
            EXPECT_TRUE(logTexts().contains(QStringLiteral(
                "Alarm annunciators: no reply for configuration byte 0x28; port 2 and friction boxes not painted")));
        }
        // Boxes that do not hang on the bit are painted as the device answered.
        EXPECT_EQ(box(P::Port1OutOfRangeBox).color(), Colour::Green);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(AlarmAnnunciatorTest, AFlagWhoseStatusByteOrMaskWentUnansweredPrintsAsNoValue)
{
    // Position deviation (byte 0x7A) and board temperature high (0x7D) are
    // active; port 1 out of range (0x7E) is not. The reads of the bytes named
    // below go unanswered on showing, then the page is printed.
    struct Row {
        const char* name;
        std::vector<int> lostBytes;
        bool maskLost;
        std::map<QString, QString> printed;
    };
    // A byte that is answered prints "X" or empty for its flags. A spoiled byte prints "-" for
    // every flag it carries, active or not. A lost mask prints "-" for every mask flag. This local
    // Row shadows the namespace-scope Row.
    const Row rows[] = {
        { "all answered", {}, false,
            { { "PositionDeviationAct", "X" }, { "ErrorHistoryResetAct", "" }, { "Port1OutOfRangeAct", "" },
                { "BoardTempHighAct", "X" }, { "BoardTempLowAct", "" }, { "PositionDeviationMsk", "" },
                { "NoMotionTimeOutMsk", "" } } },
        { "0x7A and 0x7E lost", { 0x7A, 0x7E }, false,
            { { "PositionDeviationAct", "-" }, { "ErrorHistoryResetAct", "-" }, { "Port1OutOfRangeAct", "-" },
                { "SupplyPressureLowAct", "-" }, { "BoardTempHighAct", "X" }, { "BoardTempLowAct", "" },
                { "PositionDeviationMsk", "" }, { "NoMotionTimeOutMsk", "" }, { "NoMotionTimeOutAct", "" } } },
        { "device states lost", { 0x79 }, false,
            { { "InitializingAct", "-" }, { "JogCommandStateAct", "-" }, { "PositionDeviationAct", "X" } } },
        { "mask lost", {}, true,
            { { "PositionDeviationAct", "X" }, { "BoardTempHighAct", "X" }, { "PositionDeviationMsk", "-" },
                { "NoMotionTimeOutMsk", "-" }, { "BoardTempHighMsk", "-" } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOn(K90Path);
        device().setMiscByte(0x82, 0x01);
        // Statuses 8 and 32 are made active. Per the comment above they sit in bytes 0x7A and
        // 0x7D, while port 1 out of range in 0x7E stays inactive.
        device().setStatus(8, true); // position deviation
        device().setStatus(32, true); // board temperature high
        writeDeviceMask(QByteArray(10, char(0xFF)));
        // Each lost byte gets one NoResponse on its misc byte read, and a lost mask gets one
        // NoResponse on command 166.
        for (int variable : row.lostBytes)
            SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, 1, uint8_t(variable));
        if (row.maskLost)
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 166);
        show();
        const QString pdf = tempPath(QStringLiteral("unread_flags.pdf"));
        expectReport(pdf, QStringLiteral("Save Alarm Annunce Report As"));
        annunciator().controlAs<QAbstractButton>(P::PrintButton)->click();
        for (const auto& [field, expected] : row.printed)
            EXPECT_EQ(reportField(annunciator(), field), expected) << field.toStdString();
        m_app.reset();
        SimTestHooks::reset();
    }
}

// An annunciator whose state the device did not answer shows no state, in
// the grey of no answer: neither lit nor unlit from an answer before it,
// whether the read went unanswered as the page was shown or on a refresh
// after an answered one. The next answered refresh shows the device again.
namespace
{

// One spoiled read: the model, whether it is lost on a refresh after an answered showing or on the
// showing itself, the command, and the misc byte for command 200 reads.
struct StateLossRow {
    const char* name;
    bool k40;
    bool onRefresh; // else on the showing
    int command;
    int miscByte; // 0: a command of its own
};

// Lets gtest print a row as its name alone.
void PrintTo(const StateLossRow& row, std::ostream* os)
{
    *os << row.name;
}

// Covers each model with the mask lost on show, and each of the two state bytes lost both on show
// and on a refresh: 2 + 4 + 4 = 10 rows.
const StateLossRow StateLossRows[] = {
    { "K90, mask lost on show", false, false, 166, 0 },
    { "K40, mask lost on show", true, false, 166, 0 },
    { "K90, byte 0x7A lost on show", false, false, 200, 0x7A },
    { "K40, byte 0x7A lost on show", true, false, 200, 0x7A },
    { "K90, byte 0x7A lost on a refresh", false, true, 200, 0x7A },
    { "K40, byte 0x7A lost on a refresh", true, true, 200, 0x7A },
    { "K90, device states lost on show", false, false, 200, 0x79 },
    { "K40, device states lost on show", true, false, 200, 0x79 },
    { "K90, device states lost on a refresh", false, true, 200, 0x79 },
    { "K40, device states lost on a refresh", true, true, 200, 0x79 },
};

} // namespace

class AnnunciatorStateNotAnswered : public AlarmAnnunciatorTest, public ::testing::WithParamInterface<StateLossRow>
{
};

TEST_P(AnnunciatorStateNotAnswered, ShowsNoStateNotOneOfAnEarlierAnswer)
{
    const StateLossRow& row = GetParam();
    const char* const path = row.k40 ? K40Path : K90Path;
    constexpr int ErrorHistoryReset = 15; // byte 0x7A bit 0x80, mask byte 1
    constexpr int JogCommandState = 4; // byte 0x79 bit 0x10
    constexpr int Squawk = 3; // byte 0x79 bit 0x08
    // Not read: blank on the page's face, saying so in its tip; not the
    // legend's grey of "Not Available".
    const QColor neutral = QColor(240, 240, 240);
    // The tooltip that a box left unread is expected to carry.
    const QString notRead = QStringLiteral("Not read");
    auto rgb = [](uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    startOn(path);
    for (int status : { ErrorHistoryReset, JogCommandState, Squawk })
        device(path).setStatus(status, true);
    writeDeviceMask(QByteArray(10, char(0xFF)), path);
    // Injects one NoResponse, on the misc byte for command 200 rows and on the command itself for
    // the mask row.
    const auto lose = [&] {
        if (row.miscByte)
            SimTestHooks::faults(device(path)).injectOnMiscByte(SimFault::NoResponse, 1, uint8_t(row.miscByte));
        else
            SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, row.command);
    };
    // For a refresh row, the page is first shown answered and checked lit; then one read is
    // spoiled and one refresh fires. Otherwise the read is spoiled before the showing.
    if (row.onRefresh) {
        show(path);
        ASSERT_TRUE(box(P::ErrorHistoryResetBox).errorActive());
        ASSERT_TRUE(box(P::JogCommandStateBox).errorActive());
        ASSERT_EQ(box(P::SquawkModeBox).value(), QStringLiteral("Squawk Mode On"));
        lose();
        clock().advance(P::RefreshMs);
    } else {
        lose();
        show(path);
    }

    const int notReadFlag = Index::NotRead;
    // No cell of the legend has the look of a box not read.
    for (int legend : { P::LegendIndicators, P::LegendEnabled, P::LegendDisabled, P::LegendNotAvailable,
             P::LegendLightGrey, P::LegendDarkGrey, P::LegendInactive, P::LegendGreen, P::LegendDarkGreen,
             P::LegendAlert, P::LegendYellow, P::LegendDarkYellow, P::LegendAlarm, P::LegendRed, P::LegendDarkRed,
             P::LegendDeviceInfo, P::LegendWhite })
        EXPECT_NE(box(legend).shownBackground(), neutral) << legend;
    // With byte 0x7A spoiled, its boxes show neutral with the Not read tip and its flags hold
    // NotRead. Otherwise error history reset stays lit with flag 1.
    if (row.miscByte == 0x7A) {
        EXPECT_FALSE(box(P::ErrorHistoryResetBox).errorActive());
        EXPECT_EQ(box(P::ErrorHistoryResetBox).shownBackground(), neutral);
        EXPECT_EQ(box(P::PositionDeviationBox).shownBackground(), neutral);
        EXPECT_EQ(box(P::PositionDeviationBox).toolTip(), notRead);
        EXPECT_EQ(int(flag(Index::ErrorHistoryResetAct)), notReadFlag);
        EXPECT_EQ(int(flag(Index::PositionDeviationAct)), notReadFlag);
    } else {
        EXPECT_TRUE(box(P::ErrorHistoryResetBox).errorActive());
        EXPECT_EQ(int(flag(Index::ErrorHistoryResetAct)), 1);
    }
    // Byte 0x79 carries jog command state, initializing and squawk. When it is spoiled, the squawk
    // text reads "-" in both the box and the record.
    if (row.miscByte == 0x79) {
        EXPECT_FALSE(box(P::JogCommandStateBox).errorActive());
        EXPECT_EQ(box(P::JogCommandStateBox).shownBackground(), neutral);
        EXPECT_EQ(box(P::InitializingBox).shownBackground(), neutral);
        EXPECT_EQ(box(P::InitializingBox).toolTip(), notRead);
        EXPECT_EQ(int(flag(Index::JogCommandStateAct)), notReadFlag);
        EXPECT_EQ(box(P::SquawkModeBox).value(), QStringLiteral("-"));
        EXPECT_EQ(text(Index::SquawkModeLbl), QStringLiteral("-"));
    } else {
        EXPECT_TRUE(box(P::JogCommandStateBox).errorActive());
        EXPECT_EQ(int(flag(Index::JogCommandStateAct)), 1);
        EXPECT_EQ(box(P::SquawkModeBox).value(), QStringLiteral("Squawk Mode On"));
    }
    if (row.command == 166) {
        // Lit by the device, a box without its mask is neither enabled nor masked.
        EXPECT_EQ(box(P::ErrorHistoryResetBox).shownBackground(), neutral);
        EXPECT_EQ(box(P::NoMotionTimeOutBox).shownBackground(), neutral);
        EXPECT_EQ(box(P::NoMotionTimeOutBox).toolTip(), notRead);
        EXPECT_EQ(int(flag(Index::ErrorHistoryResetMsk)), notReadFlag);
        EXPECT_EQ(int(flag(Index::NoMotionTimeOutMsk)), notReadFlag);
    } else {
        // With the mask answered, the enabled, inactive box is green with no tip.
        EXPECT_EQ(box(P::NoMotionTimeOutBox).shownBackground(), rgb(Colour::Green));
        EXPECT_EQ(box(P::NoMotionTimeOutBox).toolTip(), QString());
        EXPECT_EQ(int(flag(Index::NoMotionTimeOutMsk)), 0);
    }

    // The next refresh, answered, shows the device as it is.
    clock().advance(P::RefreshMs);
    // After one answered refresh every box is lit as the device now is, and the Not read tips are
    // cleared.
    EXPECT_TRUE(box(P::ErrorHistoryResetBox).errorActive());
    EXPECT_TRUE(box(P::JogCommandStateBox).errorActive());
    EXPECT_EQ(int(flag(Index::JogCommandStateAct)), 1);
    EXPECT_EQ(box(P::SquawkModeBox).value(), QStringLiteral("Squawk Mode On"));
    EXPECT_EQ(box(P::JogCommandStateBox).toolTip(), QString());
    EXPECT_EQ(box(P::NoMotionTimeOutBox).toolTip(), QString());
}

// Names each instance by rowName applied to the row's name.
INSTANTIATE_TEST_SUITE_P(EachModelAndRead, AnnunciatorStateNotAnswered, ::testing::ValuesIn(StateLossRows),
    [](const ::testing::TestParamInfo<StateLossRow>& info) { return rowName(info.param.name); });
