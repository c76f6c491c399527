/*
 * Tests HandlerGuard::run, which calls a named handler and returns true. If the handler throws,
 * run returns false and writes one line to the log hook: "name: automation error" with the code
 * for a ComError, or "name: error" with the message for a std exception. Inside a TransactionScope
 * the handler is not called: run returns false and passes its name to the inside-exchange hook.
 */
#include "SwTest.h"

#include "automation/ComError.h"
#include "ui/HandlerGuard.h"
#include "ui/TransactionScope.h"

#include <stdexcept>

using HandlerGuardTest = SwTest;

TEST_F(HandlerGuardTest, ThrownErrorsBecomeOneLogLineAndTheProgramGoesOn)
{
    QStringList lines;
    HandlerGuard::setLogHook([&](const QString& line) { lines << line; });

    EXPECT_FALSE(HandlerGuard::run(QStringLiteral("CRampTest OnTimer"),
        [] { throw ComError(ComError::InvalidPointer, QStringLiteral("Invalid pointer")); }));
    EXPECT_FALSE(HandlerGuard::run(QStringLiteral("CStepTest OnStart"), [] { throw std::runtime_error("bad data"); }));
    int ran = 0;
    EXPECT_TRUE(HandlerGuard::run(QStringLiteral("CStepTest OnStop"), [&] { ++ran; }));

    EXPECT_EQ(ran, 1);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("CRampTest OnTimer: automation error 0x80004003"));
    EXPECT_EQ(lines[1], QStringLiteral("CStepTest OnStart: error bad data"));
}

TEST_F(HandlerGuardTest, AHandlerStartedInsideAnExchangeIsNamedAndDoesNotRun)
{
    QStringList named;
    HandlerGuard::setInsideExchangeHook([&](const QString& where) { named << where; });
    int ran = 0;
    {
        TransactionScope exchange;
        // The scope is still open here, so this handler is only named and does not run.
        EXPECT_FALSE(HandlerGuard::run(QStringLiteral("CActuatorHealth OnRetrieve"), [&] { ++ran; }));
    }
    // The scope has ended by this point, so the handler runs.
    EXPECT_TRUE(HandlerGuard::run(QStringLiteral("CAdvDashboard OnTimer"), [&] { ++ran; }));

    EXPECT_EQ(ran, 1) << "only the handler started outside the exchange ran";
    EXPECT_EQ(named, QStringList { QStringLiteral("CActuatorHealth OnRetrieve") });
}
