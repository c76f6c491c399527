#include "CIdentificationArea.h"

#include "CMainFrame.h"
#include "CSerratK90ClipwellApp.h"
#include "CommandDispatch.h"
#include "DeviceData.h"
#include "ReplyBytes.h"

#include "ui/Pictures.h"

#include <QPushButton>

#include <cstdint>

namespace
{
constexpr int ImagePlaceholders[3] = { 1027, 1028, 1029 };
constexpr int ImageIds[3] = { 5112, 5113, 5114 };
constexpr int HelpFace = 135;
// The device path's first ten characters are not part of the device id.
constexpr int DeviceIdSkip = 10;
}

CIdentificationArea::CIdentificationArea(CSerratK90ClipwellApp& app, QWidget* parent)
    : FormPage(QStringLiteral("CIdentificationArea"), DialogId, parent)
    , m_app(app)
{
    buildTemplate(847, 73,
        {
            ControlSpec::placeholder(1027, 4, 3, 62, 48),
            ControlSpec::placeholder(1028, 70, 3, 62, 48),
            ControlSpec::label(-1, QStringLiteral("DEVICE TAG:"), 150, 10, 70, 10),
            ControlSpec::label(TagId, QString(), 225, 10, 160, 10),
            ControlSpec::label(-1, QStringLiteral("POLL ADDRESS:"), 150, 26, 70, 10),
            ControlSpec::label(PollAddressId, QString(), 225, 26, 160, 10),
            ControlSpec::label(-1, QStringLiteral("DEVICE ID:"), 150, 42, 70, 10),
            ControlSpec::label(DeviceIdId, QString(), 225, 42, 300, 10),
            ControlSpec::button(HelpButtonId, QString(), 4, 53, 20, 16),
            ControlSpec::label(-1, QString(), 0, 71, 847, 1, ControlSpec::Border),
            ControlSpec::placeholder(1029, 680, 3, 160, 60),
            ControlSpec::picture(1009, 0, 600, 3, 10, 10, ControlSpec::Hidden),
            ControlSpec::picture(1010, 0, 612, 3, 10, 10, ControlSpec::Hidden),
        });
    setMinimumSize(0, 0);
    for (int id : { TagId, PollAddressId, DeviceIdId }) {
        QFont bold = control(id)->font();
        bold.setBold(true);
        control(id)->setFont(bold);
    }
    onClicked(HelpButtonId, "OnPageHelp", [this] { m_app.OpenHelp(m_app.selectedPageCode()); });
}

void CIdentificationArea::OnInitialUpdate()
{
    const bool isK40 = m_app.deviceData().DeviceType == 6;
    const int pictures[3] = { isK40 ? 161 : 130, isK40 ? 162 : 136, 131 };
    // The first two pictures are the model's: a device never reached has
    // neither, only the logo.
    for (int slot = m_app.DeviceReached() ? 0 : 2; slot < 3; ++slot) {
        m_images[slot] = CreateImageDisplayControl(
            this, controlScreenRect(ImagePlaceholders[slot]), ImageIds[slot], pictures[slot], m_app.log());
    }

    if (auto* help = controlAs<QPushButton>(HelpButtonId)) {
        const QPixmap face = Pictures::load(HelpFace);
        help->setIcon(face);
        help->setIconSize(face.size());
        help->setFlat(true);
        help->resize(face.size());
    }

    // A device start-up never reached is not presented as one: no device
    // id from its path, and nothing to read of it.
    if (!m_app.DeviceReached())
        return;
    setWindowText(DeviceIdId, m_app.devicePath().mid(DeviceIdSkip));
    ReadIdentity();
}

void CIdentificationArea::ReadIdentity()
{
    m_PollAddressRead = false;
    m_TagRead = false;
    readMissing();
}

void CIdentificationArea::readMissing()
{
    if (!m_PollAddressRead && !(m_PollAddressRead = readPollAddress()))
        m_app.log().WriteLog(QStringLiteral("POLL ADDRESS not read: no whole reply, asked again in 20 s"));
    const bool tagKnown = m_TagRead;
    if (!m_TagRead && !(m_TagRead = readTag()))
        m_app.log().WriteLog(QStringLiteral("Tag not read: no whole reply, asked again in 20 s"));
    // The caption names the device as the message boxes do, from the first
    // answer on, also when that answer came on a later try.
    if (m_TagRead && !tagKnown)
        showTitle();
    if (m_PollAddressRead && m_TagRead)
        killTimer(RetryTimerId);
    else
        setTimer(RetryTimerId, RetryMs);
}

void CIdentificationArea::onTimer(int id)
{
    if (id != RetryTimerId)
        return;
    guard("ReadIdentity", [this] { readMissing(); });
}

void CIdentificationArea::showTitle()
{
    if (CMainFrame* frame = m_app.mainFrame())
        frame->document().SetTitle(m_app.documentTitle().toQString());
}

bool CIdentificationArea::readPollAddress()
{
    static constexpr uint8_t request[] = { 5, 200, 3, 202, 246, 254 };
    const auto reply = m_app.link().dispatch().TransactFrame(request);
    // Only a reply of this read that carries the byte asked for gives the
    // poll address; any other byte would be shown as if it were.
    if (!reply || !ReplyHolds(*reply, 4, 2) || GetReplyByte(*reply, 0) != 200 || GetReplyByte(*reply, 4) != 202) {
        setWindowText(PollAddressId, QString());
        return false;
    }
    setWindowText(PollAddressId, QString::number(GetReplyByte(*reply, 5)));
    return true;
}

bool CIdentificationArea::readTag()
{
    // The tag is the device's only as the reply parser took it: from a whole
    // reply that echoes the read. A reply cut short, garbled or for another
    // command leaves no identity, and the strip shows none.
    CommandDispatch& dispatch = m_app.link().dispatch();
    const bool answered = dispatch.DispatchRead(HartCommand::ReadTagDescriptorDate);
    const std::optional<DeviceData::IdentityWords>& identity = m_app.deviceData().Identity;
    if (!answered || !identity) {
        setWindowText(TagId, QString());
        return false;
    }
    setWindowText(TagId, identity->Tag);
    m_app.documentTitle() = AutoString(identity->Tag + QStringLiteral(" CLIPWELL"));
    return true;
}

#include "moc_CIdentificationArea.cpp"
