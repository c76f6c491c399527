#pragma once

#include <cctype>
#include <string>
#include <string_view>

// The name of a table's row as a parameterized test names it, made from the
// row's own words: each run of anything but letters and digits becomes one
// '_' ("K90, spring return, opening only" -> "K90_spring_return_opening_only").
inline std::string rowName(std::string_view words)
{
    std::string name;
    bool gap = false;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty())
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// The model a simulated device's path names: "K90" of "Sim/K90/PV-101".
inline std::string modelOf(std::string_view path)
{
    const size_t from = path.find('/') + 1;
    return std::string(path.substr(from, path.find('/', from) - from));
}
