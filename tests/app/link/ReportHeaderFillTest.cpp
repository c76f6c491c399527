/*
 * Checks how FillReportHeader turns device replies, fetched through the link's dispatcher, into
 * the texts of a CReportHeader, and how ShowLoadedResultHeader blanks them for a loaded result.
 * The fixture opens the link to the LinkTest server before each test. Each test then sets the
 * server's failure flag or its responder, fills a fresh header and compares the fields. The last
 * test checks the ReportCatalogue code tables on their own, with no link involved.
 */
#include "ReportHeaderFill.h"
#include "LinkTest.h"

#include "core/CReportHeader.h"

using namespace ReportCatalogue;

namespace
{

// Fixture built on LinkTest's server, data and link. The link is opened in SetUp, so every test
// starts connected and only chooses how the server answers.
class ReportHeaderFill_ : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // Opened only after the base setup, so the server and link members exist before the link
        // connects to them.
        open();
    }
    // Converts to QString so EXPECT_EQ can compare header fields with plain literals.
    static QString text(const AutoString& s) { return s.toQString(); }
};

} // namespace

// With every read call failing, no text may come from the words a previous read left in data. Each
// catalogue field must end up empty, which is different from null or code 0's text.
TEST_F(ReportHeaderFill_, DeviceThatNeverAnsweredGivesNoTextsNeitherCodeZerosNorAnEarlierReadsWords)
{
    // Every read call fails, so no reply reaches data during this fill.
    server->failReadCall = true;
    // Words an earlier read left in the device data.
    data.Identity = DeviceData::IdentityWords { QStringLiteral("FV-7"), QString() };
    data.Actuator = DeviceData::ActuatorWords { { 2, 1, 3, 1 }, 0 };
    data.Valve = DeviceData::ValveWords {};
    data.Valve->Codes[8] = 1;
    data.Valve->Codes[1] = 2;
    data.Valve->Codes[3] = 1;
    data.Config = std::array<uint8_t, 22> {};
    (*data.Config)[15] = 2;
    // The version set beforehand stands for an earlier header's. The check below shows the fill
    // overwrites it with an empty text.
    CReportHeader header;
    header.m_strDeviceVersion = AutoString("1.07");
    FillReportHeader(header, data, link.dispatch());
    // m_byModel comes from data.DeviceType, not from a reply: the next test sets it to 6 and
    // expects 6. That is why it holds here even though no read succeeded.
    EXPECT_EQ(header.m_byModel, 5);
    // The tag says it was not read: a blank is what a device without a tag prints.
    EXPECT_EQ(text(header.m_strTag), "TAG NOT READ");
    // Each field is set to an empty but non-null string, which is what the two checks inside the
    // loop require.
    for (const AutoString* field :
        { &header.m_strActManufacturer, &header.m_strActSize, &header.m_strActType, &header.m_strSpringType,
            &header.m_strBodyModel, &header.m_strBodySize, &header.m_strFlowDirection, &header.m_strFailPosition }) {
        EXPECT_FALSE(field->isNull());
        EXPECT_EQ(text(*field), "");
    }
    // No identity reply gave the device's revisions: no version, not an
    // earlier header's. The identity is asked after the tag.
    EXPECT_FALSE(header.m_strDeviceVersion.isNull());
    EXPECT_EQ(text(header.m_strDeviceVersion), "");
    // A failed read does not stop the fill: each of the five requests still goes out exactly once,
    // in this order.
    EXPECT_EQ(server->written,
        (std::vector<QByteArray> { bytes({ 13 }), bytes({ 0 }), bytes({ 230 }), bytes({ 234 }), bytes({ 246 }) }));
}

// The responder answers by the request's first byte, echoing it. Each header text is the catalogue
// lookup of a code from these replies.
TEST_F(ReportHeaderFill_, AnsweringDeviceGivesItsOwnIdentity)
{
    // Set to 6 so the model check below shows it is taken from data.
    data.DeviceType = 6;
    server->responder = [](const QByteArray& request) {
        switch (uint8_t(request[0])) {
        case 0: // the identity: command set 2, software 12, hardware 4 (with signalling code 1)
            return reply(0, { 254, 0x26, 6, 5, 5, 2, 12, 0x21, 0, 0x0A, 0x0B, 0x0C });
        case 13: // "TAG-7   " packed, descriptor of '@'s, date
            return reply(13, bytes({ 0x50, 0x11, 0xED, 0xDE, 0x08, 0x20 }) + QByteArray(12, 0) + bytes({ 1, 2, 3 }));
        case 230:
            return reply(230, { 4, 3, 99, 2, 0, 100 });
        case 234:
            return reply(
                234, { 0, 12, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 0, 'V', 'A', 'L', 'V', 'E', ' ', ' ', ' ', ' ', ' ' });
        // Any other request, here 246, gets a 22-byte config. Its byte 15 is 2, which FailPosition
        // turns into "Open".
        default: {
            QByteArray config(22, 0);
            config[15] = 2;
            return reply(246, config);
        }
        }
    };
    CReportHeader header;
    FillReportHeader(header, data, link.dispatch());
    EXPECT_EQ(header.m_byModel, 6);
    EXPECT_EQ(text(header.m_strTag), "TAG-7   ");
    EXPECT_EQ(text(header.m_strActManufacturer), "Tevo");
    EXPECT_EQ(text(header.m_strActType), "Rotary (diaphragm)");
    EXPECT_EQ(text(header.m_strActSize), "Other");
    EXPECT_EQ(text(header.m_strSpringType), "Dual");
    EXPECT_EQ(text(header.m_strBodyModel), "Pendra 40");
    EXPECT_EQ(text(header.m_strBodySize), "18.0 INCH");
    EXPECT_EQ(text(header.m_strFlowDirection), "Flow Under");
    EXPECT_EQ(text(header.m_strFailPosition), "Open");
    EXPECT_EQ(text(header.m_strDeviceVersion), "Rev 2, Software 12, Hardware 4");
}

// The version comes only from a reply echoed as command 0 that reaches the hardware revision. Any
// other reply blanks the version rather than keeping the earlier one.
TEST_F(ReportHeaderFill_, TheDeviceVersionComesFromAWholeIdentityReplyOnly)
{
    const struct {
        const char* what;
        QByteArray reply; // to command 0
        const char* version;
    } replies[] = {
        { "whole, without the device id", reply(0, { 254, 0x26, 5, 5, 5, 1, 3, 0x08 }),
            "Rev 1, Software 3, Hardware 1" },
        { "cut before the hardware revision", reply(0, { 254, 0x26, 6, 5, 5, 2, 12 }), "" },
        { "the echo of another command", reply(13, { 254, 0x26, 5, 5, 5, 1, 3, 0x08 }), "" },
    };
    for (const auto& r : replies) {
        SCOPED_TRACE(r.what);
        // Every other command gets eight zero bytes under its own echo, so only the identity reply
        // changes between rows.
        server->responder = [&r](const QByteArray& request) {
            return uint8_t(request[0]) == 0 ? r.reply : reply(uint8_t(request[0]), { 0, 0, 0, 0, 0, 0, 0, 0 });
        };
        CReportHeader header;
        // Pre-set so each row shows whether the fill replaced this text or blanked it.
        header.m_strDeviceVersion = AutoString("an earlier version");
        FillReportHeader(header, data, link.dispatch());
        EXPECT_EQ(text(header.m_strDeviceVersion), r.version);
    }
}

// After a fill, ShowLoadedResultHeader must put the loaded result's tag in place and blank every
// field taken from the connected device.
TEST_F(ReportHeaderFill_, ALoadedResultsHeadCarriesNothingOfTheConnectedDevice)
{
    server->responder = [](const QByteArray& request) {
        return uint8_t(request[0]) == 0 ? reply(0, { 254, 0x26, 5, 5, 5, 1, 3, 0x08 })
                                        : reply(uint8_t(request[0]), { 0, 0, 0, 0, 0, 0, 0, 0 });
    };
    CReportHeader header;
    FillReportHeader(header, data, link.dispatch());
    // Asserted first so the blanking checked below clears a real version, not one that was already
    // empty.
    ASSERT_EQ(text(header.m_strDeviceVersion), "Rev 1, Software 3, Hardware 1");
    ShowLoadedResultHeader(header, QStringLiteral("PV-102"));
    EXPECT_EQ(text(header.m_strTag), "PV-102");
    for (const AutoString* cleared : { &header.m_strDeviceVersion, &header.m_strActSize, &header.m_strActManufacturer,
             &header.m_strActType, &header.m_strSpringType, &header.m_strBodyModel, &header.m_strBodySize,
             &header.m_strFlowDirection, &header.m_strFailPosition }) {
        EXPECT_FALSE(cleared->isNull());
        EXPECT_EQ(text(*cleared), "");
    }
}

// Each of the six tables maps 99 to "Other" and maps codes it doesn't know (98 and 200) to its
// code-0 text. FlowDirection and FailPosition are not in the loop; there, 99 gives the same text
// as 2 and 1 respectively.
TEST(ReportCatalogue, OtherCodesFallBackToCodeZeroAndNinetyNineIsOther)
{
    for (auto table : { ActuatorMaker, ActuatorKind, ActuatorModelSize, SpringType, ValveType, ValveSize }) {
        EXPECT_EQ(table(99), "Other");
        EXPECT_EQ(table(200), table(0));
        EXPECT_EQ(table(98), table(0));
    }
    EXPECT_EQ(ActuatorMaker(7), "Drelvik (Piston)");
    EXPECT_EQ(ValveSize(13), ".5 INCH");
    EXPECT_EQ(SpringType(4), "Single");
    EXPECT_EQ(FlowDirection(99), "Flow Over");
    EXPECT_EQ(FlowDirection(2), "Flow Over");
    EXPECT_EQ(FailPosition(99), "Closed");
    EXPECT_EQ(FailPosition(1), "Closed");
    // ActuatorModelSize knows codes 0 to 95. Code 96 falls back to code 0's text, and every known
    // code gives a text of 2 to 7 characters.
    EXPECT_EQ(ActuatorModelSize(96), ActuatorModelSize(0));
    for (int code = 0; code <= 95; ++code) {
        const QString size = ActuatorModelSize(uint8_t(code));
        EXPECT_GE(size.size(), 2) << code;
        EXPECT_LE(size.size(), 7) << code;
    }
}
