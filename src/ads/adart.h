#pragma once
// The program's own advertisement and showcase pictures, drawn here: what a new installation ships in its
// advertisement databases and what the showcase window shows.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace AdArt {
// The picture of an advertisement slot ("jbxx_in", "cg", "xs", "ck", "sfkje", "dhjm_zxj", "dhjm_jbxx") at the
// size of its area; a null image for a slot without a picture.
QImage slotPicture(const QString& slot);
// Where the emblem of a wide strip picture `width` x `height` begins: the host writes its menu path left of it.
int pathRoom(int width, int height);
// Showcase picture 0 to 10 at the window's picture size (709 x 902).
QImage showcase(int index);
QByteArray encode(const QImage& image, const char* format);  // "PNG" or "JPEG"
}  // namespace AdArt
