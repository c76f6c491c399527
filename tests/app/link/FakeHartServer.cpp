/*
 * Stands in for an OPC server that talks to a HART device, for link tests. install makes one
 * shared server, reached through a function-local static, and registers a factory for it under
 * ProgId; uninstall removes the factory and drops the server. addGroup returns a FakeGroup that
 * serves as group, item manager and sync IO at once. Its write records the request, and its read
 * answers with nextReply, which takes queued replies first, then the responder, then a built-in
 * echo. The server's flags make the add, read or write calls fail in set ways.
 */
#include "FakeHartServer.h"

#include "opc/OpcServerRegistry.h"

#include <stdexcept>

namespace
{

// Must be owned by a shared_ptr, as addGroup does, because itemMgt and syncIO hand out
// shared_from_this for the same object.
class FakeGroup : public OpcGroup, public OpcItemMgt, public OpcSyncIO, public std::enable_shared_from_this<FakeGroup>
{
public:
    explicit FakeGroup(std::shared_ptr<FakeHartServer> server)
        : m_server(std::move(server))
    {
    }

    uint32_t serverHandle() const override { return 7; }
    uint32_t revisedUpdateRateMs() const override { return 2000; }
    std::shared_ptr<OpcItemMgt> itemMgt() override { return shared_from_this(); }
    std::shared_ptr<OpcSyncIO> syncIO() override { return shared_from_this(); }

    Opc::Result addItems(const std::vector<OpcItemDef>& items, std::vector<OpcItemResult>& results,
        std::vector<Opc::Result>& errors) override
    {
        // Every item gets server handle 42 and the unsigned byte array type, whatever it asked
        // for.
        results.assign(items.size(), OpcItemResult { 42, Opc::VarType::UnsignedByteArray, 3 });
        errors.assign(items.size(), m_server->rejectItem ? Opc::UnknownItemId : Opc::Ok);
        if (!items.empty())
            m_server->lastItemId = items.front().itemId;
        return m_server->rejectItem ? Opc::SomeItemsFailed : Opc::Ok;
    }

    Opc::Result read(Opc::DataSource, const std::vector<uint32_t>& handles, std::vector<OpcItemState>& states,
        std::vector<Opc::Result>& errors) override
    {
        // A failed call returns before touching states or errors, and it does not consume a queued
        // reply.
        if (m_server->failReadCall)
            return Opc::Failure;
        // The reply is chosen for the last request written successfully, so a failed write leaves
        // the earlier request to be answered.
        const std::optional<QByteArray> reply = m_server->nextReply(m_lastWritten);
        states.assign(handles.size(), OpcItemState {});
        // With no reply, every handle reports that the device did not answer, and the call as a
        // whole reports a partial failure.
        errors.assign(handles.size(), reply ? Opc::Ok : Opc::DeviceNoReply);
        // Only the first state carries the reply and good quality; any others stay default.
        if (reply && !states.empty()) {
            states.front().value = *reply;
            states.front().quality = Opc::QualityGood;
        }
        return reply ? Opc::Ok : Opc::SomeItemsFailed;
    }

    Opc::Result write(const std::vector<uint32_t>& handles, const std::vector<QByteArray>& values,
        std::vector<Opc::Result>& errors) override
    {
        // Throws before any error is assigned, so the caller sees an exception and not a result
        // code.
        if (m_server->throwOnWrite)
            throw std::runtime_error("server gone");
        if (m_server->failWriteCall)
            return Opc::Failure;
        // An item failure records nothing, so neither written nor m_lastWritten changes.
        errors.assign(handles.size(), m_server->failWriteItem ? Opc::InvalidHandle : Opc::Ok);
        if (m_server->failWriteItem)
            return Opc::SomeItemsFailed;
        // Only the first value is taken as the request frame.
        m_lastWritten = values.empty() ? QByteArray() : values.front();
        m_server->written.push_back(m_lastWritten);
        return Opc::Ok;
    }

private:
    std::shared_ptr<FakeHartServer> m_server;
    QByteArray m_lastWritten;
};

// One server shared by install, uninstall and the registry factory, so the factory hands out
// whatever server is current at the time of the call, or null after uninstall.
std::shared_ptr<FakeHartServer>& current()
{
    static std::shared_ptr<FakeHartServer> server;
    return server;
}

} // namespace

std::shared_ptr<FakeHartServer> FakeHartServer::install()
{
    // A second install replaces the first server, so a test gets a fresh one with no queued
    // replies or recorded writes.
    current() = std::make_shared<FakeHartServer>();
    OpcServerRegistry::instance().add(QString::fromLatin1(ProgId), [] { return current(); });
    return current();
}

void FakeHartServer::uninstall()
{
    OpcServerRegistry::instance().remove(QString::fromLatin1(ProgId));
    current().reset();
}

Opc::Result FakeHartServer::addGroup(const OpcGroupDef& definition, std::shared_ptr<OpcGroup>& group)
{
    lastGroup = definition;
    // Each group holds the server, keeping it alive while the group is in use, and reports back
    // through it.
    group = std::make_shared<FakeGroup>(shared_from_this());
    return Opc::Ok;
}

// Consumes queued replies one at a time, in order. A queued nullopt is taken as a device that did
// not answer, and a queued empty array as an answer with no bytes.
std::optional<QByteArray> FakeHartServer::nextReply(const QByteArray& request)
{
    if (!replies.empty()) {
        std::optional<QByteArray> reply = std::move(replies.front());
        replies.pop_front();
        return reply;
    }
    // A responder sees every request once the queue is empty, and its result is returned as it is,
    // including nullopt.
    if (responder)
        return responder(request);
    // As a device answers: its command, and a write's data echoed.
    const QByteArray data = request.size() > 2 ? request.mid(2) : QByteArray();
    QByteArray reply;
    // For example, the request {201, 10, r0..r9} is answered {201, 12, 0, 0, r0..r9}: the command,
    // a byte count of the two zero status bytes plus the data, then the data itself. An empty
    // request answers as command 0 with a byte count of 2.
    reply.append(request.isEmpty() ? char(0) : request[0])
        .append(char(2 + data.size()))
        .append(char(0))
        .append(char(0));
    return reply + data;
}
