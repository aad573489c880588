/*
 * Moves the saved game between SaveData and a text file. Both directions call SaveData::init
 * first, do the transfer, and call stopSaver before returning a result. The status is 0 on success
 * and 1 on failure, with one message on out or err.
 */
#include "savefile/save_transfer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "save/SaveData.h"

namespace savefile {
namespace {

// Written beside its place and renamed into it, so a failed write leaves no half a file.
bool writeWhole(const std::string& file, const std::string& text) {
    // The temporary file sits in the same folder, so the rename stays within one file system.
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the test, since a full disk may show only when buffered text is written
        // out.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

bool readWhole(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

int exportTo(const std::string& file, std::ostream& out, std::ostream& err) {
    SaveData::init();
    // Tells a fresh store from a saved game, so default values are not exported as if they were
    // progress.
    const bool nothingSaved = SaveData::_isFirstInit;
    const std::string text = SaveData::exportText();
    SaveData::stopSaver();
    if (nothingSaved) {
        err << "there is no saved game to export in this data folder\n";
        return 1;
    }
    if (!writeWhole(file, text)) {
        err << "cannot write " << file << "\n";
        return 1;
    }
    out << "saved game written to " << file << "\n";
    return 0;
}

int importFrom(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string text;
    // Read before init, so an unreadable file ends the import without touching SaveData.
    if (!readWhole(file, text)) {
        err << "cannot read " << file << "\n";
        return 1;
    }
    SaveData::init();
    std::string why;
    const bool imported = SaveData::importText(text, why);
    // Stops the saver whether or not the import worked, because the caller may end the process
    // right after, the headless one with _Exit.
    SaveData::stopSaver();
    if (!imported) {
        err << "cannot import " << file << ": " << why << "; the saved game is unchanged\n";
        return 1;
    }
    out << "saved game imported from " << file << "; the one it replaced is kept as a backup\n";
    return 0;
}

}  // namespace savefile
