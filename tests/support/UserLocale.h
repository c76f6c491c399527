#pragma once

#include <clocale>
#include <string>

// The user's locale for the life of a scope, as Qt sets it at start-up.
class UserLocale
{
public:
    explicit UserLocale(const char* name)
        : m_old(std::setlocale(LC_ALL, nullptr))
        , m_ok(std::setlocale(LC_ALL, name) != nullptr)
    {
    }
    ~UserLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok;
};
