/*
 * Gives a page the status strip. Its template starts with the strip's placeholders and labels, and
 * OnInitialUpdate puts the LED and two edits over those placeholders. ActivatePage paints them
 * from the status already held and arms timer 100 for reads from the device. StatusStrip, reached
 * through the context, does the evaluating and reading; this class only hands it the controls.
 * Below the page's own controls it may show a yellow notice of device modes still in force. It
 * grows the page's minimum size to fit and gives that size back when the notice goes.
 */
#include "StripPage.h"

#include "IndicatorColours.h"
#include "StatusStrip.h"

#include "ui/DialogUnits.h"

#include <QLabel>

#include <algorithm>

StripPage::StripPage(PageContext& context, const QString& className, int templateId, StripTimer timer, QWidget* parent)
    : KitPage(context, className, templateId, parent)
    , m_stripTimer(timer)
{
    // A mode begun or ended on one page is said on the page shown at once.
    connect(&context.modes(), &DeviceModes::changed, this, [this] { showModeNotice(); });
}

const ToolTipTable StripPage::StripToolTips {
    { LedId, QStringLiteral("LED status") },
    { ActiveId,
        QStringLiteral(
            "Active Indicator displays the highest priority active status indicator and its respective number.") },
    { SourceId,
        QStringLiteral(
            "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal.") },
};

const std::vector<ControlSpec>& StripPage::stripTemplate()
{
    // Built on first use and then shared by every page; the two labels share id -1.
    static const std::vector<ControlSpec> strip {
        ControlSpec::placeholder(LedPlaceholder, 3, 7, 26, 13),
        ControlSpec::placeholder(ActivePlaceholder, 101, 6, 221, 13),
        ControlSpec::placeholder(SourcePlaceholder, 458, 6, 63, 13),
        ControlSpec::label(-1, QStringLiteral("Active Indicator:"), 40, 10, 60, 8),
        ControlSpec::label(-1, QStringLiteral("Command Source:"), 390, 10, 66, 8),
    };
    return strip;
}

void StripPage::buildPage(const PageTemplate& pageTemplate)
{
    // The strip's controls come first in the list, then the page's own; the size is the page's.
    PageTemplate whole { pageTemplate.widthDu, pageTemplate.heightDu, stripTemplate() };
    whole.controls.insert(whole.controls.end(), pageTemplate.controls.begin(), pageTemplate.controls.end());
    KitPage::buildPage(whole);
}

void StripPage::OnInitialUpdate()
{
    const AppLog& log = context().log();
    // A control that cannot be created is missing from the page; the page
    // goes on with the others.
    m_pLed = CreateStatusStripLed(this, controlScreenRect(LedPlaceholder), LedId, log);
    // These override the colours CreateStatusStripLed set, so a new page shows a lit green LED
    // before any status is evaluated.
    if (m_pLed) {
        m_pLed->setLitColor(IndicatorColour::Green);
        m_pLed->setUnlitColor(IndicatorColour::Black);
        m_pLed->setReflection(false);
        m_pLed->setLit(true);
    }
    m_pActiveIndicator = CreateStatusStripEdit(this, controlScreenRect(ActivePlaceholder), ActiveId, log);
    m_pCommandSource = CreateStatusStripEdit(this, controlScreenRect(SourcePlaceholder), SourceId, log);
    // Both edits start empty and frameless; an edit that could not be created is skipped.
    for (const INumEditPtr& edit : { m_pActiveIndicator, m_pCommandSource }) {
        if (edit) {
            edit->setValue(QString());
            edit->setFrameStyle(0);
        }
    }
}

void StripPage::ActivatePage()
{
    // The paint comes first and sends nothing, so the page shows the last known status at once;
    // the device is read only when the timer fires. With StripTimer::None, no timer is armed here.
    EvaluateStrip();
    if (m_stripTimer == StripTimer::OnActivation)
        armStripTimer(FirstReadMs);
    else if (m_stripTimer == StripTimer::Slow)
        armStripTimer(RefreshMs);
}

void StripPage::armStripTimer(int firstMs)
{
    // A control call that fails inside the refresh must not end the cycle.
    every(
        StripTimerId, RefreshMs, "RefreshStatusStrip", [this] { RefreshStrip(); }, firstMs);
}

void StripPage::EvaluateStrip()
{
    context().strip().EvaluateStatus(m_pLed, m_pActiveIndicator, m_pCommandSource);
    showModeNotice();
}

void StripPage::RefreshStrip()
{
    // Unlike EvaluateStrip, this sends Read_Status_cmd (202) before painting; both then state the
    // modes again.
    context().strip().RefreshStatusStrip(m_pLed, m_pActiveIndicator, m_pCommandSource);
    showModeNotice();
}

QString StripPage::modeNotice() const
{
    // Empty while the notice is hidden, whatever text the label last held.
    return m_pModeNotice && !m_pModeNotice->isHidden() ? m_pModeNotice->text() : QString();
}

void StripPage::showModeNotice()
{
    const QString notice = context().modes().notice(modeFollowedHere());
    // With no notice to show, the label is hidden and cleared, and the page gets back the least
    // size it had without it.
    if (notice.isEmpty()) {
        if (m_pModeNotice && !m_pModeNotice->isHidden()) {
            m_pModeNotice->hide();
            m_pModeNotice->clear();
            setMinimumSize(m_leastWithoutNotice);
        }
        return;
    }
    if (!m_pModeNotice) {
        // Made on the first notice and kept as the page's child for its life; it stays hidden
        // until it is placed below.
        m_pModeNotice = new QLabel(this);
        m_pModeNotice->setObjectName(QStringLiteral("ModeNotice"));
        m_pModeNotice->setWordWrap(true);
        m_pModeNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pModeNotice->setMargin(DialogUnits::yToPx(2));
        m_pModeNotice->setAutoFillBackground(true);
        QPalette palette = m_pModeNotice->palette();
        palette.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0x60));
        palette.setColor(QPalette::WindowText, Qt::black);
        m_pModeNotice->setPalette(palette);
        m_pModeNotice->hide();
    }
    // The least size is taken only while the notice is hidden. Once the notice is shown, the
    // minimum already includes it, and taking it then would add the notice's height again on every
    // call.
    if (m_pModeNotice->isHidden())
        m_leastWithoutNotice = minimumSize();
    // Below everything the page lays out, the page grown by its height: it
    // hides none of the device's own status nor any control, and is as tall
    // as its notices need, each one whole.
    const int left = DialogUnits::xToPx(3);
    const int top = m_leastWithoutNotice.height() + DialogUnits::yToPx(2);
    // The notice spans the page less a margin on each side, but is never narrower than 200 dialog
    // units, even on a narrow page.
    const int width = std::max(m_leastWithoutNotice.width() - 2 * left, DialogUnits::xToPx(200));
    m_pModeNotice->setText(notice);
    m_pModeNotice->setToolTip(notice);
    // With word wrap on, this is the height the wrapped text needs at that width.
    const int height = m_pModeNotice->heightForWidth(width);
    m_pModeNotice->setGeometry(left, top, width, height);
    // The minimum grows to hold the notice with a margin below it, and grows wider when the
    // 200-unit floor exceeds the page's width.
    setMinimumSize(QSize(std::max(m_leastWithoutNotice.width(), left + width),
        top + height + DialogUnits::yToPx(2)));
    m_pModeNotice->show();
}

#include "moc_StripPage.cpp"
