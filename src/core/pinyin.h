#pragma once
// Pinyin initials: the short search code `pysz` kept beside names of goods, partners and categories.
#include <QString>

QString GetPysz(const QString& text);  // one character per character of text: its initial, or itself
QChar GetPyszChar(QChar ch);           // the initial from the letter lists, or ch when it is in none
