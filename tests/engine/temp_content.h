#pragma once
// A throw-away content root with small files, and the picture headers the core reads.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempContent {
public:
    TempContent() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("engine-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~TempContent() { std::filesystem::remove_all(root_); }

    std::string root() const { return root_.string(); }
    void write(const std::string& path, const std::string& bytes) const {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path root_;
};

inline std::string bigEndian(unsigned value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Signature and IHDR chunk (the checksum is not read).
inline std::string pngHeader(unsigned width, unsigned height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\x00\x00\x00", 5) + "CRC!";
}

// Start of image, an APP0 segment to skip, then a baseline frame header.
inline std::string jpegHeader(unsigned width, unsigned height) {
    return std::string("\xFF\xD8", 2) + "\xFF\xE0" + bigEndian(16, 2) + std::string(14, 'j') +
           "\xFF\xC0" + bigEndian(17, 2) + "\x08" + bigEndian(height, 2) + bigEndian(width, 2) +
           std::string(12, '\0');
}
