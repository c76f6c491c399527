/*
 * Keeps the OPC objects in one Objects record and builds them in order: ConnectOpcServer stores
 * the server, and CreateOpcGroup needs it to take the group's item-management and sync-IO
 * interfaces. AddHartFrameItem needs item management and stores the item's server handle. IsOpen
 * needs server, sync IO and handle, and TransactFrame refuses to run without them; it writes the
 * request frame to the item, then reads the reply from the device. Close drops every object at
 * once and sets Connected to 0, and the link-state hook runs only on a change.
 */
#include "OpcConnection.h"

#include "AppLog.h"
#include "DeviceData.h"

#include "opc/OpcServerRegistry.h"
#include "ui/TransactionScope.h"
#include "ui/WaitCursor.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace
{
constexpr uint32_t GroupClientHandle = 2345;
constexpr uint32_t ItemClientHandle = 3434;
constexpr uint32_t GroupUpdateRateMs = 2000;
} // namespace

// Held behind one unique_ptr so Close can replace all of them together.
struct OpcConnection::Objects {
    std::shared_ptr<OpcServer> server;
    std::shared_ptr<OpcGroup> group;
    std::shared_ptr<OpcItemMgt> itemMgt;
    std::shared_ptr<OpcSyncIO> syncIO;
    std::optional<uint32_t> itemHandle;
};

OpcConnection::OpcConnection(DeviceData& data, const AppLog& log)
    : m_data(data)
    , m_log(log)
    , m_objects(std::make_unique<Objects>())
{
}

OpcConnection::~OpcConnection() = default;

bool OpcConnection::IsOpen() const
{
    return m_objects->server && m_objects->syncIO && m_objects->itemHandle;
}

void OpcConnection::Close()
{
    // A fresh, empty record makes IsOpen false, so every later TransactFrame returns no reply.
    m_objects = std::make_unique<Objects>();
    // Without a link nothing is connected, whatever the exchanges before said.
    setConnected(0);
}

void OpcConnection::setConnected(uint8_t connected)
{
    // A call with the value already held does nothing, so the hook fires only on a real change.
    if (m_data.Connected == connected)
        return;
    m_data.Connected = connected;
    if (m_linkStateHook)
        m_linkStateHook();
}

int OpcConnection::ConnectOpcServer(const QString& progId, const QString& machine)
{
    std::shared_ptr<OpcServer> server;
    const int result = OpcServerRegistry::instance().create(progId, machine, server);
    // The server is kept only on Created with a non-null pointer; otherwise any earlier server
    // stays, and the registry's code goes back to Open unchanged.
    if (result == OpcServerRegistry::Created && server)
        m_objects->server = std::move(server);
    return result;
}

int OpcConnection::CreateOpcGroup(const QString& prefix)
{
    if (!m_objects->server)
        return 0;
    // A random number keeps two clients of one server apart.
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    OpcGroupDef definition;
    // bounded(32768) gives 0 to 32767, so a name is the prefix followed by up to five digits.
    definition.name = prefix + QString::number(random.bounded(32768));
    definition.active = false;
    definition.requestedUpdateRateMs = GroupUpdateRateMs;
    definition.clientHandle = GroupClientHandle;
    std::shared_ptr<OpcGroup> group;
    if (Opc::failed(m_objects->server->addGroup(definition, group)) || !group)
        return 0;
    m_objects->group = group;
    m_objects->itemMgt = group->itemMgt();
    m_objects->syncIO = group->syncIO();
    // The group is stored even when an interface is missing; the result is then 0, and
    // AddHartFrameItem or TransactFrame find nothing to use.
    return (m_objects->itemMgt && m_objects->syncIO) ? 1 : 0;
}

int OpcConnection::AddHartFrameItem(const QString& itemId)
{
    if (!m_objects->itemMgt)
        return -2;
    OpcItemDef item;
    item.itemId = itemId;
    item.active = false;
    item.clientHandle = ItemClientHandle;
    item.requestedType = Opc::VarType::UnsignedByteArray;
    std::vector<OpcItemResult> results;
    std::vector<Opc::Result> errors;
    const Opc::Result call = m_objects->itemMgt->addItems({ item }, results, errors);
    if (Opc::failed(call))
        return -2;
    // The call itself worked, but the single item was refused or no result came back; Open reports
    // this as -1.
    if (errors.empty() || results.empty() || Opc::failed(errors.front()))
        return -1;
    m_objects->itemHandle = results.front().serverHandle;
    return 1;
}

std::optional<QByteArray> OpcConnection::TransactFrame(std::span<const uint8_t> request)
{
    // Without a link there is nothing to ask, and nothing that could have
    // connected.
    m_lastReplyGarbled = false;
    if (!IsOpen())
        return std::nullopt;
    std::optional<QByteArray> reply;
    if (!request.empty()) {
        WaitCursor wait;
        // Write and read are one transaction: nothing of the program runs
        // between them, whatever the server does while it waits.
        TransactionScope transaction;
        // The count byte says how many bytes follow; it is not sent itself.
        const size_t count = std::min<size_t>(request[0], request.size() - 1);
        // The frame is the `count` bytes after the count byte; min keeps a count larger than the
        // bytes supplied inside the span, e.g. {3, 200, 1, 5} sends 200, 1, 5.
        const QByteArray frame(reinterpret_cast<const char*>(request.data() + 1), static_cast<qsizetype>(count));
        const std::vector<uint32_t> handles { *m_objects->itemHandle };
        std::vector<Opc::Result> errors;
        const Opc::Result written = m_objects->syncIO->write(handles, { frame }, errors);
        if (Opc::succeeded(written)) {
            // A per-item write error skips the read, so the reply stays none.
            if (errors.empty() || Opc::failed(errors.front())) {
                m_log.WriteLog(QStringLiteral("write failed."));
            } else {
                std::vector<OpcItemState> states;
                errors.clear();
                const Opc::Result read = m_objects->syncIO->read(Opc::DataSource::Device, handles, states, errors);
                // Of the read's outcomes, only a successful item state gives a reply. Among the
                // rest, only the server's garbled-reply code sets the flag the dispatch asks for
                // through lastReplyGarbled.
                if (Opc::failed(read))
                    m_log.WriteLog(QStringLiteral("Read failed."));
                else if (!errors.empty() && Opc::succeeded(errors.front()) && !states.empty())
                    reply = states.front().value;
                else
                    m_lastReplyGarbled = !errors.empty() && errors.front() == Opc::DeviceGarbledReply;
            }
        }
    }
    // The outcome of this very exchange is counted by the dispatchers, which
    // then set the link's state from it.
    return reply;
}
