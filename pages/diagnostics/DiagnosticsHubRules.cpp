#include "DiagnosticsHubRules.h"

#include "HDRLTestRules.h"
#include "PageHelpers.h"
#include "PartialStrokeRules.h"
#include "RampTestRules.h"
#include "StepTestRules.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "core/DeviceTag.h"
#include "core/ResultFile.h"

#include <algorithm>
#include <cmath>

namespace DiagnosticsHubRules
{

namespace
{
using DiagnosticTestRules::PositionRange;
using DiagnosticTestRules::PositionTip;

const ParameterRule Rules[ParameterCount] = {
    { PositionRange, PositionTip }, // ramp start
    { PositionRange, PositionTip }, // ramp stop
    { RampTestRules::HoldTimeRange, RampTestRules::HoldTimeTip }, // ramp hold
    { RampTestRules::DurationRange, RampTestRules::DurationTip }, // ramp duration
    { PositionRange, PositionTip }, // step start
    { PositionRange, PositionTip }, // step stop
    { StepTestRules::HoldTimeRange, StepTestRules::HoldTimeTip }, // step hold
    { PositionRange, PositionTip }, // partial stroke start
    { PositionRange, PositionTip }, // partial stroke stop
    { PartialStrokeRules::TimeToTargetRange, PartialStrokeRules::TimeToTargetTip }, // time to target
    { PartialStrokeRules::DurationRange, PartialStrokeRules::DurationTip }, // partial stroke duration
    { HDRLTestRules::SettlingRange, HDRLTestRules::SettlingTip }, // settling time
};
} // namespace

const ParameterRule& rule(Parameter parameter)
{
    return Rules[static_cast<int>(parameter)];
}

bool valid(Parameter parameter, double value)
{
    return rule(parameter).range.contains(value);
}

bool valid(Parameter parameter, const std::optional<double>& value)
{
    return value && valid(parameter, *value);
}

std::optional<QString> activationText(Parameter parameter, const SignatureSettings& settings)
{
    const auto& f = settings.floats;
    switch (parameter) {
    case Parameter::RampStart:
    case Parameter::StepStart:
    case Parameter::PstStart:
        return NumberText::fromFloat(f[0]);
    case Parameter::RampStop:
    case Parameter::StepStop:
    case Parameter::PstStop:
        return NumberText::fromFloat(f[1]);
    case Parameter::RampHold:
        // Raised to the least hold the ramp takes, so the hub never marks a
        // value it chose itself.
        return NumberText::fromFloat(std::max(f[3], float(RampTestRules::HoldTimeRange.least)));
    case Parameter::RampDuration:
        return NumberText::fromFloat(f[2] < 2.0f ? 2.0f : f[2]);
    case Parameter::StepHold:
    case Parameter::PstDuration:
        return NumberText::fromFloat(f[3]);
    case Parameter::PstTimeToTarget:
        return NumberText::fromDouble(settings.timeToTarget * 0.01);
    case Parameter::Settling:
    case Parameter::Count:
        break;
    }
    return std::nullopt;
}

std::optional<uint16_t> timeToTargetWord(double seconds)
{
    return DeviceWords::toU16(seconds, 100);
}

std::optional<Test> nextTest(const std::array<bool, TestCount>& ticked, const std::array<bool, TestCount>& done)
{
    for (int k = 0; k < TestCount; ++k) {
        if (ticked[static_cast<size_t>(k)] && !done[static_cast<size_t>(k)])
            return static_cast<Test>(k);
    }
    return std::nullopt;
}

Test testOf(Parameter parameter)
{
    switch (parameter) {
    case Parameter::RampStart:
    case Parameter::RampStop:
    case Parameter::RampHold:
    case Parameter::RampDuration:
        return Test::Ramp;
    case Parameter::StepStart:
    case Parameter::StepStop:
    case Parameter::StepHold:
        return Test::Step;
    case Parameter::PstStart:
    case Parameter::PstStop:
    case Parameter::PstTimeToTarget:
    case Parameter::PstDuration:
        return Test::PartialStroke;
    case Parameter::Settling:
    case Parameter::Count:
        break;
    }
    return Test::HDRL;
}

bool startAllowed(const std::array<bool, TestCount>& ticked, const std::array<bool, ParameterCount>& valid)
{
    bool anyTicked = false;
    for (bool box : ticked)
        anyTicked = anyTicked || box;
    if (!anyTicked)
        return false;
    for (int k = 0; k < ParameterCount; ++k) {
        if (ticked[static_cast<size_t>(testOf(Parameter(k)))] && !valid[static_cast<size_t>(k)])
            return false;
    }
    return true;
}

QString testName(Test test)
{
    switch (test) {
    case Test::Ramp:
        return QStringLiteral("Ramp Test");
    case Test::Step:
        return QStringLiteral("Step Test");
    case Test::PartialStroke:
        return QStringLiteral("Partial Stroke Test");
    case Test::HDRL:
    case Test::Count:
        break;
    }
    return QStringLiteral("HDRL Test");
}

namespace
{
// Whether FileDeviceName names the file rather than a device: a file
// without a tag, or saved as "TAG NOT READ".
bool namesTheFile(const QString& tag)
{
    return TrimmedTag(tag).isEmpty() || IsTagNotRead(tag);
}
} // namespace

QString fileOf(const QString& tag, uint8_t model)
{
    const QString name = FileDeviceName(tag, model);
    // A file without a tag, or whose tag was not read, is named as such,
    // not "a file of a file ...".
    return namesTheFile(tag) ? name : QStringLiteral("a file of ") + name;
}

QString otherDeviceNote(const QString& tag, uint8_t model)
{
    return QStringLiteral("Left out: ") + fileOf(tag, model) + QStringLiteral(", not this device's.");
}

FileOwner whoseFile(
    const std::optional<QString>& connectedTag, uint8_t connectedModel, const QString& fileTag, uint8_t fileModel)
{
    // A file that says another model is another device's, whatever its
    // tag. Otherwise whose it is can only be told from both tags and the
    // file's model: without one of them the hub says it cannot tell rather
    // than name a device on half an answer.
    if (fileModel != 0 && fileModel != connectedModel)
        return FileOwner::AnotherDevice;
    if (!connectedTag || IsTagNotRead(fileTag) || fileModel == 0)
        return FileOwner::NotKnown;
    if (TrimmedTag(fileTag) != TrimmedTag(*connectedTag))
        return FileOwner::AnotherDevice;
    return FileOwner::ConnectedDevice;
}

QString unknownFileOf(const QString& tag, uint8_t model)
{
    // A file without a tag, or whose tag was not read, is named as such,
    // not "a file ...: a file ...".
    if (namesTheFile(tag))
        return FileDeviceName(tag, model) + QStringLiteral(", whose device is not known");
    return QStringLiteral("a file whose device is not known: ") + FileDeviceName(tag, model);
}

QString unknownDeviceNote(const QString& tag, uint8_t model)
{
    return QStringLiteral("Left out: ") + unknownFileOf(tag, model) + QLatin1Char('.');
}

QString multiTestReportTag(
    const std::optional<QString>& connectedTag, const std::vector<std::optional<QString>>& printedRunTags)
{
    // Runs keep the tag they ran with: where every run printed gives one and
    // the same, the report is theirs whatever the device answers now.
    std::optional<QString> common;
    bool oneTag = !printedRunTags.empty();
    for (const std::optional<QString>& tag : printedRunTags) {
        if (!tag || (common && TrimmedTag(*tag) != *common)) {
            oneTag = false;
            break;
        }
        common = TrimmedTag(*tag);
    }
    if (oneTag)
        return ShownFileTag(*common);
    if (connectedTag)
        return ShownFileTag(*connectedTag);
    return DeviceTagText::NotRead;
}

QString leftOutFiles(const QStringList& otherDevices, const QStringList& unknownDevices)
{
    const QString other = QStringLiteral("a file of another device:\n\n") + otherDevices.join(QLatin1Char('\n'));
    const QString unknown
        = QStringLiteral("a file whose device is not known:\n\n") + unknownDevices.join(QLatin1Char('\n'));
    if (unknownDevices.isEmpty())
        return other;
    if (otherDevices.isEmpty())
        return unknown;
    return other + QStringLiteral("\n\nand ") + unknown;
}

} // namespace DiagnosticsHubRules
