// The growable array: its growth policy, resizing and ownership.
#include "document/dyn_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

TEST(DynArrayTest, StartsEmptyWithoutABuffer) {
    const IntArray a;
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.capacity, 0);
    EXPECT_EQ(a.count, 0);
}

TEST(DynArrayTest, AppendGrowsToFourThenDoubles) {
    struct Step {
        int appends;
        int32_t capacity;
    } steps[] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
    IntArray a;
    int appended = 0;
    for (const Step& step : steps) {
        while (appended < step.appends) a.Append(appended++);
        EXPECT_EQ(a.capacity, step.capacity) << step.appends << " appends";
        EXPECT_EQ(a.count, step.appends);
    }
    for (int32_t i = 0; i < a.count; ++i) EXPECT_EQ(a[i], i) << "order kept across growth";
}

TEST(DynArrayTest, AppendingItsOwnElementAcrossGrowthCopiesIt) {
    IntArray a;
    for (int i = 0; i < 4; ++i) a.Append(100 + i);
    a.Append(a[1]);  // full: the buffer moves while the element is read
    ASSERT_EQ(a.count, 5);
    EXPECT_EQ(a[4], 101);
}

TEST(DynArrayTest, PushAndPopWorkAsAStack) {
    DynArray<HostArt> stack;
    const HostArt a = reinterpret_cast<HostArt>(uintptr_t{1});
    const HostArt b = reinterpret_cast<HostArt>(uintptr_t{2});
    stack.Push(a);
    stack.Push(b);
    EXPECT_EQ(stack.capacity, 4);
    EXPECT_EQ(stack.Pop(), b);
    EXPECT_EQ(stack.Pop(), a);
    EXPECT_EQ(stack.count, 0);
}

TEST(DynArrayTest, GrowTakesExactlyTheCapacityAndKeepsTheElements) {
    BezierArray a;
    a.Append({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    a.Append({{9, 9}, {9, 9}, {9, 9}, {9, 9}});
    a.Grow(7);
    EXPECT_EQ(a.capacity, 7);
    ASSERT_EQ(a.count, 2);
    EXPECT_EQ(a[0].p3.y, 8);
    EXPECT_EQ(a[1].p0.x, 9);
    a.Grow(2);
    EXPECT_EQ(a.capacity, 2) << "down to count is allowed";
    EXPECT_EQ(a[1].p2.y, 9);
}

TEST(DynArrayTest, GrowBelowTheCountThrowsAndKeepsEverything) {
#ifdef NDEBUG
    DoubleArray a;
    for (int i = 0; i < 5; ++i) a.Append(i * 0.5);
    const double* items = a.items;
    EXPECT_THROW(a.Grow(3), std::length_error);
    EXPECT_EQ(a.items, items);
    EXPECT_EQ(a.capacity, 8);
    EXPECT_EQ(a.count, 5);
    EXPECT_EQ(a[4], 2.0);
#else
    GTEST_SKIP() << "asserts catch this in debug builds";
#endif
}

TEST(DynArrayTest, ResizeGrowsToExactlyNOnlyWhenNeeded) {
    Vec2Array a;
    a.Resize(3);
    EXPECT_EQ(a.capacity, 3);
    EXPECT_EQ(a.count, 3);
    a.Resize(1);
    EXPECT_EQ(a.capacity, 3);
    EXPECT_EQ(a.count, 1);
    a.Append({5, 6});
    a.Append({7, 8});
    EXPECT_EQ(a.capacity, 3);
    a.Append({9, 10});
    EXPECT_EQ(a.capacity, 6);
    EXPECT_EQ(a[3].y, 10);
    a.Resize(0);
    EXPECT_EQ(a.count, 0);
}

TEST(DynArrayTest, DoublingBeyondInt32IsAFailedAllocationThatChangesNothing) {
    DynArray<char> a;
    const int32_t full = std::numeric_limits<int32_t>::max() / 2 + 1;
    a.capacity = full;  // a pretend buffer; nothing is stored or read
    a.count = full;
    EXPECT_THROW(a.Append('x'), std::bad_alloc);
    EXPECT_EQ(a.capacity, full);
    EXPECT_EQ(a.count, full);
    EXPECT_EQ(a.items, nullptr);
    a.capacity = 0;
    a.count = 0;
}

TEST(DynArrayTest, MovingHandsOverTheBuffer) {
    IntArray a;
    a.Append(42);
    int32_t* items = a.items;
    IntArray b = std::move(a);
    EXPECT_EQ(b.items, items);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.count, 0);
    IntArray c;
    c.Append(1);
    c = std::move(b);
    EXPECT_EQ(c[0], 42);
    EXPECT_EQ(b.capacity, 0);
}

}  // namespace
