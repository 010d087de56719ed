// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace zelk::testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        std::filesystem::path base = std::filesystem::temp_directory_path();
        do {
            path_ = base / ("zelk-test-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(path_));
        path_.make_preferred();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing separator.
    std::string Path() const { return path_.string(); }
    // A path inside the folder, in Zelk's form (backslash separators; the native file services
    // read them as folder separators).
    std::string operator/(const std::string& relative) const { return Path() + "\\" + relative; }

    std::filesystem::path Native(const std::string& relative) const {
        std::string native = relative;
        for (char& c : native)
            if (c == '\\') c = '/';
        return (path_ / native).make_preferred();
    }
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(Native(relative).parent_path());
        std::ofstream(Native(relative), std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Native(relative)); }

private:
    std::filesystem::path path_;
};

}  // namespace zelk::testing
