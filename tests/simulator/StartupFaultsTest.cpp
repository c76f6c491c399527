/*
 * Tests the parsing of the startup fault variable and the simulated device built from it. The
 * parse tests feed entries straight to SimStartupFaults::parse and compare the count of taken
 * entries, the exact refusal texts and whether any fault was produced. The fixture tests set the
 * variable before open(), so the device created during open() carries those faults. They then send
 * exchanges over the link, using the test clock for the windowed entries. TearDown unsets the
 * variable so no later test inherits it.
 */
#include "SimFixture.h"
#include "SimStartupFaults.h"

namespace
{

// Each entry alone: taken (nothing refused) or refused with this reason.
TEST(SimStartupFaults, EachEntryIsTakenOrRefusedNamingItAndWhy)
{
    // The expected refusal is built from these texts word for word, so a change in the parser's
    // wording must be made here too.
    const char* const badTimes = "the times after * are not a whole number from 1 to 1000000";
    const char* const badCommand = "the command is not a number from 0 to 255";
    const char* const badAddress = "the address is not a number from 0 to 255 (0x00 to 0xFF)";
    const char* const badShape = "not <kind>:<command> or <kind>:long|word|byte:<address>";
    const char* const badStart = "the start after @ is not a whole number from 1 to 1000000 nor a window of seconds";
    const char* const badWindow = "the window after @ is not <from>s or <from>s-<to>s, whole seconds from 0 to "
                                  "1000000 with <to> above <from>";
    const char* const badOrder = "the times go before the @: <kind>:<what>*<times>@<when>";
    struct Case {
        const char* entry;
        // A null reason means the entry must be taken; this lets one table hold both outcomes.
        const char* why; // nullptr: taken
    } cases[] = {
        { "lose:195", nullptr },
        { "garble:197", nullptr },
        { "short:187", nullptr },
        { "echo:202", nullptr },
        { "refuse:233", nullptr },
        { "lose:0", nullptr },
        { "lose:255", nullptr },
        { "lose:195*1", nullptr },
        { "lose:195*1000000", nullptr },
        { "lose:long:0x69", nullptr },
        { "lose:word:0x58", nullptr },
        { "lose:byte:130", nullptr },
        { "lose:word:0XfF", nullptr },
        { "lose:word:0", nullptr },
        { "lose:long:105*2", nullptr },
        { "lose:256", badCommand },
        { "lose:-1", badCommand },
        { "lose:0xC3", badCommand }, // a command is decimal, as the log shows it
        { "lose:19 5", badCommand },
        { "lose:", badCommand },
        { "lose:195*0", badTimes },
        { "lose:195*", badTimes },
        { "lose:195*1000001", badTimes },
        { "lose:195*-1", badTimes },
        { "lose:195*2*3", badTimes },
        { "drop:195", "the kind is not lose, garble, short, echo or refuse" },
        { "LOSE:195", "the kind is not lose, garble, short, echo or refuse" },
        { "garble:word:0x58", "a Misc variable's reply can only be lost" },
        { "short:long:0x69", "a Misc variable's reply can only be lost" },
        { "lose:long:0x100", badAddress },
        { "lose:long:256", badAddress },
        { "lose:long:0x", badAddress },
        { "lose:long:", badAddress },
        { "lose:float:0x69", "the variable is not long, word or byte" },
        { "lose", badShape },
        { "195", badShape },
        { "lose:word:0x58:1", badShape },
        { ":", badCommand },
        { "garble:197@1", nullptr },
        { "garble:197*3@2", nullptr },
        { "lose:word:0x58@4", nullptr },
        { "echo:202@30s", nullptr },
        { "echo:202@30s-90s", nullptr },
        { "echo:202@0s-1s", nullptr },
        { "garble:197@0", badStart },
        { "garble:197@", badStart },
        { "garble:197@-1", badStart },
        { "garble:197@1000001", badStart },
        { "garble:197@2*3", badOrder },
        { "echo:202@90s-30s", badWindow },
        { "echo:202@30s-30s", badWindow },
        { "echo:202@30s-", badWindow },
        { "echo:202@30-90", badWindow },
        { "echo:202@1000001s", badWindow },
        { "garble:256@1", badCommand },
    };
    // Each entry is parsed on its own, so the entry count, the refusals and the faults all belong
    // to that one entry.
    for (const Case& c : cases) {
        const SimStartupFaults::Parsed parsed = SimStartupFaults::parse(QByteArray(c.entry));
        if (!c.why) {
            EXPECT_EQ(parsed.entries, 1) << c.entry;
            EXPECT_TRUE(parsed.refused.isEmpty()) << c.entry << ": " << parsed.refused.join('|').toStdString();
            // Being taken is not enough: the entry must also yield at least one fault.
            EXPECT_FALSE(parsed.faults.empty()) << c.entry;
            continue;
        }
        EXPECT_EQ(parsed.entries, 0) << c.entry;
        // The refusal quotes the entry in curly quotes before the reason; for example "lose:256"
        // gives “lose:256”: the command is not a number from 0 to 255.
        EXPECT_EQ(parsed.refused, QStringList { QStringLiteral("\u201C%1\u201D: %2").arg(c.entry, c.why) }) << c.entry;
        EXPECT_TRUE(parsed.faults.empty()) << c.entry;
    }
}

// Entries are split at commas, and pieces that are empty or only whitespace are skipped without a
// refusal.
TEST(SimStartupFaults, ARefusedEntryLeavesTheOthersAndBlanksAroundEntriesAreNothing)
{
    const SimStartupFaults::Parsed parsed
        = SimStartupFaults::parse(QByteArray(" lose:195 ,, drop:197 ,lose:word:0x58*2,\t\n,"));
    // Only the two taken entries count, lose:195 and lose:word:0x58*2; "drop:197" is refused and
    // appears trimmed in its refusal.
    EXPECT_EQ(parsed.entries, 2);
    EXPECT_EQ(parsed.refused,
        QStringList { QStringLiteral("\u201Cdrop:197\u201D: the kind is not lose, garble, short, echo or refuse") });
    // Empty input is refused nowhere, and a lone comma with blanks yields no entry.
    EXPECT_TRUE(SimStartupFaults::parse(QByteArray()).refused.isEmpty());
    EXPECT_EQ(SimStartupFaults::parse(QByteArray(" , ")).entries, 0);
    // Bytes that are no text are named as they came, not dropped.
    const SimStartupFaults::Parsed binary = SimStartupFaults::parse(QByteArray("lose:\xff\x00", 7));
    ASSERT_EQ(binary.refused.size(), 1);
    // The 0xFF byte is shown as U+00FF in the refusal instead of being replaced or lost.
    EXPECT_TRUE(binary.refused[0].startsWith(QStringLiteral("\u201Close:\u00FF"))) << binary.refused[0].toStdString();
}

class StartupFaultsDevice : public SimFixture
{
protected:
    void TearDown() override
    {
        // This runs before the base TearDown so the variable cannot reach a device that a later
        // test creates.
        qunsetenv(SimStartupFaults::Variable);
        SimFixture::TearDown();
    }
    // Any reply counts as answered, including a cut one; only a lost or garbled reply gives no
    // value.
    bool answered(const QByteArray& request) { return link.transact(request).reply.has_value(); }
};

// The variable as the program would be started with it: each device the
// server creates then loses, garbles or cuts the replies named, as often as
// they say, and answers every other exchange as itself.
TEST_F(StartupFaultsDevice, ADeviceCreatedWithTheVariableSetLosesTheRepliesItNames)
{
    // Four entries are taken; drop:177 is refused, so command 177 stays untouched.
    qputenv(SimStartupFaults::Variable, "lose:195*2, garble:197, short:187*1, lose:word:0x58*1, drop:177");
    open();
    // These two writes differ only in the byte 0x58 versus 0x5F, so only the first matches the
    // word entry.
    const QByteArray wordOf58 = SimLink::write(200, QByteArray("\xEE\x58\xFE", 3));
    const QByteArray wordOf5F = SimLink::write(200, QByteArray("\xEE\x5F\xFE", 3));

    EXPECT_FALSE(answered(SimLink::read(195)));
    // The read of 202 in between does not use up either of the two losses counted for 195.
    EXPECT_TRUE(answered(SimLink::read(202))) << "another command";
    EXPECT_FALSE(answered(SimLink::read(195)));
    EXPECT_TRUE(answered(SimLink::read(195))) << "lost twice, then answered";
    // garble:197 has no count, so it acts on every exchange of 197.
    for (int k = 0; k < 3; ++k) // garbled every time: the server reports an item error
        EXPECT_FALSE(answered(SimLink::read(197))) << k;
    const SimLink::Exchange cut = link.transact(SimLink::read(187));
    ASSERT_TRUE(cut.reply.has_value());
    EXPECT_EQ(cut.reply->size(), 5) << "cut after the status, one data byte left";
    // short:187*1 cuts only once, so the second read gets the full reply.
    EXPECT_GT(link.ask(SimLink::read(187)).size(), 5) << "cut once";
    EXPECT_TRUE(answered(wordOf5F)) << "another word variable";
    EXPECT_FALSE(answered(wordOf58));
    EXPECT_TRUE(answered(wordOf58));
    EXPECT_TRUE(answered(SimLink::read(177))) << "a refused entry puts no fault";
}

// Aimed from outside: the first answered, later ones lost; or only within a
// window of seconds since the program started.
TEST_F(StartupFaultsDevice, AnEntryAimedAfterAnsweredRepliesOrAtAWindowLosesOnlyThose)
{
    // "@1" and "@2" count answered replies before the fault starts; "@20s-30s" and "@40s" are
    // windows of simulated time since start.
    qputenv(SimStartupFaults::Variable, "garble:197*2@1, echo:202@20s-30s, lose:long:0x69@2, short:187@40s");
    open();
    const QByteArray fullScale = SimLink::write(200, QByteArray("\xEE\xF6\x69", 3));
    EXPECT_TRUE(answered(SimLink::read(197))) << "answered first";
    EXPECT_FALSE(answered(SimLink::read(197)));
    EXPECT_FALSE(answered(SimLink::read(197)));
    EXPECT_TRUE(answered(SimLink::read(197))) << "garbled twice, then answered again";
    EXPECT_TRUE(answered(fullScale));
    EXPECT_TRUE(answered(fullScale));
    // lose:long:0x69@2 has no count, so every reply after the first two is lost.
    EXPECT_FALSE(answered(fullScale)) << "lost from the third on";
    // Outside the echo window the reply's first byte is 202; inside it, it is not.
    const auto statusEchoed = [this] { return replyU8(link.ask(SimLink::read(202)), 0) == 202; };
    // The window counts from the timer service's start, the test clock's 0.
    ASSERT_LT(clock().elapsedMs(), 19999);
    clock().advance(19999 - clock().elapsedMs());
    EXPECT_TRUE(statusEchoed()) << "a millisecond before the window";
    clock().advance(1);
    EXPECT_FALSE(statusEchoed()) << "inside the window";
    // At 29999 ms the exchange is still inside; at 30000 ms it is outside, so the window runs from
    // 20000 ms up to but not including 30000 ms.
    clock().advance(9999);
    EXPECT_FALSE(statusEchoed()) << "its last millisecond";
    clock().advance(1);
    EXPECT_TRUE(statusEchoed()) << "after it";

    // A window without an end: whole before it, cut from its start on.
    const auto stickCut = [this] { return link.ask(SimLink::read(187)).size() == 5; };
    // Without an end, the cut applies from 40000 ms on, with no limit.
    clock().advance(39999 - clock().elapsedMs());
    EXPECT_FALSE(stickCut()) << "a millisecond before the window";
    clock().advance(1);
    EXPECT_TRUE(stickCut()) << "from its start";
    clock().advance(3600000);
    EXPECT_TRUE(stickCut()) << "an hour later";
}

TEST_F(StartupFaultsDevice, WithoutTheVariableOrWithNoGoodEntryTheDeviceAnswersAsItself)
{
    // A null value stands for an unset variable; the other three are empty, only refused, or
    // refused for a zero count.
    for (const char* value : { static_cast<const char*>(nullptr), "", "drop:195", "lose:195*0" }) {
        if (value)
            qputenv(SimStartupFaults::Variable, value);
        else
            qunsetenv(SimStartupFaults::Variable);
        // With no taken entry, no fault object is built at all.
        EXPECT_EQ(SimStartupFaults::fromEnvironment(), nullptr) << (value ? value : "unset");
    }
    // A single taken entry is enough to build a fault object.
    qputenv(SimStartupFaults::Variable, "lose:195");
    EXPECT_NE(SimStartupFaults::fromEnvironment(), nullptr);
}

} // namespace
