// Another program's use of a file, for the tests of the sharing rule:
//   file_holder hold-write|hold-read PATH   opens PATH, writes "held" and a
//       line feed, keeps it open until its input ends; exit 0, or the
//       system's error code when the open fails
//   file_holder open-write|open-read PATH   opens PATH and closes it again;
//       exit 0, or the system's error code
// "write" asks for writing and lets others read and write; "read" asks for
// reading and lets others read and write, as a viewer that denies nothing.

#include <cstdio>
#include <cwchar>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: file_holder hold-write|hold-read|open-write|open-read PATH\n", stderr);
        return 2;
    }
    const bool hold = std::wcsncmp(argv[1], L"hold-", 5) == 0;
    const bool write = std::wcscmp(argv[1] + 5, L"write") == 0;
    const HANDLE file = ::CreateFileW(argv[2], write ? GENERIC_WRITE : GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return int(::GetLastError());
    if (hold) {
        std::fputs("held\n", stdout);
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
    }
    ::CloseHandle(file);
    return 0;
}
