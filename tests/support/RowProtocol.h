#pragma once

// What a row's launcher and its program's row server say to each other, one
// message at a time over a local sequenced-packet socket.
//
// The launcher asks: a RowAsked head, then the row's working folder and each
// of its arguments, each ended by a zero byte, with its standard input,
// output and error passed along as descriptors. The server answers with two
// RowSaid messages: Started once the row's child runs, and Ended with the
// child's wait status. A server that closes before Started has not run the
// row, and the launcher runs it as a program of its own.

#include <cstdint>

namespace RowProtocol {

inline constexpr std::uint32_t Magic = 0x31525753; // "SWR1"

// The most a request may hold: a row's arguments are a few hundred bytes.
inline constexpr std::uint32_t MostAsked = 64 * 1024;

struct RowAsked {
    std::uint32_t magic;
    std::uint32_t argumentCount;
};

enum : std::uint32_t { Started = 1, Ended = 2 };

struct RowSaid {
    std::uint32_t kind;
    std::int32_t value; // the child's process id, then its wait status
};

} // namespace RowProtocol
