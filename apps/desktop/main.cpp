// The desktop game: the game's application delegate in a window, the mouse as the finger, the
// keyboard for the nickname field, music and effects; progress kept in the data folder.
#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ProcessRules.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "host/natives.h"
#include "save/SaveData.h"
#include "savefile/save_transfer.h"
#include "sdl/desktop_app.h"
#include "sound/sound.h"
#include "sqlite/sqlite_store.h"

namespace {

// Goes to stdout for --help and to stderr after a bad option. The text ends with its own newline,
// so neither caller adds one.
constexpr const char* kUsage =
    "usage: solvarn [--data-dir DIR] [--seed N]\n"
    "       solvarn [--data-dir DIR] --export-save FILE | --import-save FILE\n"
    "  --data-dir DIR  keep the save in DIR (default: $XDG_DATA_HOME/solvarn or\n"
    "                  ~/.local/share/solvarn)\n"
    "  --seed N        seed the engine's random source (N: a whole number >= 0)\n"
    "  --export-save FILE  write the saved game to FILE (to carry it to another machine)\n"
    "  --import-save FILE  take the saved game from FILE; the one it replaces is kept as a\n"
    "                      backup beside the store\n";

// Exit status when there is no display to open the window on.
constexpr int kNoDisplay = 3;

// An empty string here means the option was not given. parseOptions refuses empty values for the
// folder and for both save files, so the two cases cannot be confused.
struct Options {
    std::string dataDir;
    // Optional because 0 is a valid seed: unset leaves the random source alone, while --seed 0
    // seeds it with 0.
    std::optional<uint64_t> seed;
    std::string exportSave;
    std::string importSave;
    bool help = false;
};

// Reads the arguments left to right and stops at the first bad one, with the reason in error. A
// repeated option keeps its last value. --help only sets a flag and parsing goes on, so "--help
// --bogus" still ends as an error with status 2.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--export-save" || arg == "--import-save") {
            // The count is tested first so that argv[i + 1] is read only when it exists. An empty
            // file name is refused because main takes an empty string to mean that no transfer was
            // asked for.
            if (i + 1 >= argc || !argv[i + 1][0]) {
                error = arg + " needs a file";
                return false;
            }
            (arg == "--export-save" ? options.exportSave : options.importSave) = argv[++i];
        } else if (arg == "--data-dir" || arg == "--seed") {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            const std::string value = argv[++i];
            if (arg == "--data-dir") {
                if (value.empty()) {
                    error = "--data-dir needs a folder";
                    return false;
                }
                options.dataDir = value;
            } else {
                uint64_t seed = 0;
                // from_chars on an unsigned type takes no sign and no leading space, so "-1" and
                // "" fail through ec, as does a number too large for 64 bits. "12x" parses as 12
                // but leaves end at the x, which the second test catches.
                const auto [end, ec] =
                    std::from_chars(value.data(), value.data() + value.size(), seed);
                if (ec != std::errc() || end != value.data() + value.size()) {
                    error = "--seed takes a whole number >= 0, not \"" + value + "\"";
                    return false;
                }
                options.seed = seed;
            }
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

// The save lives in the data folder; without one the game still runs, keeping nothing.
void openStore(const std::string& requested) {
    // A requested folder that cannot be made gives an empty dir, not the default folder, so the
    // run falls back to memory and does not touch the save kept in the default place.
    const std::string dir = requested.empty()                 ? eng::defaultDataDir()
                            : eng::makeDirectories(requested) ? requested
                                                              : "";
    if (dir.empty()) {
        std::fprintf(stderr,
                     "solvarn: no data folder to keep the save in; this run's progress will "
                     "not be kept\n");
        eng::setStore(std::make_shared<eng::MemoryStore>());
        return;
    }
    eng::setStore(std::make_shared<eng::SqliteStore>(eng::storeFileIn(dir)));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "solvarn: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options.exportSave.empty() && !options.importSave.empty()) {
        std::fprintf(stderr, "solvarn: --export-save and --import-save go one at a time\n");
        return 2;
    }
    // Carrying a save needs no window.
    if (!options.exportSave.empty() || !options.importSave.empty()) {
        // The store has to be in place first: the savefile functions are handed only the file and
        // the two streams, not the data folder.
        openStore(options.dataDir);
        std::ostringstream out, err;
        // Exactly one of the two names is set by now, so an empty exportSave means an import.
        const int status = options.exportSave.empty()
                               ? savefile::importFrom(options.importSave, out, err)
                               : savefile::exportTo(options.exportSave, out, err);
        std::fputs(out.str().c_str(), stdout);
        // The messages are collected in err so that the program's name can go in front. They bring
        // their own newline.
        if (!err.str().empty()) std::fprintf(stderr, "solvarn: %s", err.str().c_str());
        return status;
    }
    // Declared before the desktop, which is given a reference to it in open(): locals are
    // destroyed in reverse order, so the game outlives the window.
    GameApp game;  // registers the library's natives with the host, as loading it does
    sdl::DesktopApp desktop(SOLVARN_ASSETS_DIR);
    desktop.setFrameGuard(kt::guardFrame);
    desktop.setEffectFiles(sound::effectFiles());
    // The window plays the phone's activity: closing it is the player leaving the game,
    // minimising or leaving it is the activity pausing.
    desktop.setHostCalls({[] { host::activityExited(); }, [] { host::activityPaused(); },
                          [] { host::activityResumed(); }});
    // Comes before openStore, so a machine with no display gets its message and status 3 without
    // this run having made a data folder or opened a store.
    if (!desktop.open(game, error)) {
        std::fprintf(stderr,
                     "solvarn: cannot open the game's window: %s.\n"
                     "solvarn: this machine has no display to play on. Run the game without a "
                     "window with the headless runner instead: solvarn-headless (its screenshot "
                     "command draws any moment of a run as a PNG picture).\n",
                     error.c_str());
        return kNoDisplay;
    }
    // The store and the seed are both set before launch(), so game code that runs from there on
    // finds them in place. Seeding later would leave the draws made during launch outside the
    // chosen sequence.
    openStore(options.dataDir);
    if (options.seed) eng::seedRandom(*options.seed);
    if (!desktop.launch()) {
        std::fprintf(stderr, "solvarn: the game did not launch\n");
        return 1;
    }
    desktop.run();
    return 0;
}
