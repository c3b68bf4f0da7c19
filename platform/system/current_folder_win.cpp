#include "platform/system/current_folder.h"

#include "platform/base/errors.h"
#include "platform/system/critical_errors_win.h"

#include <string>
#include <windows.h>

namespace platform {

namespace {

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

// Windows keeps a current folder per drive in the hidden variables "=C:",
// "=D:", ...; a path that is a drive alone ("D:") resolves through them. The
// C runtime's chdir writes them; SetCurrentDirectoryW does not, so this does.
void rememberForDrive(const QString& folder) {
    if (folder.size() < 2 || folder[1] != u':') return;
    const std::wstring name = {L'=', wchar_t(folder[0].toUpper().unicode()), L':'};
    ::SetEnvironmentVariableW(name.c_str(), wide(folder).c_str());
}

bool entered(const QString& folder) {
    const CriticalErrorsOff quiet;
    return !folder.isEmpty() && ::SetCurrentDirectoryW(wide(folder).c_str());
}

} // namespace

QString currentFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryW(DWORD(buffer.size()), buffer.data());
        if (length == 0) throw InOutError(int(::GetLastError()));
        if (length < buffer.size()) return QString::fromWCharArray(buffer.data(), length);
        buffer.resize(length); // too small: length counts the terminator
    }
}

QString startFolder() {
    try {
        return currentFolder();
    } catch (const InOutError&) {
        // A working folder on a drive that has gone.
    }
    for (const char* variable : {"USERPROFILE", "SystemDrive"}) {
        QString folder = qEnvironmentVariable(variable);
        if (folder.size() == 2 && folder[1] == u':') folder += u'\\'; // "C:" alone is relative
        if (entered(folder)) {
            try {
                return currentFolder();
            } catch (const InOutError&) {
            }
        }
    }
    return QStringLiteral("C:\\");
}

void changeCurrentFolder(const QString& folder) {
    const CriticalErrorsOff quiet;
    // The folder being left is the one its drive keeps, however it was entered.
    try {
        rememberForDrive(currentFolder());
    } catch (const InOutError&) {
    }
    if (!::SetCurrentDirectoryW(wide(folder).c_str())) throw InOutError(int(::GetLastError()));
    try {
        rememberForDrive(currentFolder());
    } catch (const InOutError&) {
        // Entered, but not reported back: nothing to remember.
    }
}

} // namespace platform
