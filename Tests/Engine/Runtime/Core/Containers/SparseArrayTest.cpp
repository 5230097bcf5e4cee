/*
 * Checks how TSparseArray hands out indices: an element keeps its index while others are removed,
 * and a freed index is reused, last freed first, before the array grows. Contents copies the live
 * elements in index order, passing over holes, so that they can be compared.
 */
#include "Containers/SparseArray.h"

#include "ContainerTestPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TArray<std::string> Contents(const TSparseArray<std::string>& Array)
{
    TArray<std::string> Result;
    for (const std::string& Element : Array)
    {
        Result.Add(Element);
    }
    return Result;
}
} // namespace

TEST(SparseArray, IndicesStayPutAndHolesAreReusedLastFreedFirst)
{
    TSparseArray<std::string> Array;
    for (const char* Text : {"a", "b", "c", "d"})
    {
        Array.Add(Text);
    }
    Array.RemoveAt(1);
    Array.RemoveAt(2);
    EXPECT_EQ(Array.Num(), 2);
    EXPECT_EQ(Array.GetMaxIndex(), 4);
    EXPECT_FALSE(Array.IsValidIndex(1));
    EXPECT_EQ(Array[3], "d");
    // Index 2 was freed after 1, so it is handed out first; with both refilled, "g" extends the
    // array to index 4.
    EXPECT_EQ(Array.Add("e"), 2);
    EXPECT_EQ(Array.Add("f"), 1);
    EXPECT_EQ(Array.Add("g"), 4);
    EXPECT_EQ(Contents(Array), (TArray<std::string>{"a", "f", "e", "d", "g"}));
}

TEST(SparseArray, ShrinkDropsTrailingHolesAndKeepsTheOthersInOrder)
{
    TSparseArray<std::string> Array;
    for (const char* Text : {"a", "b", "c", "d", "e"})
    {
        Array.Add(Text);
    }
    Array.RemoveAt(1);
    Array.RemoveAt(4);
    Array.RemoveAt(2);
    Array.Shrink();
    // Of the holes 1, 4 and 2 just the trailing one, 4, is dropped; 2 and 1 keep their reuse
    // order, and "z" then opens index 4 anew.
    EXPECT_EQ(Array.GetMaxIndex(), 4);
    EXPECT_EQ(Array.Add("x"), 2);
    EXPECT_EQ(Array.Add("y"), 1);
    EXPECT_EQ(Array.Add("z"), 4);
}

TEST(SparseArray, IteratorRemoveCurrentFreesTheSlot)
{
    TSparseArray<std::string> Array;
    for (const char* Text : {"a", "b", "c"})
    {
        Array.Add(Text);
    }
    for (TSparseArray<std::string>::TIterator It = Array.CreateIterator(); It; ++It)
    {
        if (*It != "c")
        {
            It.RemoveCurrent();
        }
    }
    EXPECT_EQ(Contents(Array), (TArray<std::string>{"c"}));
    // The walk freed 0 and then 1, so 1 comes back first.
    EXPECT_EQ(Array.Add("d"), 1);
}
