/*
 * Holds the small services pages share: where the program lives, pressure-unit factors and gauge
 * scales, reading a number from whatever control shows it, and how a report names a result file's
 * device. The pressure methods also store their answers in PageHelpers' public fields. A caller
 * that reads m_TargetPressureUnit or m_PressureUnitLabel therefore gets the unit set by its latest
 * call. The free functions keep no state of their own.
 */
#include "PageHelpers.h"

#include "AppLog.h"
#include "ProgramControlFactory.h"

#include "automation/NumberText.h"
#include "core/DeviceTag.h"
#include "ui/FormPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include <algorithm>
#include <climits>

namespace
{

// One source unit's row: its code and its factors into the four target units, in the order toIndex
// counts them.
struct PressureUnitRow {
    int code;
    std::array<double, 4> to; // psi, bar, kg/cm2, kPa
};

constexpr PressureUnitRow PressureFactors[] = {
    { 6, { 1.0, 0.06895, 0.07031, 6.895 } },
    { 7, { 14.5038, 1.0, 1.01972, 100.0 } },
    { 10, { 14.22, 0.98067, 1.0, 98.067 } },
    { 12, { 0.145038, 0.01, 0.0101972, 1.0 } },
};
// The unit code for each toIndex, in the same order as a row's factors: toIndex 2 gives code 10.
constexpr int TargetUnits[] = { 6, 7, 10, 12 };

// The text a window shows, whatever kind of window it is.
QString textOf(const QWidget* window)
{
    // A missing window has no text, so WindowNumber finds no number in it.
    if (!window)
        return QString();
    if (auto* edit = qobject_cast<const QLineEdit*>(window))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(window))
        return edit->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(window))
        return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(window))
        return combo->currentText();
    // Our own controls offer their text as a property.
    const QVariant text = window->property("text");
    // A control without a text property gives an invalid QVariant, which does not convert, so its
    // text is empty.
    return text.canConvert<QString>() ? text.toString() : QString();
}

} // namespace

QString PageHelpers::programFolder()
{
    QString folder = qEnvironmentVariable("STROKEWISE_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    // The trailing slash lets a caller append a file name directly, as
    // StatusStrip::LoadErrorDefinitions does with the error-definition file.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString PageHelpers::GetAppFolder()
{
    m_AppFolder = programFolder();
    return m_AppFolder;
}

double PageHelpers::GetPressureConversionFactor(int fromUnit, int toIndex)
{
    // The factor is reset first, so a failed lookup answers 1.0 rather than the last pair's
    // factor; the target unit is not reset.
    m_PressureConversionFactor = 1.0;
    if (toIndex < 0 || toIndex > 3)
        return m_PressureConversionFactor;
    // Example: fromUnit 7 (bar) with toIndex 3 picks 100.0 and sets the target unit to 12 (kPa).
    // An unknown fromUnit matches no row and leaves the factor at 1.0.
    for (const PressureUnitRow& row : PressureFactors) {
        if (row.code == fromUnit) {
            m_PressureConversionFactor = row.to[static_cast<size_t>(toIndex)];
            m_TargetPressureUnit = TargetUnits[toIndex];
        }
    }
    return m_PressureConversionFactor;
}

int PageHelpers::GetPressureGaugeScale(int unit)
{
    // Example: unit 12 sets the label to kPa and returns 1050; unit 8 falls to the default, "%"
    // with scale 100.
    switch (unit) {
    case 6:
        m_PressureUnitLabel = AutoString("psi");
        return 150;
    case 7:
        m_PressureUnitLabel = AutoString("bar");
        return 12;
    case 10:
        m_PressureUnitLabel = AutoString(u"Kg/cm\u00B2");
        return 12;
    case 12:
        m_PressureUnitLabel = AutoString("kPa");
        return 1050;
    default:
        m_PressureUnitLabel = AutoString("%");
        return 100;
    }
}

std::optional<double> WindowNumber(const QWidget* window)
{
    return NumberText::toNumber(textOf(window));
}

std::optional<double> WindowNumberIn(const QWidget* window, const FieldRange& range)
{
    return range.take(WindowNumber(window));
}

IImageDisplayPtr CreateImageDisplayControl(
    FormPage* page, const QRect& screenRect, int childId, int imageId, const AppLog& log)
{
    IImageDisplayPtr display = ProgramControlFactory::create<ImageDisplay>(page, screenRect, childId, log);
    // A control the factory could not create comes back empty and is returned at once, without the
    // image calls.
    if (!display)
        return display;
    display->clear();
    display->loadImageResource(imageId);
    return display;
}

bool TypedAsShown(const QString& typed, const QString& shown)
{
    // The comparison is of text, not of value: "40" and "40.0" differ, although they read as the
    // same number.
    return typed.trimmed() == shown.trimmed();
}

QString ModelName(uint8_t model)
{
    if (model == 5)
        return QStringLiteral("K90");
    if (model == 6)
        return QStringLiteral("K40");
    return QString();
}

QString FileDeviceName(const QString& tag, uint8_t model)
{
    // The empty check comes first, so IsTagNotRead is only asked about a tag that still has text
    // after trimming.
    const QString trimmed = TrimmedTag(tag);
    const QString name = trimmed.isEmpty() ? QStringLiteral("a file without a tag")
        : IsTagNotRead(trimmed)            ? QStringLiteral("a file whose tag was not read")
                                           : trimmed;
    const QString named = ModelName(model);
    // A model other than 5 or 6 has no name, so only the device's name is given, with no
    // parentheses.
    return named.isEmpty() ? name : name + QStringLiteral(" (") + named + QLatin1Char(')');
}
