#pragma once
// The shell's pictures, drawn in code: the navigation page's backgrounds, highlight bar and button pictures,
// the login and about pictures and the program icon.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

namespace Art {
QPixmap pageBackground();  // 1020 x 665
// 828 x 584; `reports`: a column of report links at the right, `links`: a block of links at the bottom
QPixmap panelBackground(const QString& title, const QColor& accent, bool reports, bool links);
QPixmap highlightBar();                                                         // 147 x 30
QPixmap buttonPicture(const QString& glyph, const QColor& accent, bool hover);  // 83 x 70
QPixmap loginPicture(const QSize& size);
QPixmap aboutPicture(const QSize& size);
QIcon appIcon();
// The forms' "宋体" captions, with the CJK fonts of this system in its place where it is missing.
QFont songFont(double points);
}  // namespace Art
