/*
 * Turns the text of the start-up fault variable into SimFaults rules and gives them to a device as
 * exchange hooks. parse splits the text on commas and hands each trimmed entry to take. take cuts
 * off the @ part through aimOf, then the * count, then reads the kind and the target and injects
 * one rule. fromEnvironment reports every refused entry as a warning and wraps whatever was taken
 * in StartupHooks. StartupHooks passes on only the exchange start, the per-command take and the
 * three Misc read checks, so Misc write rules, silence and scripted replies keep the base answers.
 */
#include "SimStartupFaults.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <optional>
#include <variant>

Q_LOGGING_CATEGORY(lcSimulator, "strokewise.simulator")

namespace
{
// The upper bound for a count of times, a count of answered exchanges and a number of seconds; its
// seven digits fit the longest digit run the patterns accept.
constexpr int MaxTimes = 1000000;

// A simulated device's exchanges as the start-up faults leave them.
class StartupHooks : public SimExchangeHooks
{
public:
    // The parsed rules are moved in and belong to this one device; using a rule up here touches no
    // other copy.
    explicit StartupHooks(SimFaults faults)
        : m_faults(std::move(faults))
    {
    }
    void beginExchange() override { m_faults.beginExchange(); }
    bool take(SimFault fault, int command, int* argument) override { return m_faults.take(fault, command, argument); }
    bool takeOnMiscLong(SimFault fault, uint8_t address) override { return m_faults.takeOnMiscLong(fault, address); }
    bool takeOnMiscWord(SimFault fault, uint8_t address) override { return m_faults.takeOnMiscWord(fault, address); }
    bool takeOnMiscByte(SimFault fault, uint8_t address) override { return m_faults.takeOnMiscByte(fault, address); }

private:
    SimFaults m_faults;
};

// A whole number from 0 to `most`, decimal or, where `hex` allows, 0x
// hexadecimal; nothing for any other text.
std::optional<int> number(const QString& text, int most, bool hex)
{
    // The digit limits keep toInt from overflowing: seven decimal digits stop at 9999999 and six
    // hex digits at 0xFFFFFF, and both are then checked against `most`. Neither pattern takes a
    // sign, so "-1" or "+5" give nothing.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,7}$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^0[xX][0-9a-fA-F]{1,6}$"));
    bool ok = false;
    int value = -1;
    if (decimal.match(text).hasMatch())
        value = text.toInt(&ok, 10);
    else if (hex && hexadecimal.match(text).hasMatch())
        value = text.mid(2).toInt(&ok, 16);
    // Text that matches neither pattern, or hex text while `hex` is off, leaves ok false: "0x58"
    // gives 88 with hex allowed and nothing without.
    if (!ok || value < 0 || value > most)
        return std::nullopt;
    return value;
}

QString windowRefused()
{
    return QStringLiteral("the window after @ is not <from>s or <from>s-<to>s, whole seconds from 0 to %1 with "
                          "<to> above <from>")
        .arg(MaxTimes);
}

// Where a rule starts from the text after its @, or why that text is refused.
std::variant<SimFaults::Aim, QString> aimOf(const QString& text)
{
    static const QRegularExpression window(QStringLiteral("^([0-9]{1,7})s(?:-([0-9]{1,7})s)?$"));
    SimFaults::Aim aim;
    if (const QRegularExpressionMatch m = window.match(text); m.hasMatch()) {
        const std::optional<int> from = number(m.captured(1), MaxTimes, false);
        const bool bounded = m.hasCaptured(2);
        const int to = bounded ? number(m.captured(2), MaxTimes, false).value_or(-1) : -1;
        // "90s-30s" and "30s-30s" are refused because <to> must be above <from>; a <to> that fails
        // to parse comes back as -1 and fails the same test.
        if (!from || (bounded && to <= *from))
            return windowRefused();
        // "30s-90s" gives fromMs 30000 and toMs 90000; "30s" alone gives toMs -1, a window with no
        // end. The cast to qint64 comes before the multiply.
        aim.fromMs = qint64(*from) * 1000;
        aim.toMs = bounded ? qint64(to) * 1000 : -1;
        return aim;
    }
    // Text that names seconds or an end was meant as a window; times after
    // the start were meant before it.
    if (text.contains(QLatin1Char('s')) || (text.contains(QLatin1Char('-')) && !text.startsWith(QLatin1Char('-'))))
        return windowRefused();
    if (text.contains(QLatin1Char('*')))
        return QStringLiteral("the times go before the @: <kind>:<what>*<times>@<when>");
    // A leading '-' gets past the window check and fails here as a number. "@3" sets answered to
    // 3, the count of matching exchanges left answered before the fault starts.
    const std::optional<int> answered = number(text, MaxTimes, false);
    if (!answered || *answered == 0)
        return QStringLiteral("the start after @ is not a whole number from 1 to %1 nor a window of seconds")
            .arg(MaxTimes);
    aim.answered = *answered;
    return aim;
}

// Why `entry` is refused, or nothing once it is put on `faults`.
std::optional<QString> take(const QString& entry, SimFaults& faults)
{
    QString rule = entry;
    SimFaults::Aim aim;
    // The @ part is cut off first, so "garble:197*2@1" gives times 2 and answered 1, and a '*'
    // after the @ reaches aimOf instead of being read as a count.
    const qsizetype at = rule.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        const auto aimed = aimOf(rule.mid(at + 1));
        if (const QString* why = std::get_if<QString>(&aimed))
            return *why;
        aim = std::get<SimFaults::Aim>(aimed);
        rule.truncate(at);
    }
    // Without a '*' the rule stays until cleared; "*0" is refused rather than meaning never.
    int times = SimFaults::UntilCleared;
    const qsizetype star = rule.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        const std::optional<int> count = number(rule.mid(star + 1), MaxTimes, false);
        if (!count || *count == 0)
            return QStringLiteral("the times after * are not a whole number from 1 to %1").arg(MaxTimes);
        times = *count;
        rule.truncate(star);
    }
    // Two parts name a command; three name a Misc variable, as in "lose:word:0x58", which loses
    // replies for the word variable at address 88.
    const QStringList parts = rule.split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 3)
        return QStringLiteral("not <kind>:<command> or <kind>:long|word|byte:<address>");
    const QString& kind = parts[0];
    if (parts.size() == 3) {
        if (kind != QLatin1String("lose"))
            return QStringLiteral("a Misc variable's reply can only be lost");
        const std::optional<int> address = number(parts[2], 255, true);
        if (!address)
            return QStringLiteral("the address is not a number from 0 to 255 (0x00 to 0xFF)");
        const auto address8 = uint8_t(*address);
        if (parts[1] == QLatin1String("long"))
            faults.injectOnMiscLong(SimFault::NoResponse, times, address8, aim);
        else if (parts[1] == QLatin1String("word"))
            faults.injectOnMiscWord(SimFault::NoResponse, times, address8, aim);
        else if (parts[1] == QLatin1String("byte"))
            faults.injectOnMiscByte(SimFault::NoResponse, times, address8, aim);
        else
            return QStringLiteral("the variable is not long, word or byte");
        return std::nullopt;
    }
    // Command numbers are decimal only; only Misc addresses take the 0x form.
    const std::optional<int> command = number(parts[1], 255, false);
    if (!command)
        return QStringLiteral("the command is not a number from 0 to 255");
    // Each of the five kinds maps to one fault, refuse included.
    if (kind == QLatin1String("lose"))
        faults.inject(SimFault::NoResponse, times, *command, 0, aim);
    else if (kind == QLatin1String("garble"))
        faults.inject(SimFault::CorruptChecksum, times, *command, 0, aim);
    else if (kind == QLatin1String("short"))
        faults.inject(SimFault::ShortReply, times, *command, 0, aim);
    else if (kind == QLatin1String("echo"))
        faults.inject(SimFault::WrongEcho, times, *command, 0, aim);
    else if (kind == QLatin1String("refuse"))
        faults.inject(SimFault::Refused, times, *command, 0, aim);
    else
        return QStringLiteral("the kind is not lose, garble, short, echo or refuse");
    return std::nullopt;
}
} // namespace

namespace SimStartupFaults
{

Parsed parse(const QByteArray& text)
{
    Parsed parsed;
    // Latin-1: any byte is a character, so a damaged value is named as it came.
    const QStringList entries = QString::fromLatin1(text).split(QLatin1Char(','));
    for (const QString& each : entries) {
        const QString entry = each.trimmed();
        // Blank entries, from a trailing comma or ",,", are neither counted nor refused.
        if (entry.isEmpty())
            continue;
        if (const std::optional<QString> why = take(entry, parsed.faults))
            parsed.refused << QStringLiteral("\u201C%1\u201D: %2").arg(entry, *why);
        else
            ++parsed.entries;
    }
    return parsed;
}

std::unique_ptr<SimExchangeHooks> fromEnvironment()
{
    if (!qEnvironmentVariableIsSet(Variable))
        return nullptr;
    Parsed parsed = parse(qgetenv(Variable));
    // The warnings come before the count check, so a variable whose entries are all refused still
    // reports each one before it yields no hooks; a set but empty variable also yields none.
    for (const QString& line : parsed.refused)
        qCWarning(lcSimulator).noquote() << Variable << "entry ignored:" << line;
    if (parsed.entries == 0)
        return nullptr;
    return std::make_unique<StartupHooks>(std::move(parsed.faults));
}

} // namespace SimStartupFaults
