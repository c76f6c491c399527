#include "BuiltInServer.h"
#include "LinkTest.h"

#include "opc/OpcServerRegistry.h"

#include <QRegularExpression>

#include <array>
#include <optional>
#include <vector>

using DeviceLink_ = LinkTest;

TEST_F(DeviceLink_, OpenAsksForTheDevicesFrameItemInAnInactiveGroup)
{
    int step = -1;
    const QString progId = QString::fromLatin1(OpcConnection::ServerProgId);
    OpcServerRegistry::instance().add(progId, [this] { return server; });
    EXPECT_EQ(link.Open(QStringLiteral("HART/ABC"), QString(), &step), 1);
    registerBuiltInOpcServer(); // the program's own server again
    EXPECT_EQ(step, 0);
    EXPECT_EQ(server->lastItemId, "HART/ABC/Param/HART_Frame");
    EXPECT_TRUE(QRegularExpression("^Hollenby\\d+$").match(server->lastGroup.name).hasMatch());
    EXPECT_FALSE(server->lastGroup.active);
    EXPECT_EQ(server->lastGroup.requestedUpdateRateMs, 2000u);
    EXPECT_EQ(server->lastGroup.clientHandle, 2345u);
    EXPECT_TRUE(link.connection().IsOpen());
}

TEST_F(DeviceLink_, DeviceTypeComesFromAWholeCommandZeroReplyOnly)
{
    open();
    server->replies.push_back(bytes({ 0, 4, 0, 0, 254, 0x26 })); // cut before the type byte
    EXPECT_FALSE(link.ReadDeviceType());
    EXPECT_EQ(data.DeviceType, 0);
    EXPECT_EQ(server->written.back(), bytes({ 0 }));

    server->replies.push_back(reply(0, { 254, 0x26, 6, 5, 5, 1 }));
    EXPECT_TRUE(link.ReadDeviceType());
    EXPECT_EQ(data.DeviceType, 6);
    EXPECT_FALSE(data.DeviceRevisions) << "a reply cut before the revisions gives none";
    EXPECT_EQ(data.FailureCount, 0) << "command 0 is neither counted";
    EXPECT_TRUE(logLines().isEmpty()) << "nor logged";
}

TEST_F(DeviceLink_, TheDevicesRevisionsComeFromAWholeCommandZeroReply)
{
    open();
    const struct {
        const char* what;
        std::vector<uint8_t> data;
        std::optional<std::array<int, 3>> revisions; // command set, software, hardware
    } replies[] = {
        // The hardware revision is the upper five bits of its byte; the
        // lower three are the signalling code.
        { "whole", { 254, 0x26, 6, 5, 5, 2, 12, 0x21, 0, 0x0A, 0x0B, 0x0C }, std::array { 2, 12, 4 } },
        { "without the device id", { 254, 0x26, 5, 5, 5, 1, 3, 0x08 }, std::array { 1, 3, 1 } },
        { "cut before the hardware revision", { 254, 0x26, 6, 5, 5, 2, 12 }, std::nullopt },
    };
    for (const auto& r : replies) {
        SCOPED_TRACE(r.what);
        data.DeviceRevisions.reset();
        server->replies.push_back(
            reply(0, QByteArray(reinterpret_cast<const char*>(r.data.data()), qsizetype(r.data.size()))));
        EXPECT_TRUE(link.ReadDeviceType());
        ASSERT_EQ(data.DeviceRevisions.has_value(), r.revisions.has_value());
        if (r.revisions) {
            EXPECT_EQ(data.DeviceRevisions->Device, (*r.revisions)[0]);
            EXPECT_EQ(data.DeviceRevisions->Software, (*r.revisions)[1]);
            EXPECT_EQ(data.DeviceRevisions->Hardware, (*r.revisions)[2]);
        }
    }
}
