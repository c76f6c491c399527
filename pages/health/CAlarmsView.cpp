/*
 * Sets up a hub page by passing its dialog id, template, navigation buttons and tool tips to
 * HubPage.
 */
#include "CAlarmsView.h"

CAlarmsView::CAlarmsView(PageContext& context, QWidget* parent)
    : HubPage(context, QStringLiteral("CAlarmsView"), DialogId, Template, NavigationButtons, ToolTips, parent)
{
}

#include "moc_CAlarmsView.cpp"
