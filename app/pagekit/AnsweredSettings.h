#pragma once

#include <optional>
#include <utility>

// A group of settings a page reads when shown and may write back, kept with
// whether the device gave them. A read that went unanswered (no reply, a
// reply of no data, cut short, or for another command) leaves the device
// data block holding words of an earlier read, or none: those are no
// settings of the device's, and a page that showed or wrote them back would
// put a value over the device's that neither the device nor the user gave.
// The group holds words only from an answered read, and a page asks it
// before it shows or writes any of them.
template <class Words> class AnsweredSettings
{
public:
    // The answer of the group's read (the read's own result, which goes
    // nowhere else): the words as the read left them, kept only when
    // `answered`; otherwise the group holds none.
    void take(bool answered, const Words& words)
    {
        if (answered)
            m_words = words;
        else
            m_words.reset();
    }
    // The group holds no words of the device's (a new visit, before its read).
    void forget() { m_words.reset(); }

    [[nodiscard]] bool given() const { return m_words.has_value(); }
    // The device's words; only while given().
    [[nodiscard]] const Words& words() const { return *m_words; }
    // The words a write the device answered holds now (the write's echo).
    void wrote(const Words& words) { m_words = words; }

private:
    std::optional<Words> m_words;
};
