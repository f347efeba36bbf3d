#pragma once
// The advertisement slots of this month's advertisement database: reading a slot's row, its picture and its
// link, and opening a link. Nothing here asks the user anything or reports a failure.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>

#include "core/db.h"

namespace AdSlots {

// An advertisement file opened for reading only: its handle refuses every write and is closed when released.
ConnectionPtr openReadOnly(const QString& connStr);

struct Row {
    bool found = false;  // the slot has a row (the first the query returns)
    QVariant lj;         // Null when the row holds no link
    QByteArray pic;
};
// The slot's first row in the advertisement database of the current month; not found when the file is missing,
// does not open with the advertisement key or has no table jsb.
Row read(const QString& ggbh);

// The login context's link of a slot ("jbxx_in", "cg", "xs", "ck", "sfkje", "dhjm_zxj", "dhjm_jbxx"); null for
// another slot.
QString* link(const QString& ggbh);
// A Null lj leaves the slot's link as it was; any value, an empty one included, replaces it.
void takeLink(const QString& ggbh, const QVariant& lj);

// A link of fewer than 5 characters without its surrounding blanks gives the area the arrow pointer.
bool showsHand(const QString& link);
// A click opens a link of more than 5 characters, and only a web (http or https) link.
bool opensOnClick(const QString& link);
bool isWebLink(const QString& link);
// Hands a web link to the shell; anything else is ignored. True when it was handed on.
bool openLink(const QString& link);

// Plain PNG or JPEG bytes, within the size limits, scaled to `size` exactly (stretched); null otherwise.
QImage decode(const QByteArray& bytes, const QSize& size);
inline constexpr qsizetype kMaxPictureBytes = 4 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 4096;

}  // namespace AdSlots
