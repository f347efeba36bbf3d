#include <gtest/gtest.h>
TEST(Basedata, Builds) { SUCCEED(); }
