#include <gtest/gtest.h>
TEST(Picks, Builds) { SUCCEED(); }
