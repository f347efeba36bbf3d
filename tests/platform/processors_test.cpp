// The processors a report's slices may take: those of the process's affinity, less the ones the machine keeps busy, and
// how many parts a split makes of them.
#include <gtest/gtest.h>

#include <sched.h>

#include "platform/processors.h"

// Two readings of /proc/stat, `ticks` the busy and idle ticks that passed on each processor named in the second.
TEST(ProcessorsTest, IdleBetweenTwoReadings)
{
    const QByteArray before =
        "cpu  900 0 300 9000 100 0 0 0 0 0\n"
        "cpu0 100 0 50 1000 20 0 0 0 0 0\n"
        "cpu1 100 0 50 1000 20 0 0 0 0 0\n"
        "cpu2 100 0 50 1000 20 0 0 0 0 0\n"
        "intr 12345\n";
    struct Case {
        const char* what;
        std::vector<int> cpus;
        QByteArray after;
        int idle;
    };
    const std::vector<Case> cases = {
        {"both idle", {0, 1}, "cpu0 100 0 50 1010 20 0 0 0\ncpu1 100 0 50 1010 20 0 0 0\n", 2},
        {"one busy", {0, 1}, "cpu0 108 0 52 1000 20 0 0 0\ncpu1 100 0 50 1010 20 0 0 0\n", 1},
        {"both busy, the host's share too", {0, 1}, "cpu0 105 0 50 1000 20 0 0 5\ncpu1 100 2 55 1000 20 1 2 0\n", 0},
        {"each half busy", {0, 1}, "cpu0 105 0 50 1005 20 0 0 0\ncpu1 100 0 55 1003 22 0 0 0\n", 1},
        {"waiting on the disk is idle", {2}, "cpu2 100 0 50 1002 28 0 0 0\n", 1},
        {"only those of the process count", {1}, "cpu0 110 0 50 1000 20 0 0 0\ncpu1 100 0 50 1010 20 0 0 0\n", 1},
        {"one not in the readings counts busy", {0, 7}, "cpu0 100 0 50 1010 20 0 0 0\n", 1},
        {"no time passed", {0, 1}, before, 2},
        {"nothing readable", {0, 1}, "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Processors::idleBetween(c.cpus, before, c.after), c.idle) << c.what;
}

// A split takes the idle processors but one of those the process may use, which the thread taking the results keeps:
// a two-processor PC never splits, and fewer than two parts are no split at all.
TEST(ProcessorsTest, SideBySide)
{
    struct Case {
        int idle, usable;
        qint64 most;
        int threads;
    };
    const std::vector<Case> cases = {
        {2, 2, 4, 1},  {1, 2, 4, 1},  {0, 2, 4, 1}, {1, 1, 4, 1}, {3, 3, 4, 2}, {2, 3, 4, 2},
        {1, 3, 4, 1},  {4, 4, 4, 3},  {2, 4, 4, 2}, {5, 5, 4, 4}, {8, 8, 4, 4}, {8, 16, 4, 4},
        {3, 16, 4, 3}, {0, 16, 4, 1}, {8, 8, 2, 2}, {8, 8, 1, 1}, {8, 8, 0, 1}, {8, 8, 10000, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Processors::sideBySide(c.idle, c.usable, c.most), c.threads)
            << c.idle << " idle of " << c.usable << ", at most " << c.most;
}

// The processors are those this process may run on, not the machine's.
TEST(ProcessorsTest, UsableFollowsTheAffinity)
{
    cpu_set_t was;
    ASSERT_EQ(sched_getaffinity(0, sizeof(was), &was), 0);
    const std::vector<int> all = Processors::usable();
    ASSERT_FALSE(all.empty());
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(all.back(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(Processors::usable(), std::vector<int>{all.back()});
    const int idle = Processors::idle(20);
    EXPECT_GE(idle, 0);
    EXPECT_LE(idle, 1);
    sched_setaffinity(0, sizeof(was), &was);
}
