#pragma once
// The floor for reading a folder into the chooser's lists: readdir, the
// entry's own type (a stat only for links and unknown types), fnmatch of the
// two patterns ignoring case, and std::sort by a case-insensitive compare.
// Nothing of Qt; names stay bytes.

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace benchsupport {

struct BareEntries {
    std::vector<std::string> files, folders;
};

inline BareEntries bareFolderRead(const char* path) {
    BareEntries found;
    DIR* dir = ::opendir(path);
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        unsigned char type = e->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0) continue;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_DIR)
            found.folders.emplace_back(e->d_name);
        else if (type == DT_REG && (::fnmatch("*.bmp", e->d_name, FNM_CASEFOLD) == 0 ||
                                    ::fnmatch("*.jpg", e->d_name, FNM_CASEFOLD) == 0))
            found.files.emplace_back(e->d_name);
    }
    ::closedir(dir);
    const auto less = [](const std::string& a, const std::string& b) {
        const int c = ::strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(found.files.begin(), found.files.end(), less);
    std::sort(found.folders.begin(), found.folders.end(), less);
    return found;
}

} // namespace benchsupport
