#include "SimFaults.h"

#include <algorithm>

void SimFaults::inject(SimFault fault, int times, int command, int argument)
{
    if (times != 0)
        m_rules.push_back({ fault, times, command, argument });
}

void SimFaults::injectOnMiscLong(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscLongRules, fault, times, 200, address);
}

void SimFaults::injectOnMiscWord(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscWordRules, fault, times, 200, address);
}

void SimFaults::injectOnMiscByte(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscByteRules, fault, times, 200, address);
}

void SimFaults::injectOnMiscLongWrite(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscLongWriteRules, fault, times, 201, address);
}

void SimFaults::injectOnMiscWordWrite(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscWordWriteRules, fault, times, 201, address);
}

void SimFaults::injectOnMiscByteWrite(SimFault fault, int times, uint8_t address)
{
    addTo(m_miscByteWriteRules, fault, times, 201, address);
}

void SimFaults::goSilent(int fromNth)
{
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
    comeBack();
}

void SimFaults::beginExchange()
{
    if (m_untilSilent > 0)
        --m_untilSilent;
}

bool SimFaults::take(SimFault fault, int command, int* argument)
{
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (it->fault != fault || (it->command != AnyCommand && it->command != command))
            continue;
        if (argument)
            *argument = it->argument;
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

void SimFaults::addTo(std::vector<Rule>& rules, SimFault fault, int times, int command, uint8_t address)
{
    if (times != 0)
        rules.push_back({ fault, times, command, address });
}

bool SimFaults::takeFrom(std::vector<Rule>& rules, SimFault fault, uint8_t address)
{
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        if (it->fault != fault || it->argument != address)
            continue;
        if (it->times > 0 && --it->times == 0)
            rules.erase(it);
        return true;
    }
    return false;
}
