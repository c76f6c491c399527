#pragma once

// A test program that serves its rows: it starts once, makes its
// QApplication, and then runs each row CTest asks for in a child forked from
// that start, so that a row pays neither for loading the program's some fifty
// libraries nor for setting up Qt. Each child begins from the same untouched
// start, as a program of its own would, and ends as one: the rows stay as
// independent as before. The small launcher CTest starts for every row
// (tests/launcher) finds or starts the server, hands it the row's arguments,
// folder and standard streams, and ends as the row's child ended.

namespace RowServer {

// The environment variable that names the socket to serve on.
inline constexpr const char* SocketVariable = "SW_ROW_SERVE";

// Serves on the socket `path` until no row has been asked for a while or the
// socket is gone. Returns true in a child, whose argc and argv are then the
// row's own, and false in the server once it has ended (or could not start:
// the launcher then runs its row as a program of its own).
bool serve(const char* path, int& argc, char**& argv);

} // namespace RowServer
