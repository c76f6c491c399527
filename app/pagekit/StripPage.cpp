#include "StripPage.h"

#include "IndicatorColours.h"
#include "StatusStrip.h"

#include "ui/DialogUnits.h"

#include <QLabel>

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
    if (m_pLed) {
        m_pLed->setLitColor(IndicatorColour::Green);
        m_pLed->setUnlitColor(IndicatorColour::Black);
        m_pLed->setReflection(false);
        m_pLed->setLit(true);
    }
    m_pActiveIndicator = CreateStatusStripEdit(this, controlScreenRect(ActivePlaceholder), ActiveId, log);
    m_pCommandSource = CreateStatusStripEdit(this, controlScreenRect(SourcePlaceholder), SourceId, log);
    for (const INumEditPtr& edit : { m_pActiveIndicator, m_pCommandSource }) {
        if (edit) {
            edit->setValue(QString());
            edit->setFrameStyle(0);
        }
    }
}

void StripPage::ActivatePage()
{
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
    context().strip().RefreshStatusStrip(m_pLed, m_pActiveIndicator, m_pCommandSource);
    showModeNotice();
}

QString StripPage::modeNotice() const
{
    return m_pModeNotice && !m_pModeNotice->isHidden() ? m_pModeNotice->text() : QString();
}

void StripPage::showModeNotice()
{
    const QString notice = context().modes().notice(modeFollowedHere());
    if (notice.isEmpty()) {
        if (m_pModeNotice) {
            m_pModeNotice->hide();
            m_pModeNotice->clear();
        }
        return;
    }
    if (!m_pModeNotice) {
        // Over the strip's status texts, which say less than this while it
        // stands; the lamp and the command source stay in sight.
        m_pModeNotice = new QLabel(this);
        m_pModeNotice->setObjectName(QStringLiteral("ModeNotice"));
        m_pModeNotice->setWordWrap(true);
        m_pModeNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pModeNotice->setAutoFillBackground(true);
        QPalette palette = m_pModeNotice->palette();
        palette.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0x60));
        palette.setColor(QPalette::WindowText, Qt::black);
        m_pModeNotice->setPalette(palette);
        m_pModeNotice->setGeometry(DialogUnits::toPx(32, 1, 422, 24));
    }
    m_pModeNotice->setText(notice);
    m_pModeNotice->setToolTip(notice);
    m_pModeNotice->show();
    m_pModeNotice->raise();
}

#include "moc_StripPage.cpp"
