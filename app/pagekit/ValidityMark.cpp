#include "ValidityMark.h"

#include "PageHelpers.h"
#include "ui/FormPage.h"
#include "ui/Pictures.h"

#include "automation/NumberText.h"

#include <QLabel>
#include <QVariant>

namespace ValidityMark
{

namespace
{
// The mark's own help, if the page gave it one, and the tip this mark last
// showed.
constexpr const char* HelpTipProperty = "validityMarkHelpTip";
constexpr const char* ShownTipProperty = "validityMarkShownTip";
}

bool show(FormPage* page, int markId, bool valid, const QString& tip)
{
    auto* mark = page ? page->controlAs<QLabel>(markId) : nullptr;
    if (!mark)
        return valid;
    // A tip on the mark that this function did not put there is the page's own help.
    if (mark->toolTip() != mark->property(ShownTipProperty).toString())
        mark->setProperty(HelpTipProperty, mark->toolTip());
    mark->setPixmap(Pictures::load(valid ? ValidIcon : InvalidIcon));
    // A refusal's tip goes with its mark: a text taken again leaves nothing
    // over the mark's place that speaks of a text no longer there.
    const QString shown = valid ? mark->property(HelpTipProperty).toString() : tip;
    mark->setToolTip(shown);
    mark->setProperty(ShownTipProperty, shown);
    return valid;
}

bool writtenAsNumber(const QString& typed)
{
    return NumberText::writtenNumber(typed).has_value();
}

QString refusalTip(const QString& typed, const QString& rangeTip)
{
    return writtenAsNumber(typed) ? rangeTip : NumberText::notANumber(typed);
}

QString refusal(const QString& typed, const FieldRange& range)
{
    if (!writtenAsNumber(typed))
        return NumberText::notANumber(typed);
    return QStringLiteral("\"%1\" is not one of the %2").arg(NumberText::typedForMessage(typed), range.describe());
}

QString notSent(const QString& command, const QString& name, const QString& typed, const FieldRange& range)
{
    const QString why = writtenAsNumber(typed)
        ? QStringLiteral("%1 is not one of the %2").arg(name, range.describe())
        : QStringLiteral("%1: %2").arg(name, NumberText::notANumber(typed));
    return QStringLiteral("%1 not sent: %2").arg(command, why);
}

bool showFor(FormPage* page, int editId, int markId, bool valid, const QString& rangeTip)
{
    if (!page)
        return valid;
    if (valid) {
        show(page, markId, true, rangeTip);
        return valid;
    }
    return show(page, markId, valid, refusalTip(page->windowText(editId), rangeTip));
}

std::optional<double> checkField(FormPage* page, int editId, int markId, const FieldRange& range, const QString& tip)
{
    const std::optional<double> value = page ? WindowNumberIn(page->control(editId), range) : std::nullopt;
    showFor(page, editId, markId, value.has_value(), tip);
    return value;
}

} // namespace ValidityMark
