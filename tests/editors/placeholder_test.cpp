#include <gtest/gtest.h>
TEST(Editors, Builds) { SUCCEED(); }
