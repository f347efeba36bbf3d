#pragma once
// Colour values as the forms store them: 0x00BBGGRR for a colour, 0x80000000 + index for a system colour.
#include <QColor>

namespace OleColor {
inline constexpr quint32 kActiveTitle = 0x80000002;  // the active window's title bar
inline constexpr quint32 kButtonText = 0x80000012;
QColor toColor(quint32 ole);
}  // namespace OleColor
