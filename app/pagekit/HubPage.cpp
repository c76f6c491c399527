/*
 * Builds the page from a template at construction; at initial update, after the strip's own,
 * creates hub controls, wires navigation buttons, then sets strip tooltips and the page's own.
 */
#include "HubPage.h"

HubPage::HubPage(PageContext& context, const QString& className, int dialogId, const PageTemplate& pageTemplate,
    std::span<const NavigationButton> buttons, const ToolTipTable& toolTips, QWidget* parent)
    : StripPage(context, className, dialogId, StripTimer::OnActivation, parent)
    , m_buttons(buttons)
    , m_toolTips(toolTips)
{
    buildPage(pageTemplate);
}

void HubPage::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    createHubControls();
    connectNavigation(m_buttons);
    setToolTips(StripToolTips);
    setToolTips(m_toolTips);
}

#include "moc_HubPage.cpp"
