// Folders for Zelk's Windows tests run under Wine: the program folder the build assembled, and
// scratch folders that remove themselves.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace zelk::testing {

// A path of the build machine as Wine sees it: drive Z: maps the root.
inline std::string WinePathOf(const std::string& hostPath) {
    std::string path = "Z:" + hostPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

#ifdef ZELK_DIST_DIR_HOST
// The program folder: Zelk.exe, HookDLL.dll, languages\, themes\.
inline std::string DistFolder() { return WinePathOf(ZELK_DIST_DIR_HOST); }
#endif

// Deletes a folder with everything in it.
inline void RemoveFolderTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(path);
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

// A fresh, empty folder under the temporary folder, removed with everything in it at scope end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag = "zelk") {
        static std::atomic<unsigned> counter{0};
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(counter++) + "-" + std::to_string(GetTickCount());
        RemoveFolderTree(path_);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() { RemoveFolderTree(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

}  // namespace zelk::testing
