// A health field's mark and tip follow its text as it stands, when the user
// leaves it with Tab or Enter as well as at Apply: a text the field takes
// clears both, a number too large to hold is a number beyond the field's
// range (and the tip names the range), no text is held to a bound, and Apply
// with a refused field writes nothing of its group and says so in the log in
// the words every page uses.
#include "HealthPageTest.h"

#include "health/CControlHealth.h"

#include "ui/Pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace
{

const QString How = QStringLiteral("Write numbers with a point as the decimal mark, for example 2.5.");
// A number of 10,000 digits, too large for any field.
const QString LongNumber = QStringLiteral("1") + QString(9999, QLatin1Char('0'));

class TypedTextVerdictTest : public HealthPageTest
{
protected:
    bool marked(FormPage& page, int mark)
    {
        return page.controlAs<QLabel>(mark)->pixmap().toImage() == Pictures::load(138).toImage();
    }
    // The user types over the field's text: short texts key by key, a long
    // one at once, as pasted.
    static void typeOver(QLineEdit& field, const QString& text)
    {
        field.selectAll();
        if (text.isEmpty()) {
            QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(&field, &erase);
        }
        const QStringList keys = text.size() > 20 ? QStringList { text } : text.split(QString(), Qt::SkipEmptyParts);
        for (const QString& key : keys) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QCoreApplication::sendEvent(&field, &press);
        }
    }
    // Tab or Enter on the field, as the keyboard gives them.
    static void press(QWidget& field, Qt::Key key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &down);
    }
    qsizetype logged(const QString& line) { return logTexts().count(line); }
};

TEST_F(TypedTextVerdictTest, ControlHealthMarksAndWritesTheToleranceAsItsFieldShowsIt)
{
    startK90();
    clock().advance(2000);
    select(34);
    CControlHealth& page = HealthPageTest::page<CControlHealth>();
    auto* field = page.spin(CControlHealth::ToleranceSpin)->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    const QString range = QStringLiteral("Please enter whole numbers between 0 and 100");
    const QString notSent = QStringLiteral("Write_Position_Alrt_cmd not sent: the tolerable error");
    const struct {
        QString typed;
        QString tipTyped; // on the page's mark while the text stands typed; empty: no mark
        bool markedWhenLeft; // once the user leaves the field
        const char* written; // data of 219 at Apply; nullptr: nothing written
        QString log; // the line Apply writes when it writes nothing
    } cases[] = {
        { QStringLiteral("2,5"), QStringLiteral("\u201C2,5\u201D is not a number. ") + How, true, nullptr,
            notSent + QStringLiteral(": \u201C2,5\u201D is not a number. ") + How },
        { QStringLiteral("12"), QString(), false, "251c01f404b001c7", QString() }, // taken after a refusal
        { QStringLiteral("abc"),
            QStringLiteral("\u201C"
                           "abc\u201D is not a number. ")
                + How,
            true, nullptr,
            notSent
                + QStringLiteral(": \u201C"
                                 "abc\u201D is not a number. ")
                + How },
        { QString(), QStringLiteral("No number is entered. ") + How, true, nullptr,
            notSent + QStringLiteral(": No number is entered. ") + How },
        // Too large to hold: beyond the band's ends, refused as 150 is, never
        // held to an end.
        { QStringLiteral("1e999"), range, true, nullptr,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 100") },
        { LongNumber, range, true, nullptr,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 100") },
        { QStringLiteral("-1e999"), range, true, nullptr,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 100") },
        // A typo for 10.00: beyond the top, not written as 100 %.
        { QStringLiteral("1000"), range, true, nullptr,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 100") },
        { QStringLiteral("-0"), QString(), false, "251c01f4000001c7", QString() },
        // A fraction is refused as a number past the ends is: marked as typed.
        { QStringLiteral("2.5"), range, true, nullptr,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 100") },
        { QStringLiteral("7"), QString(), false, "251c01f402bc01c7", QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.typed.left(12).toStdString() + "\"");
        // The device: travel alerts 95 % and 5 %, band 15.75 %, time frame 45.5 s.
        scriptData(218, words({ 9500, 500, 1575, 455 }));
        page.OnRetrieve();
        ASSERT_FALSE(marked(page, CControlHealth::ToleranceMark));
        typeOver(*field, c.typed);
        EXPECT_EQ(marked(page, CControlHealth::ToleranceMark), !c.tipTyped.isEmpty()) << "as typed";
        if (!c.tipTyped.isEmpty()) {
            EXPECT_EQ(page.control(CControlHealth::ToleranceMark)->toolTip(), c.tipTyped);
        }
        press(*field, Qt::Key_Return);
        EXPECT_EQ(marked(page, CControlHealth::ToleranceMark), c.markedWhenLeft) << "left";
        EXPECT_EQ(page.control(CControlHealth::ToleranceMark)->toolTip(),
            c.markedWhenLeft ? (c.tipTyped.isEmpty() ? range : c.tipTyped) : QString())
            << "the tip goes with the mark";
        device().clearRequests();
        const qsizetype before = c.log.isEmpty() ? 0 : logged(c.log);
        page.controlAs<QAbstractButton>(CControlHealth::ApplyButton)->click();
        if (!c.written) {
            EXPECT_TRUE(device().requestsFor(219).empty()) << "nothing of the alert is written";
            EXPECT_EQ(logged(c.log), before + 1) << c.log.toStdString();
            EXPECT_TRUE(marked(page, CControlHealth::ToleranceMark));
            continue;
        }
        EXPECT_EQ(lastRequest(219).mid(2).toHex().toStdString(), c.written);
        EXPECT_FALSE(marked(page, CControlHealth::ToleranceMark));
    }
    // Apply pressed with the text still being typed writes the text.
    scriptData(218, words({ 9500, 500, 1575, 455 }));
    page.OnRetrieve();
    typeOver(*field, QStringLiteral("33"));
    device().clearRequests();
    page.controlAs<QAbstractButton>(CControlHealth::ApplyButton)->click();
    EXPECT_EQ(lastRequest(219).mid(2).toHex().toStdString(), "251c01f40ce401c7");
}

TEST_F(TypedTextVerdictTest, ATextGetsTheSameVerdictAtApplyWithoutLeavingTheFieldAsAfterTab)
{
    // The friction low alarm (an edit, whole numbers 0 to 9997) and the
    // Control Health tolerance (a spin, whole numbers 0 to 100): each text is
    // typed over the field, then Apply is pressed straight from the field
    // (a click on the edit's page takes the focus to the button, as the mouse
    // does; the spin's page is pressed with the focus left in the field), or
    // after Tab. A refused text stays as typed, marked, and nothing of its
    // group is written; none is held to a bound.
    using P = CValveHealthToleranceSettings;
    const QString FourHundredDigits = QStringLiteral("9") + QString(399, QLatin1Char('9'));
    const QString notANumber = QStringLiteral("\u201C2,5\u201D is not a number. ") + How;
    const QString nothing = QStringLiteral("No number is entered. ") + How;
    const struct {
        QString typed;
        bool refused;
        bool beyond; // a number beyond the field's range; else no number at all
    } texts[] = {
        { QStringLiteral("1e999"), true, true },
        { FourHundredDigits, true, true },
        { QStringLiteral("-0"), false, false },
        { QString(), true, false },
        { QStringLiteral("2,5"), true, false },
    };
    startK90();
    clock().advance(2000);
    select(311);
    clock().advance(1000);
    P& friction = HealthPageTest::page<P>();
    QApplication::setActiveWindow(friction.window());
    auto* lowAlarm = friction.controlAs<QLineEdit>(P::LowAlarmEdit);
    const QString frictionRange = QStringLiteral("Please enter whole numbers between 0 and 9997");
    for (const bool leave : { false, true }) {
        for (const auto& t : texts) {
            SCOPED_TRACE("friction low alarm \"" + t.typed.left(12).toStdString() + (leave ? "\" Tab" : "\" Apply"));
            lowAlarm->setFocus();
            typeOver(*lowAlarm, t.typed);
            if (leave)
                press(*lowAlarm, Qt::Key_Tab);
            device().clearRequests();
            const QString log = QStringLiteral("Write_Friction_Settings not sent: the friction low alarm")
                + (t.beyond ? QStringLiteral(" is not one of the whole numbers between 0 and 9997")
                            : QStringLiteral(": ") + (t.typed.isEmpty() ? nothing : notANumber));
            const qsizetype before = logged(log);
            friction.control(P::ApplyButton)->setFocus(Qt::MouseFocusReason);
            friction.controlAs<QAbstractButton>(P::ApplyButton)->click();
            EXPECT_EQ(friction.windowText(P::LowAlarmEdit), t.refused ? t.typed : QStringLiteral("0"))
                << "kept as typed when refused";
            EXPECT_EQ(marked(friction, P::LowAlarmMark), t.refused);
            if (t.refused) {
                EXPECT_EQ(friction.control(P::LowAlarmMark)->toolTip(),
                    t.beyond ? frictionRange : (t.typed.isEmpty() ? nothing : notANumber));
                EXPECT_TRUE(device().requestsFor(198).empty()) << "no limit is written";
                EXPECT_EQ(logged(log), before + 1) << log.toStdString();
                continue;
            }
            const QByteArray sent = lastRequest(198);
            ASSERT_FALSE(sent.isEmpty());
            EXPECT_EQ(sent.mid(2 + 6, 2).toHex(' ').toStdString(), "00 00") << "-0 is 0";
        }
    }

    select(34);
    CControlHealth& control = HealthPageTest::page<CControlHealth>();
    QApplication::setActiveWindow(control.window());
    auto* tolerance = control.spin(CControlHealth::ToleranceSpin)->findChild<QLineEdit*>();
    ASSERT_NE(tolerance, nullptr);
    const QString controlRange = QStringLiteral("Please enter whole numbers between 0 and 100");
    for (const bool leave : { false, true }) {
        for (const auto& t : texts) {
            SCOPED_TRACE("tolerable error \"" + t.typed.left(12).toStdString() + (leave ? "\" Tab" : "\" Apply"));
            // The device: travel alerts 95 % and 5 %, band 15.75 %, time frame 45.5 s.
            scriptData(218, words({ 9500, 500, 1575, 455 }));
            control.OnRetrieve();
            tolerance->setFocus();
            typeOver(*tolerance, t.typed);
            if (leave)
                press(*tolerance, Qt::Key_Tab);
            device().clearRequests();
            const QString log = QStringLiteral("Write_Position_Alrt_cmd not sent: the tolerable error")
                + (t.beyond ? QStringLiteral(" is not one of the whole numbers between 0 and 100")
                            : QStringLiteral(": ") + (t.typed.isEmpty() ? nothing : notANumber));
            const qsizetype before = logged(log);
            control.controlAs<QAbstractButton>(CControlHealth::ApplyButton)->click();
            EXPECT_EQ(marked(control, CControlHealth::ToleranceMark), t.refused);
            if (t.refused) {
                EXPECT_EQ(tolerance->text(), t.typed) << "kept as typed, not held to a bound";
                EXPECT_EQ(control.control(CControlHealth::ToleranceMark)->toolTip(),
                    t.beyond ? controlRange : (t.typed.isEmpty() ? nothing : notANumber));
                EXPECT_TRUE(device().requestsFor(219).empty()) << "nothing of the alert is written";
                EXPECT_EQ(logged(log), before + 1) << log.toStdString();
                continue;
            }
            EXPECT_EQ(tolerance->text(), QStringLiteral("0.00")) << "no sign on 0";
            EXPECT_EQ(lastRequest(219).mid(2).toHex().toStdString(), "251c01f4000001c7");
        }
    }
}

TEST_F(TypedTextVerdictTest, FrictionToleranceMarksALimitWhenTheUserLeavesItWithTabOrEnter)
{
    using P = CValveHealthToleranceSettings;
    startK90();
    clock().advance(2000);
    select(311);
    clock().advance(1000);
    P& page = HealthPageTest::page<P>();
    QApplication::setActiveWindow(page.window());
    auto* field = page.controlAs<QLineEdit>(P::LowAlarmEdit);
    const QString help = page.control(P::LowAlarmEdit)->toolTip();
    ASSERT_FALSE(help.isEmpty());
    const QString range = QStringLiteral("Please enter whole numbers between 0 and 9997");
    const QString notSent = QStringLiteral("Write_Friction_Settings not sent: the friction low alarm");
    const struct {
        QString typed;
        Qt::Key leave;
        QString tip; // empty: taken, no mark
        QString log;
    } cases[] = {
        { QStringLiteral("2,5"), Qt::Key_Tab, QStringLiteral("\u201C2,5\u201D is not a number. ") + How,
            notSent + QStringLiteral(": \u201C2,5\u201D is not a number. ") + How },
        { QStringLiteral("1"), Qt::Key_Tab, QString(), QString() },
        { QStringLiteral("2,5"), Qt::Key_Return, QStringLiteral("\u201C2,5\u201D is not a number. ") + How,
            notSent + QStringLiteral(": \u201C2,5\u201D is not a number. ") + How },
        { QStringLiteral("1e999"), Qt::Key_Return, range,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 9997") },
        { QStringLiteral("0x10"), Qt::Key_Tab,
            QStringLiteral("\u201C"
                           "0x10\u201D is not a number. ")
                + How,
            notSent
                + QStringLiteral(": \u201C"
                                 "0x10\u201D is not a number. ")
                + How },
        { LongNumber, Qt::Key_Tab, range,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 9997") },
        { QString(), Qt::Key_Enter, QStringLiteral("No number is entered. ") + How,
            notSent + QStringLiteral(": No number is entered. ") + How },
        { QStringLiteral("1e999"), Qt::Key_Tab, range,
            notSent + QStringLiteral(" is not one of the whole numbers between 0 and 9997") },
        { QStringLiteral("0"), Qt::Key_Return, QString(), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.typed.left(12).toStdString() + (c.leave == Qt::Key_Tab ? "\" Tab" : "\" Enter"));
        field->setFocus();
        typeOver(*field, c.typed);
        press(*field, c.leave);
        EXPECT_EQ(marked(page, P::LowAlarmMark), !c.tip.isEmpty());
        EXPECT_EQ(page.control(P::LowAlarmMark)->toolTip(), c.tip);
        EXPECT_EQ(page.control(P::LowAlarmEdit)->toolTip(), help) << "the field keeps its own help";
        device().clearRequests();
        const qsizetype before = c.log.isEmpty() ? 0 : logged(c.log);
        page.controlAs<QAbstractButton>(P::ApplyButton)->click();
        EXPECT_EQ(page.windowText(P::LowAlarmEdit), c.typed) << "kept as typed";
        if (!c.tip.isEmpty()) {
            EXPECT_TRUE(device().requestsFor(198).empty()) << "no limit is written";
            EXPECT_EQ(logged(c.log), before + 1) << c.log.toStdString();
            EXPECT_TRUE(marked(page, P::LowAlarmMark));
            continue;
        }
        const QByteArray sent = lastRequest(198);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.mid(2 + 6, 2).toHex(' ').toStdString(), c.typed == QLatin1String("1") ? "00 01" : "00 00");
        EXPECT_FALSE(marked(page, P::LowAlarmMark));
    }
}

} // namespace
