/*
 * Shows whether the device link is connected, as a picture and a centred text, by polling the
 * link's flag on a timer that OnInitialUpdate starts. Every tick repaints the state. Only a change
 * against the recorded state refreshes every status strip through the page context, with the poll
 * timer stopped while that runs.
 */
#include "CForm2.h"

#include "DeviceData.h"
#include "PageContext.h"
#include "PageHelpers.h"

#include "ui/Pictures.h"

#include <QLabel>

namespace
{
constexpr int ConnectedPicture = 133;
constexpr int DisconnectedPicture = 134;
constexpr int PaneImage = 132;
}

CForm2::CForm2(PageContext& context, QWidget* parent)
    : FormPage(QStringLiteral("CForm2"), DialogId, parent)
    , m_context(context)
{
    buildTemplate(847, 60,
        {
            ControlSpec::label(-1, QString(), 0, 0, 847, 2, ControlSpec::Border),
            ControlSpec::label(-1, QString(), 0, 58, 847, 2, ControlSpec::Border),
            ControlSpec::picture(PictureId, 0, 10, 14, 22, 20),
            ControlSpec::label(StateTextId, QString(), 36, 19, 90, 10, ControlSpec::AlignCenter),
            ControlSpec::placeholder(ImagePlaceholder, 700, 8, 134, 40),
        });
    setMinimumSize(0, 0);
}

void CForm2::OnInitialUpdate()
{
    m_pImage
        = CreateImageDisplayControl(this, controlScreenRect(ImagePlaceholder), ImageId, PaneImage, m_context.log());
    setTimer(PollTimerId, PollMs);
}

void CForm2::onTimer(int id)
{
    if (id != PollTimerId)
        return;
    // The state is 0 for connected and 1 for disconnected. Since the recorded state starts at 1, a
    // device connected at the first tick flips it to 0 and refreshes the strips once.
    const int wanted = m_context.deviceData().Connected ? 0 : 1;
    if (m_nShownState != wanted) {
        m_nShownState = wanted;
        killTimer(PollTimerId);
        // A strip that fails to paint must not stop the polling.
        guard("RefreshAllStatusStrips", [this] { m_context.RefreshAllStatusStrips(); });
        setTimer(PollTimerId, PollMs);
    }
    // The state is repainted on every tick, whether or not it changed.
    ShowLinkState();
}

void CForm2::ShowLinkState()
{
    if (m_context.deviceData().Connected)
        showState(ConnectedPicture, QStringLiteral("Connected"));
    else
        showState(DisconnectedPicture, QStringLiteral("Disconnected"));
}

void CForm2::showState(int pictureId, const QString& text)
{
    // If the control is no label, the picture is skipped but the text is still set.
    if (auto* picture = controlAs<QLabel>(PictureId))
        picture->setPixmap(Pictures::load(pictureId));
    setWindowText(StateTextId, text);
}

#include "moc_CForm2.cpp"
