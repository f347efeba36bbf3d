#include "shell/olecolor.h"

#include <QApplication>
#include <QPalette>

namespace OleColor {
QColor toColor(quint32 ole)
{
    if (ole & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (ole & 0xFF) {
            case 2:
                return pal.color(QPalette::Active, QPalette::Highlight);
            case 5:
                return pal.color(QPalette::Base);
            case 15:
                return pal.color(QPalette::Button);
            case 18:
                return pal.color(QPalette::ButtonText);
            default:
                return pal.color(QPalette::WindowText);
        }
    }
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}
}  // namespace OleColor
