#pragma once
// The pictures of the category trees, drawn in code (20 x 20): 1 red shopping cart, 2 blue shopping cart,
// 3 magnifier over a stack, 4 the same in grey, 5 house with a red roof, 6 the same house in grey; the
// drag cursor of the tree editor, and the bars that hide and show a list's category panel.
#include <QPixmap>

namespace CategoryArt {
QPixmap picture(int number);                   // 1..6; an empty picture for any other number
QPixmap dragCursor();                          // 32 x 32
QPixmap panelBar(bool showArrow, int height);  // 7 px wide; the arrow points right (show) or left (hide)
}  // namespace CategoryArt
