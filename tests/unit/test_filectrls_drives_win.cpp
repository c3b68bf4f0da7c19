// The drive box's rows on Windows: one per logical drive of a listed type, in
// letter order, lower case, each asked only what its row shows.

#include "platform/filectrls/drives.h"
#include "platform/filectrls/drives_win.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using platform::DriveType;

TEST(DrivesWindows, RowTextAndTypeFromWhatTheSystemSays) {
    const struct {
        char16_t letter;
        unsigned type;
        const char* label;  // nullptr: must not be asked
        const char* remote; // nullptr: must not be asked; "": cannot be had
        const char* text;   // nullptr: no row
        DriveType shown;
    } cases[] = {
        {u'C', DRIVE_FIXED, "System", nullptr, "c: [system]", DriveType::Fixed},
        {u'D', DRIVE_CDROM, "", nullptr, "d: []", DriveType::CD}, // no medium: empty label
        {u'R', DRIVE_RAMDISK, "RAM", nullptr, "r: [ram]", DriveType::RamDisk},
        {u'A', DRIVE_REMOVABLE, nullptr, nullptr, "a:", DriveType::Removable},
        {u'N', DRIVE_REMOTE, nullptr, "\\\\Server\\Photos", "n: \\\\server\\photos",
         DriveType::Network},
        {u'P', DRIVE_REMOTE, nullptr, "", "p: []", DriveType::Network},
        {u'Q', DRIVE_UNKNOWN, nullptr, nullptr, nullptr, DriveType::Fixed},
        {u'X', DRIVE_NO_ROOT_DIR, nullptr, nullptr, nullptr, DriveType::Fixed},
    };
    for (const auto& c : cases) {
        int asked = 0;
        const auto label = [&] {
            ++asked;
            EXPECT_NE(c.label, nullptr) << "label asked of " << char(c.letter);
            return QString::fromUtf8(c.label ? c.label : "");
        };
        const auto remote = [&]() -> std::optional<QString> {
            ++asked;
            EXPECT_NE(c.remote, nullptr) << "remote name asked of " << char(c.letter);
            if (!c.remote || !*c.remote) return std::nullopt;
            return QString::fromUtf8(c.remote);
        };
        const auto row = platform::driveRowFor({c.letter, c.type}, label, remote);
        if (!c.text) {
            EXPECT_FALSE(row) << char(c.letter);
            continue;
        }
        ASSERT_TRUE(row) << char(c.letter);
        EXPECT_EQ(row->text.toStdString(), c.text);
        EXPECT_EQ(row->type, c.shown) << c.text;
        // The drive alone: choosing it opens the folder that Windows keeps for it.
        EXPECT_EQ(row->mountPath, QString(QChar(c.letter)) + u':');
        EXPECT_LE(asked, 1) << c.text;
    }
}

// Wine's own drives: c: (the prefix's drive_c) and z: (the Unix root), and the
// CD drive without a medium that the test prefix adds.
TEST(DrivesWindows, TheSystemsDrivesInLetterOrder) {
    const std::vector<platform::DriveRow> rows = platform::systemDriveRows();
    ASSERT_GE(rows.size(), 2u);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].mountPath, rows[i].mountPath);
    const auto find = [&](QChar letter) {
        return std::find_if(rows.begin(), rows.end(), [&](const platform::DriveRow& r) {
            return r.mountPath.at(0) == letter;
        });
    };
    for (const QChar letter : {u'C', u'Z'}) {
        const auto row = find(letter);
        ASSERT_NE(row, rows.end()) << char(letter.unicode());
        EXPECT_EQ(row->type, DriveType::Fixed);
        EXPECT_TRUE(row->text.startsWith(QString(letter.toLower()) + QStringLiteral(": [")))
            << row->text.toStdString();
        EXPECT_EQ(row->text, row->text.toLower());
    }
    const QString empty = qEnvironmentVariable("DUOMIRA_EMPTY_DRIVE");
    if (!empty.isEmpty()) {
        const auto row = find(empty.at(0).toUpper());
        ASSERT_NE(row, rows.end()) << "no row for " << empty.toStdString();
        EXPECT_EQ(row->type, DriveType::CD);
        EXPECT_EQ(row->text, empty + QStringLiteral(": []"));
    }
}

TEST(DrivesWindows, AFoldersDriveWithoutRegardToCase) {
    const std::vector<platform::DriveRow> rows = {
        {QStringLiteral("C:"), DriveType::Fixed, QStringLiteral("c: []")},
        {QStringLiteral("Z:"), DriveType::Fixed, QStringLiteral("z: []")},
    };
    const struct {
        const char* folder;
        int row;
    } cases[] = {
        {"C:\\", 0},   {"c:\\photos", 0}, {"C:\\Photos\\Garden", 0}, {"Z:\\tmp", 1}, {"C:", 0},
        {"D:\\x", -1}, {"CC:\\x", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::driveRowOf(rows, QString::fromUtf8(c.folder)), c.row) << c.folder;
}

} // namespace
