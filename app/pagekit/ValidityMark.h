#pragma once

#include "FieldRange.h"

#include <QString>

#include <optional>

class FormPage;

// The mark beside a settings edit of the test and calibration pages: a blank
// icon (139) while the entry is acceptable, a small red exclamation mark
// (138) with a tooltip naming the problem while it is not. The tooltip goes
// with the mark: an acceptable entry gives the mark back its own help tip,
// if it has one.
namespace ValidityMark
{
constexpr int ValidIcon = 139;
constexpr int InvalidIcon = 138;

// Shows the mark `markId` (a picture control) for `valid`; an invalid entry
// also gets `tip` on the mark, a valid one the mark's own tip as the page
// gave it (none for most). Returns `valid`, the edit's validity flag.
bool show(FormPage* page, int markId, bool valid, const QString& tip);

// Whether a typed text is written as a number: a sign, digits with at most
// one point, an exponent, blanks around; "1e999" and a number of 10,000
// digits are ones, too large for any field, and "2,5" is none.
bool writtenAsNumber(const QString& typed);

// Why a typed text is refused: a text that holds no number says so and how a
// number is written (NumberText::notANumber); a number the field does not
// take gets `rangeTip`, the field's own text naming what it takes.
QString refusalTip(const QString& typed, const QString& rangeTip);
// The same for a log line, where a number out of `range` is named with what
// the field takes: "105.5" (quoted) is not one of the values between -5 and 105.
QString refusal(const QString& typed, const FieldRange& range);
// The log line of a command that a refused field held back, for every page
// alike: "<command> not sent: <name> is not one of the <range>" for a number
// the field does not take, "<command> not sent: <name>: " and
// NumberText::notANumber for a text that holds none.
QString notSent(const QString& command, const QString& name, const QString& typed, const FieldRange& range);

// show() for the text of the edit `editId`: an invalid entry's tip is its
// refusalTip. A disabled edit is marked as any other: a page that hides the
// marks of fields the user cannot reach says so itself.
bool showFor(FormPage* page, int editId, int markId, bool valid, const QString& rangeTip);

// Reads the edit `editId` as a number in `range` (the whole text, see
// WindowNumber), shows the mark `markId` for it (showFor) and gives the
// number only when it is one in the range.
std::optional<double> checkField(FormPage* page, int editId, int markId, const FieldRange& range, const QString& tip);
} // namespace ValidityMark
