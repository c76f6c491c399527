/*
 * Checks how the link opens a device and reads its type through a fake OPC server put in the
 * registry under the connection's prog id. The first test swaps that server in only for the Open
 * call and then puts the program's own back, so later lookups find the built-in one again. The
 * second test feeds one cut reply and one whole reply to command 0 and checks the device type, the
 * failure count and the request log.
 */
#include "BuiltInServer.h"
#include "LinkTest.h"

#include "opc/OpcServerRegistry.h"

#include <QRegularExpression>

using DeviceLink_ = LinkTest;

TEST_F(DeviceLink_, OpenAsksForTheDevicesFrameItemInAnInactiveGroup)
{
    // Starts at -1 so the test can see that Open itself set the step to 0.
    int step = -1;
    const QString progId = QString::fromLatin1(OpcConnection::ServerProgId);
    // The factory hands out the fixture's fake server, so Open builds its group and item on the
    // fake and the test can read back what it asked for.
    OpcServerRegistry::instance().add(progId, [this] { return server; });
    EXPECT_EQ(link.Open(QStringLiteral("HART/ABC"), QString(), &step), 1);
    registerBuiltInOpcServer(); // the program's own server again
    EXPECT_EQ(step, 0);
    EXPECT_EQ(server->lastItemId, "HART/ABC/Param/HART_Frame");
    // The group name must be the fixed prefix followed only by digits; any other text before or
    // after fails the anchored match.
    EXPECT_TRUE(QRegularExpression("^Hollenby\\d+$").match(server->lastGroup.name).hasMatch());
    EXPECT_FALSE(server->lastGroup.active);
    EXPECT_EQ(server->lastGroup.requestedUpdateRateMs, 2000u);
    EXPECT_EQ(server->lastGroup.clientHandle, 2345u);
    EXPECT_TRUE(link.connection().IsOpen());
}

TEST_F(DeviceLink_, DeviceTypeComesFromAWholeCommandZeroReplyOnly)
{
    open();
    // The byte count of 4 covers the two status bytes and two data bytes, so the reply ends before
    // data index 2, where the whole reply below carries the type 6.
    server->replies.push_back(bytes({ 0, 4, 0, 0, 254, 0x26 })); // cut before the type byte
    EXPECT_FALSE(link.ReadDeviceType());
    EXPECT_EQ(data.DeviceType, 0);
    // Command 0 is sent with no data bytes, only the command.
    EXPECT_EQ(server->written.back(), bytes({ 0 }));

    server->replies.push_back(reply(0, { 254, 0x26, 6, 5, 5, 1 }));
    EXPECT_TRUE(link.ReadDeviceType());
    EXPECT_EQ(data.DeviceType, 6);
    // The whole reply is a good exchange but leaves the count at 0 rather than changing it.
    EXPECT_EQ(data.FailureCount, 0) << "command 0 is not counted";
    // Each request is in the log, as every other request is.
    EXPECT_EQ(logTexts(),
        QStringList(2,
            QStringLiteral("<- 1   0    - ") + QStringList(23, QStringLiteral("   0")).join(' ')
                + QStringLiteral(" | answered")));
}
