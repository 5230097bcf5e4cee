#include "UObject/NameTypes.h"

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
        Threads.emplace_back([&Indices, T] { Indices[T] = FName("SharedAcrossThreads").GetComparisonIndex(); });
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
