/*
 * Tests Prompts. In a test, the scripted prompts answer each message box or file dialog from a
 * queue and record every call; a prompt with nothing queued, or with text other than the text
 * expected, fails the test without blocking. Other tests go straight to QtPrompts and close the
 * real QMessageBox from inside its own event loop through a zero-delay timer. This covers the
 * default caption, the default button that Enter presses, and the translation of design filter
 * strings into Qt name filters.
 */
#include "SwTest.h"

#include "ui/QtPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest-spi.h>

using PromptsTest = SwTest;

TEST_F(PromptsTest, ScriptedPromptsRecordEveryCallAndAnswerFromTheQueue)
{
    // Answers are taken in the order they were queued: the message box first, then the two file
    // dialogs.
    prompts().answerMessage(Prompts::IdYes);
    prompts().answerFile(QStringLiteral("/tmp/x.pst"), QStringLiteral("Save Partial Stroke Test Results As"));
    // nullopt stands for a dialog the user cancelled.
    prompts().answerFile(std::nullopt);

    const int answer
        = Prompts::show(QStringLiteral("Continue?"), QString(), Prompts::Buttons::YesNo, Prompts::Icon::Question);
    EXPECT_EQ(answer, Prompts::IdYes);

    Prompts::FileDialog save;
    save.save = true;
    save.title = QStringLiteral("Save Partial Stroke Test Results As");
    save.filter = QStringLiteral("(*.pst)|*.pst|");
    save.defaultExt = QStringLiteral("pst");
    EXPECT_EQ(Prompts::instance().file(save), std::optional<QString>(QStringLiteral("/tmp/x.pst")));
    EXPECT_EQ(Prompts::instance().file(save), std::nullopt);

    ASSERT_EQ(prompts().records().size(), 3u);
    const auto& box = prompts().records()[0].message;
    EXPECT_EQ(box.text, QStringLiteral("Continue?"));
    ASSERT_TRUE(box.caption.has_value());
    // An empty caption that was passed in explicitly is recorded as an empty string, not as no
    // caption, so it is not replaced by a default.
    EXPECT_TRUE(box.caption->isEmpty());
    EXPECT_EQ(box.buttons, Prompts::Buttons::YesNo);
    EXPECT_EQ(box.icon, Prompts::Icon::Question);
    EXPECT_EQ(prompts().records()[1].dialog.filter, QStringLiteral("(*.pst)|*.pst|"));
}

TEST_F(PromptsTest, UnexpectedPromptFailsTheTestAndDoesNotBlock)
{
    int answer = 0;
    // With nothing queued, the scripted prompts report a non-fatal failure and answer No to a
    // Yes/No box, so the code under test carries on.
    EXPECT_NONFATAL_FAILURE(answer = Prompts::show(QStringLiteral("Surprise"), std::nullopt, Prompts::Buttons::YesNo),
        "unexpected prompt: Surprise");
    EXPECT_EQ(answer, Prompts::IdNo);
    // An unexpected file dialog answers nullopt, the same as a cancel.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Prompts::instance().file({}), std::nullopt), "unexpected prompt");
}

TEST_F(PromptsTest, PromptWithOtherTextThanExpectedFails)
{
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("File open error."));
    // A queued answer can carry the text it expects; a box with other text fails the test.
    EXPECT_NONFATAL_FAILURE(Prompts::show(QStringLiteral("File save error.")), "expected \"File open error.\"");
}

namespace
{
// Stands for the program's title, which start-up would set as the default caption.
const QString kTitle = QStringLiteral("Serrat XD HART Clipwell");

// The program's start-up sets the default caption; it is process-wide, so
// each test puts it back.
class DefaultCaptionTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // Every box in this fixture gets kTitle as its default caption.
        Prompts::setDefaultCaption(kTitle);
    }
    void TearDown() override
    {
        // An empty default is what PromptsTest relies on to see the application's name.
        Prompts::setDefaultCaption(QString());
        SwTest::TearDown();
    }
};

// One caption case: the caption passed to the box and the caption expected to be shown.
struct CaptionCase {
    const char* what;
    std::optional<QString> given;
    QString shown;
};

// nullopt takes the default caption, an empty string stays empty, and the box's own caption is
// kept.
const CaptionCase kCaptionCases[] = {
    { "no caption", std::nullopt, kTitle },
    { "an empty caption", QString(), QString() },
    { "the box's own caption", QStringLiteral("MainFrm"), QStringLiteral("MainFrm") },
};
} // namespace

TEST_F(DefaultCaptionTest, BoxWithoutCaptionShowsTheProgramsTitle)
{
    for (const CaptionCase& c : kCaptionCases) {
        // Records are cleared on each pass, so messages()[0] is always this case's box.
        prompts().clearRecords();
        prompts().answerMessage(Prompts::IdOk);
        Prompts::show(QStringLiteral("Port open failed."), c.given, Prompts::Buttons::Ok, Prompts::Icon::Error);
        ASSERT_EQ(prompts().messages().size(), 1u) << c.what;
        EXPECT_EQ(prompts().messages()[0].caption, std::optional<QString>(c.shown)) << c.what;
    }
}

TEST_F(DefaultCaptionTest, QtMessageBoxShowsTheProgramsTitle)
{
    // Straight to the Qt prompts: a box asked for without a caption still
    // gets the program's title.
    QtPrompts qt;
    for (const CaptionCase& c : kCaptionCases) {
        // If no modal box is ever up, the title stays "(no box)" and the check fails.
        QString title = QStringLiteral("(no box)");
        // Closes the box from inside its own event loop, once it is up.
        QTimer::singleShot(0, [&title] {
            // The zero-delay timer fires inside the box's own modal loop, so activeModalWidget is
            // the box being tested.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                box->done(QMessageBox::Ok);
            }
        });
        Prompts::Message message;
        message.text = QStringLiteral("Port open failed.");
        message.caption = c.given;
        EXPECT_EQ(qt.message(message), Prompts::IdOk) << c.what;
        // An empty title is kept as a space, or Qt would put the application's name there.
        EXPECT_EQ(title.trimmed(), c.shown) << c.what;
    }
}

TEST_F(PromptsTest, BoxWithoutCaptionShowsTheApplicationNameUntilTheProgramSetsOne)
{
    prompts().answerMessage(Prompts::IdOk);
    Prompts::show(QStringLiteral("File open error."));
    ASSERT_EQ(prompts().messages().size(), 1u);
    // The PromptsTest fixture sets no default caption, so a box without one is recorded with
    // QApplication's name.
    EXPECT_EQ(prompts().messages()[0].caption, std::optional<QString>(QApplication::applicationName()));
}

namespace
{
// A box, the default it asks for, and the answer Enter alone gives.
struct EnterCase {
    const char* what;
    Prompts::Buttons buttons;
    std::optional<Prompts::Answer> defaultAnswer;
    Prompts::Answer enter;
};

// The table is shared by the QtPrompts test and the scripted test, so both must agree on every
// row.
const EnterCase kEnterCases[] = {
    // The question before the valve moves.
    { "Yes/No, No named", Prompts::Buttons::YesNo, Prompts::IdNo, Prompts::IdNo },
    // The question before the supply is removed.
    { "OK/Cancel, Cancel named", Prompts::Buttons::OkCancel, Prompts::IdCancel, Prompts::IdCancel },
    { "Yes/No/Cancel, No named", Prompts::Buttons::YesNoCancel, Prompts::IdNo, Prompts::IdNo },
    // Without one, the first button, as a box has always done.
    { "Yes/No, none named", Prompts::Buttons::YesNo, std::nullopt, Prompts::IdYes },
    { "OK/Cancel, none named", Prompts::Buttons::OkCancel, std::nullopt, Prompts::IdOk },
    { "OK, none named", Prompts::Buttons::Ok, std::nullopt, Prompts::IdOk },
    // A default the box has no button for cannot be pressed.
    { "OK/Cancel, No named", Prompts::Buttons::OkCancel, Prompts::IdNo, Prompts::IdOk },
    { "Yes/No, Cancel named", Prompts::Buttons::YesNo, Prompts::IdCancel, Prompts::IdYes },
};
} // namespace

TEST_F(PromptsTest, QtMessageBoxTakesTheNamedDefaultAndEnterAnswersWithIt)
{
    QtPrompts qt;
    for (const EnterCase& c : kEnterCases) {
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        bool closed = false;
        // Enter pressed on the box from inside its own event loop, once it is up;
        // a box Enter does not close is closed with Escape so nothing waits.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->defaultButton())
                defaultButton = box->standardButton(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Return);
            closed = !box->isVisible();
            // Rejecting a box that is still open ends its loop, so the test cannot hang, and the
            // check on closed reports the fault instead.
            if (!closed)
                box->reject();
        });
        Prompts::Message message;
        message.text = QStringLiteral("The following procedure will cause closure member movement. Do you wish to "
                                      "continue?");
        message.buttons = c.buttons;
        message.icon = Prompts::Icon::Question;
        message.defaultAnswer = c.defaultAnswer;
        EXPECT_EQ(qt.message(message), c.enter) << c.what;
        EXPECT_TRUE(closed) << c.what;
        // Maps the expected Answer onto the Qt button that should be the default; every answer not
        // listed maps to Ok.
        const QMessageBox::StandardButton expected = c.enter == Prompts::IdYes ? QMessageBox::Yes
            : c.enter == Prompts::IdNo                                         ? QMessageBox::No
            : c.enter == Prompts::IdCancel                                     ? QMessageBox::Cancel
                                                                               : QMessageBox::Ok;
        EXPECT_EQ(defaultButton, expected) << c.what;
        // enterAnswer works out the same result from the message alone, without showing a box.
        EXPECT_EQ(Prompts::enterAnswer(message), c.enter) << c.what;
    }
}

TEST_F(PromptsTest, ScriptedEnterRecordsTheDefaultAndAnswersWithIt)
{
    for (const EnterCase& c : kEnterCases) {
        prompts().clearRecords();
        // pressEnter queues an answer for "Continue?" that takes whatever Enter would give, so it
        // follows each case's buttons and default.
        prompts().pressEnter(QStringLiteral("Continue?"));
        EXPECT_EQ(Prompts::show(QStringLiteral("Continue?"), std::nullopt, c.buttons, Prompts::Icon::Question, nullptr,
                      c.defaultAnswer),
            c.enter)
            << c.what;
        ASSERT_EQ(prompts().messages().size(), 1u) << c.what;
        EXPECT_EQ(prompts().messages()[0].defaultAnswer, c.defaultAnswer) << c.what;
    }
    // Each queued Enter was used up by exactly one box.
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

TEST(FileFilter, DesignFiltersBecomeQtNameFilters)
{
    // Design filters are pairs of "name|pattern|"; Qt expects "name (pattern)", with pairs joined
    // by ";;".
    struct Case {
        const char* design;
        const char* qt;
    } cases[] = {
        { "(*.pst)|*.pst|", "(*.pst)" },
        { "*.stp|*.stp|", "*.stp (*.stp)" },
        { "(*.pdf)|*.pdf|", "(*.pdf)" },
        { "Text|*.txt|All|*.*|", "Text (*.txt);;All (*.*)" },
    };
    // A name that already reads "(pattern)" is kept as it is, as in "(*.pst)"; a bare name such as
    // "*.stp" gets its pattern added in brackets.
    for (const Case& c : cases)
        EXPECT_EQ(translateFileFilter(QString::fromLatin1(c.design)), QString::fromLatin1(c.qt)) << c.design;
}
