#pragma once
// Money amounts written in the capital numerals of Chinese financial documents.
#include <QString>

// 壹佰万元零壹分 for 1000000.01, "负" in front of a negative amount, "零" for an amount that is zero to the fen.
// Digits after the fen are cut, not rounded.
QString JeDx(double amount);
