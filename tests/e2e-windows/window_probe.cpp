// What a Windows user's system knows of the program's windows, for the
// end-to-end tests under Wine, which see only the X side:
//   window_probe list            one line per visible top-level window:
//                                hwnd owner style exstyle zoomed iconic
//                                outer-width outer-height client-width
//                                client-height "title"
//   window_probe start SHOW EXE  starts EXE with STARTF_USESHOWWINDOW and
//                                wShowWindow = SHOW (3: maximised, 7:
//                                minimised without activation), as a shortcut
//                                or `start /max` does, and waits for it; its
//                                exit code is this one's.
//   window_probe close HWND      "Close window" from the taskbar entry of the
//                                window HWND (as list prints it): the system
//                                command SC_CLOSE, posted.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

BOOL CALLBACK printWindow(HWND w, LPARAM) {
    if (!IsWindowVisible(w)) return TRUE;
    wchar_t title[256] = L"";
    GetWindowTextW(w, title, 256);
    RECT outer{}, client{};
    GetWindowRect(w, &outer);
    GetClientRect(w, &client);
    std::printf("%p %p 0x%08lx 0x%08lx %d %d %ld %ld %ld %ld \"%ls\"\n", static_cast<void*>(w),
                static_cast<void*>(GetWindow(w, GW_OWNER)),
                static_cast<unsigned long>(GetWindowLongW(w, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongW(w, GWL_EXSTYLE)), IsZoomed(w) ? 1 : 0,
                IsIconic(w) ? 1 : 0, outer.right - outer.left, outer.bottom - outer.top,
                client.right, client.bottom, title);
    return TRUE;
}

int start(int show, const wchar_t* program) {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESHOWWINDOW;
    info.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &info, &process)) {
        std::fprintf(stderr, "window_probe: cannot start %ls (error %lu)\n", program,
                     static_cast<unsigned long>(GetLastError()));
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 125;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"list") == 0) {
        EnumWindows(printWindow, 0);
        return 0;
    }
    if (argc == 4 && std::wcscmp(argv[1], L"start") == 0) return start(_wtoi(argv[2]), argv[3]);
    if (argc == 3 && std::wcscmp(argv[1], L"close") == 0) {
        const auto w = reinterpret_cast<HWND>(
            static_cast<std::uintptr_t>(std::wcstoull(argv[2], nullptr, 16)));
        return PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: window_probe list | start SHOW PROGRAM | close HWND\n");
    return 2;
}
