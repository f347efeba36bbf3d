#pragma once
// The shell's pictures, drawn in code: the navigation page's backgrounds, highlight bar and button pictures,
// the login and about pictures and the program icon.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

namespace Art {
QPixmap pageBackground();                                                         // 1020 x 665
QPixmap panelBackground(const QString& title, const QColor& accent, bool links);  // 828 x 584
QPixmap highlightBar();                                                           // 147 x 30
QPixmap buttonPicture(const QString& glyph, const QColor& accent, bool hover);    // 83 x 70
QPixmap loginPicture(const QSize& size);
QPixmap aboutPicture(const QSize& size);
QIcon appIcon();
// The forms' "宋体" captions, with the CJK fonts of this system in its place where it is missing.
QFont songFont(double points);
}  // namespace Art
