#pragma once
#include <string>
#include <vector>

namespace eng {

// A few generations of one text as files of their own: "<base>.backup-1" (newest) to
// "<base>.backup-N". Each is written to a temporary file, synced, renamed into place and the
// folder synced, so a crash leaves every generation whole or absent, never torn.
class BackupFiles {
public:
    BackupFiles(std::string base, int generations);

    // Makes `text` generation 1 and moves the older ones down; false (logged) on failure.
    bool keep(const std::string& text);
    // The generations that can be read, newest first.
    std::vector<std::string> read() const;

private:
    std::string name(int generation) const;

    std::string base_;
    int generations_;
};

}  // namespace eng
