#pragma once
#include <ostream>
#include <string>

// Carrying a saved game to another machine, for the desktop game and the headless runner. The
// store must be set up first (eng::setStore). Each returns the program's exit status and says
// what it did on `out`, or why not on `err`.
namespace savefile {

// Writes the current saved game, with its check, to `file`.
int exportTo(const std::string& file, std::ostream& out, std::ostream& err);
// Replaces the saved game with the one in `file` when it is whole and its check holds; the
// replaced one is kept as a backup. A bad file changes nothing.
int importFrom(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace savefile
