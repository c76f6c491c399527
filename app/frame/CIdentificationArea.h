#pragma once

#include "controls/ImageDisplay.h"
#include "ui/FormPage.h"

#include <array>

class CSerratK90ClipwellApp;

// The identity strip along the top of the main window: the device tag, its
// poll address and device id, three pictures and the help button. It reads
// the poll address and the tag itself at its first update, and puts the tag
// into the document title. What goes unanswered is logged and asked again
// on a timer of its own, until the device has given both.
class CIdentificationArea : public FormPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 135;
    static constexpr int HelpButtonId = 1000;
    static constexpr int TagId = 1001;
    static constexpr int PollAddressId = 1002;
    static constexpr int DeviceIdId = 1003;
    static constexpr int RetryTimerId = 600;
    // As often as a page's status strip is refreshed.
    static constexpr int RetryMs = 20000;

    explicit CIdentificationArea(CSerratK90ClipwellApp& app, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void onTimer(int id) override;
    // Reads and shows the poll address and the tag. The poll address comes
    // from a frame of its own, not decoded into the device data; the tag is
    // read as every page reads it, into the device data's identity, and shown
    // only from there. Each request is logged as every other is. What goes
    // unanswered is logged, shows nothing, and is asked again on the retry
    // timer until answered.
    void ReadIdentity();

    const IImageDisplayPtr& image(int slot) const { return m_images.at(slot); }

private:
    // Reads what is not yet answered and arms or stops the retry.
    void readMissing();
    bool readPollAddress();
    bool readTag();
    // Puts the title the tag gave into the frame's caption.
    void showTitle();

    bool m_PollAddressRead = false;
    bool m_TagRead = false;

    CSerratK90ClipwellApp& m_app;
    std::array<IImageDisplayPtr, 3> m_images;
};
