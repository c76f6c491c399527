#include "ValidityMark.h"

#include "PageHelpers.h"
#include "ui/FormPage.h"
#include "ui/Pictures.h"

#include "automation/NumberText.h"

#include <QLabel>
#include <QRegularExpression>

namespace ValidityMark
{

bool show(FormPage* page, int markId, bool valid, const QString& tip)
{
    auto* mark = page ? page->controlAs<QLabel>(markId) : nullptr;
    if (!mark)
        return valid;
    mark->setPixmap(Pictures::load(valid ? ValidIcon : InvalidIcon));
    if (!valid)
        mark->setToolTip(tip);
    return valid;
}

bool writtenAsNumber(const QString& typed)
{
    // The form NumberText::toNumber reads, whether or not the value is finite.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"));
    return NumberText::toNumber(typed) || number.match(typed.trimmed()).hasMatch();
}

QString refusalTip(const QString& typed, const QString& rangeTip)
{
    return writtenAsNumber(typed) ? rangeTip : NumberText::notANumber(typed);
}

QString refusal(const QString& typed, const FieldRange& range)
{
    if (!writtenAsNumber(typed))
        return NumberText::notANumber(typed);
    return QStringLiteral("\"%1\" is not one of the %2").arg(typed, range.describe());
}

bool showFor(FormPage* page, int editId, int markId, bool valid, const QString& rangeTip)
{
    if (valid || !page)
        return show(page, markId, valid, rangeTip);
    return show(page, markId, valid, refusalTip(page->windowText(editId), rangeTip));
}

std::optional<double> checkField(FormPage* page, int editId, int markId, const FieldRange& range, const QString& tip)
{
    const std::optional<double> value = page ? WindowNumberIn(page->control(editId), range) : std::nullopt;
    showFor(page, editId, markId, value.has_value(), tip);
    return value;
}

} // namespace ValidityMark
