/*
 * Draws small document, folder and drive pictures on first request and returns the stored image
 * afterwards. fileGlyph() and driveGlyph() take the same path: look in their own static map, draw
 * on a transparent image from blank(), store it and return a reference to the stored copy. Since
 * std::map never moves its elements, those references stay valid while other kinds are added. The
 * maps have no lock, so calls must not overlap between threads.
 */
#include "platform/filectrls/glyphs.h"

#include <QImage>
#include <QPainter>
#include <map>

namespace platform {

namespace {

const QColor outline(0, 0, 0);
const QColor folderYellow(255, 221, 102);
const QColor folderShade(204, 163, 41);

QImage blank() {
    QImage image(fileGlyphSize, fileGlyphSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the drawings do not cover the whole square, so it
    // must be cleared first.
    image.fill(Qt::transparent);
    return image;
}

void drawDocument(QPainter& p) {
    const QPolygon page({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}});
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    // The page outline cuts its corner from (10, 1) to (13, 4); these two strokes complete the
    // folded triangle.
    p.drawPolyline(QPolygon({{10, 1}, {10, 4}, {13, 4}}));
    p.setPen(QColor(128, 128, 128));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(5, y, 11, y);
}

void drawClosedFolder(QPainter& p) {
    p.setPen(outline);
    p.setBrush(folderShade);
    p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}));
    p.setBrush(folderYellow);
    // A one-pixel pen makes drawRect reach x + width and y + height, here 14 and 13, so the front
    // lines up with the polygon's right and bottom edges. The shaded tab stays visible above it.
    p.drawRect(1, 6, 13, 7);
}

void drawOpenFolder(QPainter& p, const QColor& front) {
    p.setPen(outline);
    p.setBrush(folderShade);
    p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}}));
    p.setBrush(front);
    // The front leans right to x = 15, past the back's edge at 13, which makes the folder look
    // open.
    p.drawPolygon(QPolygon({{1, 13}, {4, 7}, {15, 7}, {12, 13}}));
}

void drawDrive(QPainter& p, DriveType type) {
    // Each body is drawn with this outline pen; cases that need a coloured detail change the pen
    // only afterwards.
    p.setPen(outline);
    switch (type) {
    case DriveType::Removable:
        p.setBrush(QColor(64, 64, 160));
        p.drawRect(2, 2, 11, 11);
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(5, 2, 5, 4);
        p.setBrush(Qt::white);
        p.drawRect(4, 8, 7, 5);
        break;
    case DriveType::Fixed:
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(1, 5, 13, 6);
        p.setPen(QColor(0, 160, 0));
        p.drawLine(3, 9, 4, 9);
        break;
    case DriveType::Network:
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(1, 2, 13, 6);
        // The body's bottom edge is at y = 2 + 6 = 8, where this stem starts on its way down to
        // the horizontal line.
        p.drawLine(7, 8, 7, 12);
        p.drawLine(2, 13, 12, 13);
        p.setPen(QColor(0, 160, 0));
        p.drawLine(3, 6, 4, 6);
        break;
    case DriveType::CD:
        p.setBrush(QColor(224, 224, 240));
        p.drawEllipse(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawEllipse(6, 6, 3, 3);
        break;
    case DriveType::RamDisk:
        p.setBrush(QColor(0, 128, 64));
        p.drawRect(1, 4, 13, 7);
        p.setPen(QColor(224, 192, 0));
        // x runs over 3, 6, 9 and 12, giving four pins on each side, just outside the body's edges
        // at y = 4 and 11.
        for (int x = 3; x <= 12; x += 3) {
            p.drawLine(x, 2, x, 3);
            p.drawLine(x, 12, x, 13);
        }
        break;
    }
}

} // namespace

const QImage& fileGlyph(FileGlyph kind) {
    static std::map<FileGlyph, QImage> cache;
    auto it = cache.find(kind);
    if (it != cache.end()) return it->second;
    QImage image = blank();
    {
        // The inner block ends the painter before the image is copied into the cache, so the copy
        // is taken from a finished picture that nothing is still painting on.
        QPainter p(&image);
        switch (kind) {
        case FileGlyph::Document:
            drawDocument(p);
            break;
        case FileGlyph::FolderOpen:
            drawOpenFolder(p, folderYellow);
            break;
        case FileGlyph::FolderCurrent:
            drawOpenFolder(p, QColor(255, 250, 220));
            // The paler front is all that sets the current folder apart from the open ones above
            // it.
            break;
        case FileGlyph::FolderClosed:
            drawClosedFolder(p);
            break;
        }
    }
    return cache.emplace(kind, image).first->second;
}

const QImage& driveGlyph(DriveType type) {
    static std::map<DriveType, QImage> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    QImage image = blank();
    {
        QPainter p(&image);
        drawDrive(p, type);
    }
    return cache.emplace(type, image).first->second;
}

} // namespace platform
