/*
 * Hands the dialog id, template, navigation buttons and tooltips to HubPage to build the page.
 */
#include "CConfigMain.h"

CConfigMain::CConfigMain(PageContext& context, QWidget* parent)
    : HubPage(context, QStringLiteral("CConfigMain"), DialogId, Template, NavigationButtons, ToolTips, parent)
{
}

#include "moc_CConfigMain.cpp"
