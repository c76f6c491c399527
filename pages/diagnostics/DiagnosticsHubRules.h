#pragma once

#include "FieldRange.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What the diagnostics hub decides without its widgets: the range, the hint
// and the keys of each of its twelve parameters, the texts its activation
// shows for the device's signature settings, the device word of the partial
// stroke time to target, and which ticked test a multi-test run does next.
namespace DiagnosticsHubRules
{

enum class Parameter {
    RampStart,
    RampStop,
    RampHold,
    RampDuration,
    StepStart,
    StepStop,
    StepHold,
    PstStart,
    PstStop,
    PstTimeToTarget,
    PstDuration,
    Settling,
    Count
};
inline constexpr int ParameterCount = static_cast<int>(Parameter::Count);

// Each parameter takes what the same setting takes on its test page, and its
// hint names that range and step: the hub's values are the ones the page
// runs with. Every key reaches the edits; the range decides what is taken.
struct ParameterRule {
    FieldRange range; // both ends included
    const QString& hint;
};
const ParameterRule& rule(Parameter parameter);
bool valid(Parameter parameter, double value);
// A parameter's edit as read (the whole text a number, or none) is valid
// when it holds a number in the parameter's range.
bool valid(Parameter parameter, const std::optional<double>& value);

// The signature settings as the device keeps them: floats 1 to 4 and the
// time to target in hundredths of a second.
struct SignatureSettings {
    std::array<float, 4> floats {};
    uint16_t timeToTarget = 0;
};
// The text activation writes into a parameter's edit: float 1 for the start
// positions, float 2 for the stops, float 4 for the holds and the partial
// stroke duration (the ramp hold at least 2), float 3 for the ramp duration
// (at least 2), the time to target in seconds; in the C locale, shortest
// form. Nothing for the settling time, which activation leaves as it is.
std::optional<QString> activationText(Parameter parameter, const SignatureSettings& settings);

// The time to target in seconds as the device word: hundredths of a second,
// truncated toward zero with the shared tolerance (5.99 gives 599); nothing
// for a time the word cannot hold.
std::optional<uint16_t> timeToTargetWord(double seconds);

// The tests of a run, in the order it takes them.
enum class Test { Ramp, Step, PartialStroke, HDRL, Count };
inline constexpr int TestCount = static_cast<int>(Test::Count);
// The first test whose box is ticked and whose done flag is clear; none when
// the run is over.
std::optional<Test> nextTest(const std::array<bool, TestCount>& ticked, const std::array<bool, TestCount>& done);

// The test whose group holds a parameter.
Test testOf(Parameter parameter);
// Whether a run may start: at least one test ticked and every parameter of
// the ticked tests valid. A test left out does not hold Start by its
// parameters, whose edits the user cannot reach while its box is unticked.
bool startAllowed(const std::array<bool, TestCount>& ticked, const std::array<bool, ParameterCount>& valid);

// A test's name as the report's sections and the hub's boxes name it
// ("Partial Stroke Test").
QString testName(Test test);

// A result file as the hub names it: "a file of PV-101 (K90)", or "a file
// without a tag (K90)" for one saved without a tag.
QString fileOf(const QString& tag, uint8_t model);

// What a section of the multi-test report prints in place of a file of
// another device that its page shows: why the section holds no result,
// naming the file's device by its tag and, when the file says, its model.
QString otherDeviceNote(const QString& tag, uint8_t model);

// Whose a result file a test page shows is, as far as the hub can tell from
// the connected device's tag (none: its read went unanswered) and model and
// the file's tag and model (0: the file does not say). Any file while the
// device's tag is not read, and a file whose tag or model is not known
// ("TAG NOT READ", no model), cannot be told; of the others a file of the
// device's own tag and model is its own, any other another device's.
enum class FileOwner { ConnectedDevice, AnotherDevice, NotKnown };
FileOwner whoseFile(
    const std::optional<QString>& connectedTag, uint8_t connectedModel, const QString& fileTag, uint8_t fileModel);

// A file whose device is not known as the hub names it: "a file whose
// device is not known: PV-101 (K90)", the model only where the file says.
QString unknownFileOf(const QString& tag, uint8_t model);
// What a section prints in place of such a file.
QString unknownDeviceNote(const QString& tag, uint8_t model);

// The tag the multi-test report names the device by: the tag the printed
// runs ran with, where each gives one and the same (a run keeps its tag
// whatever the device is given later); otherwise the tag the device answers
// with as the report is made (a blank one "NO TAG", as a Save shows it), and
// without an answer "TAG NOT READ".
QString multiTestReportTag(
    const std::optional<QString>& connectedTag, const std::vector<std::optional<QString>>& printedRunTags);

// What the hub's boxes say a report leaves out, each kind apart: "a file of
// another device:" and "a file whose device is not known:", each with its
// lines ("Step Test: PV-102 (K40)"), the second after "and" when both occur.
QString leftOutFiles(const QStringList& otherDevices, const QStringList& unknownDevices);

} // namespace DiagnosticsHubRules
