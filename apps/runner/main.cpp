// solvarn-headless: the game without a window, on a manual clock at 60 frames a second,
// played by a script (or by commands typed on standard input).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ProcessRules.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "runner/runner.h"
#include "runner/screenshot_support.h"
#include "save/SaveData.h"
#include "savefile/save_transfer.h"
#include "sqlite/sqlite_store.h"

namespace {

struct Options {
    std::string dataDir;
    std::string assets = SOLVARN_ASSETS_DIR;
    std::string script;        // empty: standard input
    bool memoryStore = false;  // --store memory: nothing saved to disk (simulations)
    uint64_t seed = 1;
    int64_t startTime = 1'700'000'000;
    std::string exportSave;  // a file: write the saved game there instead of playing
    std::string importSave;  // a file: take the saved game from there instead of playing
};

const char* kUsage =
    "usage: solvarn-headless [--data-dir DIR] [--seed N] [--start-time UNIX_SECONDS]\n"
    "                        [--script FILE] [--assets DIR] [--store sqlite|memory]\n"
    "       solvarn-headless [--data-dir DIR] --export-save FILE | --import-save FILE\n"
    "Script lines: wait SECONDS | tap X Y | tap-node NAME[/NAME...] | press X Y | move X Y |\n"
    "              release X Y | text STRING | pause | resume | exit | dump | screenshot FILE\n";

bool parseNumber(const std::string& text, long long& value) {
    std::istringstream in(text);
    std::string rest;
    return static_cast<bool>(in >> value) && !(in >> rest);
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "solvarn-headless: " << arg << " needs a value\n" << kUsage;
            return false;
        }
        const std::string value = argv[++i];
        long long number = 0;
        if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--store" && (value == "sqlite" || value == "memory")) {
            options.memoryStore = value == "memory";
        } else if (arg == "--script") {
            options.script = value;
        } else if (arg == "--seed" && parseNumber(value, number) && number >= 0) {
            options.seed = static_cast<uint64_t>(number);
        } else if (arg == "--start-time" && parseNumber(value, number) && number >= 0) {
            if (number > runner::kLatestUnixSeconds) {
                std::cerr << "solvarn-headless: --start-time " << value
                          << " is later than the clock can show (at most "
                          << runner::kLatestUnixSeconds << ")\n";
                return false;
            }
            options.startTime = number;
        } else if (arg == "--export-save" && !value.empty()) {
            options.exportSave = value;
        } else if (arg == "--import-save" && !value.empty()) {
            options.importSave = value;
        } else {
            std::cerr << "solvarn-headless: bad option " << arg << " " << value << "\n" << kUsage;
            return false;
        }
    }
    return true;
}

// The script as a stream that can be read twice: a file from its start again, standard input
// kept as text (a pipe cannot go back).
std::unique_ptr<std::istream> openScript(const Options& options) {
    if (options.script.empty()) {
        std::ostringstream all;
        all << std::cin.rdbuf();
        return std::make_unique<std::istringstream>(all.str());
    }
    auto file = std::make_unique<std::ifstream>(options.script, std::ios::binary);
    if (!*file) {
        std::cerr << "solvarn-headless: cannot read script " << options.script << "\n";
        return nullptr;
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;

    const bool transfer = !options.exportSave.empty() || !options.importSave.empty();
    if (!options.exportSave.empty() && !options.importSave.empty()) {
        std::cerr << "solvarn-headless: --export-save and --import-save go one at a time\n";
        return 2;
    }

    // A bad line is refused before anything runs: a first pass reads the whole script and
    // keeps nothing, the run reads it again.
    std::unique_ptr<std::istream> script;
    if (!transfer) {
        script = openScript(options);
        if (!script) return 2;
        const std::string error = runner::checkScript(*script, options.startTime);
        if (!error.empty()) {
            std::cerr << "solvarn-headless: " << (options.script.empty() ? "stdin" : options.script)
                      << ": " << error << "\n";
            return 2;
        }
        script->clear();
        script->seekg(0);
    }

    const std::string dataDir = options.dataDir.empty() ? eng::defaultDataDir() : options.dataDir;
    if (options.memoryStore) {
        if (transfer) {
            std::cerr << "solvarn-headless: --store memory holds no saved game to move\n";
            return 2;
        }
        eng::setStore(std::make_shared<eng::MemoryStore>());
    } else if (dataDir.empty() || !eng::makeDirectories(dataDir)) {
        std::cerr << "solvarn-headless: no data folder; progress stays in memory\n";
        if (transfer) return 1;
    } else {
        eng::setStore(std::make_shared<eng::SqliteStore>(eng::storeFileIn(dataDir)));
    }
    if (transfer) {
        const int status = options.exportSave.empty()
                               ? savefile::importFrom(options.importSave, std::cout, std::cerr)
                               : savefile::exportTo(options.exportSave, std::cout, std::cerr);
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(status);
    }
    eng::seedRandom(options.seed);

    eng::headless::HeadlessOptions headless;
    headless.contentRoot = options.assets;
    headless.startMicros = options.startTime * 1'000'000;
    eng::headless::HeadlessApp app(headless);
    app.setFrameGuard(kt::guardFrame);
    app.audio().keepHistory = false;  // a long run would keep every sound it played
    // The saver's commit (a sync to disk) runs beside the frames instead of holding them up.
    app.clock().allowWorkAhead(true);

    GameApp game;
    app.setDelegate(&game);
    if (!app.launch()) {
        std::cerr << "solvarn-headless: the game did not launch\n";
        return 1;
    }

    runner::Runner player(app, std::cout, std::cerr);
    player.setScreenshot(runner::screenshotFunction(options.assets));
    runner::ScriptReader reader(*script);
    const bool ok = player.run(reader);
    // A commit still running ahead of the game ends before the process does.
    SaveData::stopSaver();
    // The process ends here without tearing the app down: every save has reached the disk.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(ok ? 0 : 1);
}
