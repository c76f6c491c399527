/*
 * Tracks each limit edit's text, range and validity mark, and decides which number a command may
 * take from it. Each edit keeps its field with the range in force, the user's own range, the text
 * the page last put there, and whether that text was empty. taken is the one decision point: the
 * page's own text passes as it stands, and anything else must pass the range. check and checkAll
 * show the marks, and checkAll logs the first failure. Text changes only clear marks.
 */
#include "LimitFieldMarks.h"

#include "AppLog.h"
#include "KitPage.h"
#include "PageHelpers.h"
#include "ValidityMark.h"

#include "automation/NumberText.h"

#include <algorithm>
#include <cmath>

LimitFieldMarks::LimitFieldMarks(KitPage& page)
    : m_page(page)
{
}

void LimitFieldMarks::add(std::span<const Field> fields)
{
    for (const Field& each : fields) {
        // Both ranges start the same, and the page text starts empty, so every text goes through
        // the range until pageText runs.
        m_fields.push_back({ each, each.range, QString(), false });
        const int edit = each.edit;
        // Only ever cleared here: a text is marked when the user leaves it, not
        // at each key on the way to a number.
        m_page.onTextChanged(edit, "OnLimitTextChanged", [this, edit] {
            const Kept* changed = kept(edit);
            // A text that still fails leaves the mark as it stands, so typing never adds a mark.
            if (taken(*changed))
                show(changed->field, true);
        });
    }
}

const LimitFieldMarks::Field* LimitFieldMarks::field(int edit) const
{
    const Kept* each = kept(edit);
    return each ? &each->field : nullptr;
}

const LimitFieldMarks::Kept* LimitFieldMarks::kept(int edit) const
{
    for (const Kept& each : m_fields) {
        if (each.field.edit == edit)
            return &each;
    }
    return nullptr;
}

LimitFieldMarks::Kept* LimitFieldMarks::kept(int edit)
{
    for (Kept& each : m_fields) {
        if (each.field.edit == edit)
            return &each;
    }
    return nullptr;
}

void LimitFieldMarks::setRange(int edit, const FieldRange& range)
{
    Kept* each = kept(edit);
    // Both ranges are replaced, so any widening made by shown is dropped until shown runs again.
    each->own = range;
    each->field.range = range;
}

void LimitFieldMarks::shown(int edit, double value)
{
    Kept* each = kept(edit);
    FieldRange widened = each->own;
    // A NaN or infinite value leaves the user's range unwidened. Example: an own range of 0 to 100
    // and a shown 150 give 0 to 150.
    if (std::isfinite(value)) {
        widened.least = std::min(widened.least, value);
        widened.most = std::max(widened.most, value);
    }
    each->field.range = widened;
    pageText(edit);
}

void LimitFieldMarks::pageText(int edit)
{
    Kept* each = kept(edit);
    each->pageText = m_page.windowText(edit);
    each->noneShown = each->pageText.isEmpty();
}

std::optional<double> LimitFieldMarks::taken(const Kept& each) const
{
    const QString text = m_page.windowText(each.field.edit);
    const std::optional<double> number = WindowNumber(m_page.control(each.field.edit));
    // The page's own value, off the step or not, goes out as the page holds it.
    if (number && std::isfinite(*number) && !each.pageText.isEmpty() && text == each.pageText)
        return number;
    return each.field.range.take(number);
}

const FieldRange& LimitFieldMarks::range(int edit) const
{
    return field(edit)->range;
}

void LimitFieldMarks::show(const Field& field, bool valid)
{
    if (field.mark)
        ValidityMark::showFor(&m_page, field.edit, field.mark, valid, field.range.tip());
}

std::optional<double> LimitFieldMarks::check(int edit)
{
    const Kept* checked = kept(edit);
    const std::optional<double> value = taken(*checked);
    show(checked->field, value.has_value());
    return value;
}

bool LimitFieldMarks::checkAll(const std::vector<int>& edits, const char* command)
{
    const Field* first = nullptr;
    for (int edit : edits) {
        // Every edit is checked even after a failure, so each wrong one is marked; only the first
        // is logged.
        if (!check(edit) && !first)
            first = field(edit);
    }
    if (!first)
        return true;
    m_page.context().log().WriteLog(
        ValidityMark::notSent(QString::fromLatin1(command), first->name, m_page.windowText(first->edit), first->range));
    return false;
}

void LimitFieldMarks::clear(int edit)
{
    Kept* each = kept(edit);
    // The stored page text is left as it was; only whether the edit is now empty is recorded.
    each->noneShown = m_page.windowText(edit).isEmpty();
    show(each->field, true);
}

bool LimitFieldMarks::untouchedNone(int edit)
{
    const Kept* each = kept(edit);
    // False for an edit never added, for text the page did not leave empty, or once the user has
    // typed anything.
    if (!each || !each->noneShown || !m_page.windowText(edit).isEmpty())
        return false;
    show(each->field, true);
    return true;
}
