#include "UObject/NameTypes.h"

#include "../AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Name, ComparesIgnoringCaseAndDisplaysFirstSpelling)
{
    const FName First("PlayerCharacterName");
    const FName Second("playercharactername");
    EXPECT_EQ(First, Second);
    EXPECT_STREQ(*Second.ToString(), "PlayerCharacterName");
    EXPECT_EQ(GetTypeHash(First), GetTypeHash(Second));
    EXPECT_NE(First, FName("Other"));
    EXPECT_TRUE(First == "PLAYERCHARACTERNAME");
}

TEST(Name, NoneIsTheEmptyName)
{
    EXPECT_TRUE(NAME_None.IsNone());
    EXPECT_TRUE(FName("").IsNone());
    EXPECT_TRUE(FName("none").IsNone());
    EXPECT_STREQ(*NAME_None.ToString(), "None");
    EXPECT_EQ(FName(), NAME_None);
}

TEST(Name, FindDoesNotCreate)
{
    EXPECT_TRUE(FName("NeverCreatedBeforeThisTest", FNAME_Find).IsNone());
    const FName Created("CreatedNow");
    EXPECT_EQ(FName("creatednow", FNAME_Find), Created);
}

TEST(Name, LexicalOrderIgnoresCase)
{
    EXPECT_TRUE(FName("apple") < FName("Banana"));
    EXPECT_FALSE(FName("Banana") < FName("apple"));
    EXPECT_EQ(FName("x").Compare(FName("X")), 0);
}

TEST(Name, ConcurrentCreationInternsOnce)
{
    std::vector<std::thread> Threads;
    std::vector<uint32> Indices(8);
    for (int32 T = 0; T < 8; ++T)
    {
        Threads.emplace_back([&Indices, T]
                             { Indices[T] = FName("SharedAcrossThreads").GetComparisonIndex(); });
    }
    for (std::thread& Thread : Threads)
    {
        Thread.join();
    }
    for (uint32 Index : Indices)
    {
        EXPECT_EQ(Index, Indices[0]);
    }
}

// Names are compared and looked up every frame (tags, sockets, row names): none of that may
// allocate, even for texts too long for the string's inline storage.
TEST(Name, ComparisonAndLookupDoNotAllocate)
{
    const FName Long("AnimationNotifyStateWithAVeryLongName");
    const FName Other("AnimationNotifyStateWithAVeryLongNameToo");
    const char* SameText = "ANIMATIONNOTIFYSTATEWITHAVERYLONGNAME";

    FScopedAllocationCount Allocations;
    const bool bEqualsText = Long == SameText;
    const bool bEqualsOtherText = Long == "AnimationNotifyStateWithAVeryLongNameToo";
    const int32 Order = Long.Compare(Other);
    const bool bLess = Other < Long;
    const FName Found(SameText, FNAME_Find);
    const uint64 NumAllocations = Allocations.Num();

    EXPECT_TRUE(bEqualsText);
    EXPECT_FALSE(bEqualsOtherText);
    EXPECT_LT(Order, 0);
    EXPECT_FALSE(bLess);
    EXPECT_EQ(Found, Long);
    EXPECT_EQ(NumAllocations, 0u);
}
