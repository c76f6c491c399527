/*
 * Hands the dialog id, template, navigation buttons and tooltips to HubPage, which builds the
 * page.
 */
#include "CCalibrationMain.h"

CCalibrationMain::CCalibrationMain(PageContext& context, QWidget* parent)
    : HubPage(context, QStringLiteral("CCalibrationMain"), DialogId, Template, NavigationButtons, ToolTips, parent)
{
}

#include "moc_CCalibrationMain.cpp"
