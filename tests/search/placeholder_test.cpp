#include <gtest/gtest.h>
TEST(Search, Builds) { SUCCEED(); }
