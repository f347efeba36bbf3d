#include <gtest/gtest.h>
TEST(Purchasing, Builds) { SUCCEED(); }
