#pragma once

#include "SimHooks.h"

#include <QtGlobal>

#include <vector>

// When a fault rule starts to hit, so that a fault can come after answered
// exchanges ("answered, then lost"): the first `answered` exchanges the rule
// would hit go through untouched, and only exchanges from `fromMs` and before
// `toMs` (the timer service's elapsed time; -1: no bound) are hit or counted.
// The times of a rule count only the exchanges it hits.
struct SimFaultAim {
    int answered = 0;
    qint64 fromMs = -1;
    qint64 toMs = -1;
};

// The faults a test puts on one simulated device (what each does to the
// exchange: SimFault). Rules are used up in the order they were injected.
class SimFaults
{
public:
    static constexpr int AnyCommand = -1;
    static constexpr int UntilCleared = -1;

    using Aim = SimFaultAim;

    // The next `times` exchanges (of `command`, or of any) get the fault.
    void inject(SimFault fault, int times = 1, int command = AnyCommand, int argument = 0, Aim aim = {});
    // The next `times` Read_Misc exchanges that ask for the long variable at
    // `address` get the fault (NoResponse, CorruptChecksum, WrongEcho,
    // ShortReply with its default length, MiscOtherAddress).
    void injectOnMiscLong(SimFault fault, int times, uint8_t address, Aim aim = {});
    // The same for the word variable at `address`.
    void injectOnMiscWord(SimFault fault, int times, uint8_t address, Aim aim = {});
    // The same for the byte variable at `address`.
    void injectOnMiscByte(SimFault fault, int times, uint8_t address, Aim aim = {});
    // The next `times` Write_Misc exchanges that write the long variable at
    // `address` get the fault (only NoResponse is looked for there).
    void injectOnMiscLongWrite(SimFault fault, int times, uint8_t address);
    // The next `times` Write_Misc exchanges that write the word variable at
    // `address` get the fault (NoResponse, CorruptChecksum, WrongEcho,
    // ShortReply with its default length).
    void injectOnMiscWordWrite(SimFault fault, int times, uint8_t address);
    // The same for the byte variable at `address`.
    void injectOnMiscByteWrite(SimFault fault, int times, uint8_t address);
    // The device stops answering from the n-th exchange from now on (1 = the
    // next one) until comeBack().
    void goSilent(int fromNth = 1);
    void comeBack();
    void clear();
    bool empty() const
    {
        return m_rules.empty() && m_miscLongRules.empty() && m_miscWordRules.empty() && m_miscByteRules.empty()
            && m_miscLongWriteRules.empty() && m_miscWordWriteRules.empty() && m_miscByteWriteRules.empty()
            && m_untilSilent < 0;
    }

    // Called once per exchange by the server, before it looks at faults.
    void beginExchange();
    // Consumes one use of a matching rule; `argument` receives its argument.
    bool take(SimFault fault, int command, int* argument = nullptr);
    // Consumes one use of a matching rule for a Read_Misc of the long at `address`.
    bool takeOnMiscLong(SimFault fault, uint8_t address);
    // The same for the word at `address`.
    bool takeOnMiscWord(SimFault fault, uint8_t address);
    // The same for the byte at `address`.
    bool takeOnMiscByte(SimFault fault, uint8_t address);
    // The same for a Write_Misc of the long at `address`.
    bool takeOnMiscLongWrite(SimFault fault, uint8_t address);
    // The same for a Write_Misc of the word at `address`.
    bool takeOnMiscWordWrite(SimFault fault, uint8_t address);
    // The same for a Write_Misc of the byte at `address`.
    bool takeOnMiscByteWrite(SimFault fault, uint8_t address);
    bool silent() const { return m_untilSilent == 0; }

private:
    struct Rule {
        SimFault fault;
        int times;
        int command;
        int argument;
        Aim aim;
    };
    // Whether `rule`, which matches this exchange, hits it: not before its
    // window nor while it lets answered exchanges through (counting one).
    static bool aimedAt(Rule& rule);
    std::vector<Rule> m_rules;
    std::vector<Rule> m_miscLongRules; // `argument` is the long's address
    std::vector<Rule> m_miscWordRules; // `argument` is the word's address
    std::vector<Rule> m_miscByteRules; // `argument` is the byte's address
    std::vector<Rule> m_miscLongWriteRules; // `argument` is the long's address
    std::vector<Rule> m_miscWordWriteRules; // `argument` is the word's address
    std::vector<Rule> m_miscByteWriteRules; // `argument` is the byte's address
    static void addTo(std::vector<Rule>& rules, SimFault fault, int times, int command, uint8_t address, Aim aim);
    static bool takeFrom(std::vector<Rule>& rules, SimFault fault, uint8_t address);
    int m_untilSilent = -1; // exchanges until silence; 0 = silent; -1 = not planned
};
