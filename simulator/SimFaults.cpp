/*
 * Keeps fault rules in separate lists: one for general exchanges and one for each kind of
 * Read_Misc and Write_Misc variable. Each take function scans its list in injection order, skips
 * rules that are outside their aim, and uses up one use of the first rule that hits. Silence works
 * as a countdown. goSilent sets how many exchanges are left, beginExchange counts one down per
 * exchange, and silent() holds at zero until comeBack or clear.
 */
#include "SimFaults.h"

#include "ui/TimerService.h"

#include <algorithm>

void SimFaults::inject(SimFault fault, int times, int command, int argument, Aim aim)
{
    // Zero times adds nothing. A negative count such as UntilCleared never runs out, because only
    // positive counts are decremented.
    if (times != 0)
        m_rules.push_back({ fault, times, command, argument, aim });
}

void SimFaults::injectOnMiscLong(SimFault fault, int times, uint8_t address, Aim aim)
{
    // Reads are stored with command 200 and writes with 201, but takeFrom matches only on the
    // fault and the address.
    addTo(m_miscLongRules, fault, times, 200, address, aim);
}

void SimFaults::injectOnMiscWord(SimFault fault, int times, uint8_t address, Aim aim)
{
    addTo(m_miscWordRules, fault, times, 200, address, aim);
}

void SimFaults::injectOnMiscByte(SimFault fault, int times, uint8_t address, Aim aim)
{
    addTo(m_miscByteRules, fault, times, 200, address, aim);
}

void SimFaults::injectOnMiscLongWrite(SimFault fault, int times, uint8_t address)
{
    // Write rules get the default aim, so they hit from the first matching exchange with no time
    // window.
    addTo(m_miscLongWriteRules, fault, times, 201, address, {});
}

void SimFaults::injectOnMiscWordWrite(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscWordWriteRules, fault, times, 201, address, {});
}

bool SimFaults::aimedAt(Rule& rule)
{
    const Aim& aim = rule.aim;
    // The timer is read only when a bound is set. With fromMs 1000 and toMs 2000, a rule hits at
    // 1000 ms but not at 2000 ms.
    if (aim.fromMs >= 0 || aim.toMs >= 0) {
        const qint64 now = TimerService::instance().elapsedMs();
        if ((aim.fromMs >= 0 && now < aim.fromMs) || (aim.toMs >= 0 && now >= aim.toMs))
            return false;
    }
    // Only exchanges inside the window are counted here. With answered 2, two matching exchanges
    // pass and the third is hit, and the passed ones do not use up times.
    if (rule.aim.answered > 0) {
        --rule.aim.answered;
        return false;
    }
    return true;
}

void SimFaults::injectOnMiscByteWrite(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscByteWriteRules, fault, times, 201, address, {});
}

void SimFaults::goSilent(int fromNth)
{
    // A value below 1 counts as 1. With goSilent(3), two exchanges are answered and the third is
    // silent.
    m_untilSilent = std::max(fromNth, 1);
}

void SimFaults::comeBack()
{
    m_untilSilent = -1;
}

void SimFaults::clear()
{
    m_rules.clear();
    m_miscLongRules.clear();
    m_miscWordRules.clear();
    m_miscByteRules.clear();
    m_miscLongWriteRules.clear();
    m_miscWordWriteRules.clear();
    m_miscByteWriteRules.clear();
    // Clearing also ends any planned or current silence.
    comeBack();
}

void SimFaults::beginExchange()
{
    // The countdown stops at 0, so silence lasts; -1 is never touched.
    if (m_untilSilent > 0)
        --m_untilSilent;
}

bool SimFaults::take(SimFault fault, int command, int* argument)
{
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        // Because of the order of the checks, aimedAt runs only for rules whose fault and command
        // match, so only matching exchanges count against answered.
        if (it->fault != fault || (it->command != AnyCommand && it->command != command) || !aimedAt(*it))
            continue;
        if (argument)
            *argument = it->argument;
        // Returning right after the erase means the iterator that the erase invalidated is never
        // used again.
        if (it->times > 0 && --it->times == 0)
            m_rules.erase(it);
        return true;
    }
    return false;
}

bool SimFaults::takeOnMiscLong(SimFault fault, uint8_t address)
{
    return takeFrom(m_miscLongRules, fault, address);
}

bool SimFaults::takeOnMiscWord(SimFault fault, uint8_t address)
{
    return takeFrom(m_miscWordRules, fault, address);
}

bool SimFaults::takeOnMiscByte(SimFault fault, uint8_t address)
{
    return takeFrom(m_miscByteRules, fault, address);
}

bool SimFaults::takeOnMiscLongWrite(SimFault fault, uint8_t address)
{
    return takeFrom(m_miscLongWriteRules, fault, address);
}

bool SimFaults::takeOnMiscWordWrite(SimFault fault, uint8_t address)
{
    return takeFrom(m_miscWordWriteRules, fault, address);
}

bool SimFaults::takeOnMiscByteWrite(SimFault fault, uint8_t address)
{
    return takeFrom(m_miscByteWriteRules, fault, address);
}

void SimFaults::addTo(std::vector<Rule>& rules, SimFault fault, int times, int command, uint8_t address, Aim aim)
{
    if (times != 0)
        rules.push_back({ fault, times, command, address, aim });
}

bool SimFaults::takeFrom(std::vector<Rule>& rules, SimFault fault, uint8_t address)
{
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        // Matches as take does, with the stored argument compared to the address.
        if (it->fault != fault || it->argument != address || !aimedAt(*it))
            continue;
        if (it->times > 0 && --it->times == 0)
            rules.erase(it);
        return true;
    }
    return false;
}
