#include "platform/filectrls/drives_win.h"

#include "platform/filectrls/drives.h"
#include "platform/system/critical_errors_win.h"

#include <windows.h>
#include <winnetwk.h>

namespace platform {

namespace {

std::optional<DriveType> typeOf(unsigned type) {
    switch (type) {
    case DRIVE_REMOVABLE:
        return DriveType::Removable;
    case DRIVE_FIXED:
        return DriveType::Fixed;
    case DRIVE_REMOTE:
        return DriveType::Network;
    case DRIVE_CDROM:
        return DriveType::CD;
    case DRIVE_RAMDISK:
        return DriveType::RamDisk;
    default: // DRIVE_UNKNOWN, DRIVE_NO_ROOT_DIR
        return std::nullopt;
    }
}

std::wstring rootOf(char16_t letter) {
    return {wchar_t(letter), L':', L'\\'};
}

// A drive without a medium gives an empty label, without a prompt.
QString volumeLabel(char16_t letter) {
    const CriticalErrorsOff quiet;
    wchar_t name[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(rootOf(letter).c_str(), name, MAX_PATH + 1, nullptr, nullptr,
                                 nullptr, nullptr, 0))
        return {};
    return QString::fromWCharArray(name);
}

// The network resource a drive letter is connected to, from the system's own
// list of connections (no request to the server).
std::optional<QString> remoteNameOf(char16_t letter) {
    const wchar_t local[] = {wchar_t(letter), L':', 0};
    std::wstring remote(MAX_PATH, L'\0');
    DWORD length = DWORD(remote.size());
    DWORD result = ::WNetGetConnectionW(local, remote.data(), &length);
    if (result == ERROR_MORE_DATA) {
        remote.assign(length, L'\0');
        result = ::WNetGetConnectionW(local, remote.data(), &length);
    }
    if (result != NO_ERROR) return std::nullopt;
    return QString::fromWCharArray(remote.c_str());
}

} // namespace

std::optional<DriveRow> driveRowFor(const DriveReport& drive, const std::function<QString()>& label,
                                    const std::function<std::optional<QString>()>& remoteName) {
    const std::optional<DriveType> type = typeOf(drive.type);
    if (!type) return std::nullopt;
    // The drive as a path ("D:") opens on the folder the system keeps for it.
    const QString drivePath = QString(QChar(drive.letter)) + u':';
    QString text = drivePath;
    switch (*type) {
    case DriveType::Removable:
        break;
    case DriveType::Network:
        text += u' ' + remoteName().value_or(QStringLiteral("[]"));
        break;
    case DriveType::Fixed:
    case DriveType::CD:
    case DriveType::RamDisk:
        text += QStringLiteral(" [") + label() + u']';
        break;
    }
    return DriveRow{drivePath, *type, text.toLower()}; // the label too, as the row shows it
}

std::vector<DriveRow> systemDriveRows() {
    std::vector<DriveRow> rows;
    const DWORD present = ::GetLogicalDrives();
    for (char16_t i = 0; i < 26; ++i) {
        if (!(present & (DWORD(1) << i))) continue;
        const char16_t letter = u'A' + i;
        const DriveReport drive{letter, ::GetDriveTypeW(rootOf(letter).c_str())};
        if (std::optional<DriveRow> row = driveRowFor(
                drive, [&] { return volumeLabel(letter); }, [&] { return remoteNameOf(letter); }))
            rows.push_back(std::move(*row));
    }
    return rows;
}

} // namespace platform
