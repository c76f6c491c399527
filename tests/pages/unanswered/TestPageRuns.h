#pragma once

#include "UnansweredWritePages.h"

#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"

#include <QAbstractButton>

// The three pages that run a test on the device and read its signature back.
enum class Kind { Step, Ramp, PartialStroke };

inline const char* kindName(Kind kind)
{
    return kind == Kind::Step ? "step" : kind == Kind::Ramp ? "ramp" : "partial_stroke";
}

// A fixture whose row names one of those pages: the page, its status and its
// Start reached alike for each.
class TestPageRuns : public UnansweredWritePages
{
protected:
    virtual Kind kind() const = 0;

    int code() const { return kind() == Kind::Step ? 42 : kind() == Kind::Ramp ? 41 : 46; }
    FormPage& shown() { return *app().shownPage(); }
    FormPage& testPage()
    {
        return kind() == Kind::Step ? static_cast<FormPage&>(page<CStepTest>())
            : kind() == Kind::Ramp  ? static_cast<FormPage&>(page<CRampTest>())
                                    : static_cast<FormPage&>(page<CPartialStrokeTest>());
    }
    int statusEdit() const
    {
        return kind() == Kind::Step ? int(CStepTest::StatusEdit)
            : kind() == Kind::Ramp  ? int(CRampTest::StatusEdit)
                                    : int(CPartialStrokeTest::StatusEdit);
    }
    // Settings of a run of some seconds on the row's page; a ramp there or there and back.
    void typeAShortRun(bool bothWays)
    {
        switch (kind()) {
        case Kind::Step:
            shown().setWindowText(CStepTest::StartEdit, QStringLiteral("30"));
            shown().setWindowText(CStepTest::StopEdit, QStringLiteral("70"));
            shown().setWindowText(CStepTest::HoldEdit, QStringLiteral("6"));
            break;
        case Kind::Ramp:
            shown().setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
            shown().setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
            shown().setWindowText(CRampTest::HoldEdit, QStringLiteral("2"));
            shown().setWindowText(CRampTest::DurationEdit, QStringLiteral("10"));
            shown().controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(bothWays);
            break;
        case Kind::PartialStroke:
            shown().setWindowText(CPartialStrokeTest::StartEdit, QStringLiteral("85"));
            shown().setWindowText(CPartialStrokeTest::StopEdit, QStringLiteral("70"));
            shown().setWindowText(CPartialStrokeTest::TimeToTargetEdit, QStringLiteral("3"));
            shown().setWindowText(CPartialStrokeTest::DurationEdit, QStringLiteral("7"));
            break;
        }
    }
    // The page's own Start, past the questions the test answered before.
    void startOnThePage()
    {
        switch (kind()) {
        case Kind::Step:
            page<CStepTest>().OnStartTest();
            break;
        case Kind::Ramp:
            page<CRampTest>().StartRampTest();
            break;
        case Kind::PartialStroke:
            page<CPartialStrokeTest>().StartPartialStrokeTest();
            break;
        }
        processEvents();
    }
    // A test runs, or the partial stroke page reads its signature.
    bool running()
    {
        switch (kind()) {
        case Kind::Step:
            return page<CStepTest>().testRunning();
        case Kind::Ramp:
            return page<CRampTest>().testRunning();
        case Kind::PartialStroke:
            return page<CPartialStrokeTest>().testRunning() || page<CPartialStrokeTest>().retrieving();
        }
        return false;
    }
};
