#include <gtest/gtest.h>
TEST(Posting, Builds) { SUCCEED(); }
