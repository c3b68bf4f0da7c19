#include "platform/system/layout_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

void installLayoutFontSubstitutes() {
    // Outline faces only. Qt asks GDI for a bitmap face by its cell height
    // where GDI reads the character height, so "MS Sans Serif" at 11 px came
    // out one size up (13 px letters in a 16 px cell) and overflowed its
    // boxes. Every form's font derives from this one.
    QFont outline = QApplication::font();
    outline.setStyleStrategy(QFont::ForceOutline);
    QApplication::setFont(outline);

    // A substitute stands in only where no outline face has the name. The
    // nearest kin of "MS Sans Serif" and "System" is the dialog face: its
    // outline twin first, then the newer ones, then whatever the system
    // gives as its general face. Arial's metric twin keeps lines breaking
    // where they break in Arial.
    QStringList dialogFaces = {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                               QStringLiteral("Segoe UI")};
    const QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (!dialogFaces.contains(general)) dialogFaces.append(general);
    QFont::insertSubstitutions(QStringLiteral("System"), dialogFaces);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), dialogFaces);
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

} // namespace platform
