/*
 * Pins down how FName behaves: it compares texts without regard to case, shows the spelling it was
 * first made with, keeps a trailing number apart from the text entry, and can be looked up without
 * being created. The tests go through the public constructors, comparisons and counters and make
 * no claim about how the table is laid out. That table is shared by the whole process, so a text
 * expected to be unknown must be created by no other test. Two tests use threads to check that
 * simultaneous creation gives one entry and that readers find names while the table grows.
 */
#include "UObject/NameTypes.h"

#include "../AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

TEST(Name, ComparesIgnoringCaseAndDisplaysFirstSpelling)
{
    const FName First("PlayerCharacterName");
    const FName Second("playercharactername");
    EXPECT_EQ(First, Second);
    // Second finds the entry First made, so the spelling shown is First's. This holds as long as
    // nothing earlier in the process made the name in another case.
    EXPECT_STREQ(*Second.ToString(), "PlayerCharacterName");
    // Equal names have to hash alike, or a hashed container would miss a key written in another
    // case.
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
    // Looking up an unknown text gives the empty name instead of an error, so a caller tells "not
    // found" by IsNone().
    EXPECT_TRUE(FName("NeverCreatedBeforeThisTest", FNAME_Find).IsNone());
    const FName Created("CreatedNow");
    EXPECT_EQ(FName("creatednow", FNAME_Find), Created);
}

TEST(Name, LexicalOrderIgnoresCase)
{
    // By plain byte values 'B' (66) comes before 'a' (97), so a comparison that minded case would
    // fail both of these checks.
    EXPECT_TRUE(FName("apple") < FName("Banana"));
    EXPECT_FALSE(FName("Banana") < FName("apple"));
    EXPECT_EQ(FName("x").Compare(FName("X")), 0);
}

TEST(Name, ConcurrentCreationInternsOnce)
{
    std::vector<std::thread> Threads;
    // One slot per thread, sized up front: no two threads write the same element and the vector
    // does not grow, so no lock is needed. The slots are read after the joins.
    std::vector<uint32> Indices(8);
    for (int32 T = 0; T < 8; ++T)
    {
        // T is captured by value because the loop goes on changing it while the threads run.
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

    // Counting starts after both names exist, since making a name may allocate. The results are
    // kept in locals and checked after Num() is read, so that allocations by the test macros do
    // not count.
    FScopedAllocationCount Allocations;
    const bool bEqualsText = Long == SameText;
    const bool bEqualsOtherText = Long == "AnimationNotifyStateWithAVeryLongNameToo";
    const int32 Order = Long.Compare(Other);
    const bool bLess = Other < Long;
    const FName Found(SameText, FNAME_Find);
    const uint64 NumAllocations = Allocations.Num();

    EXPECT_TRUE(bEqualsText);
    EXPECT_FALSE(bEqualsOtherText);
    // Long is the beginning of Other, and the shorter text sorts first; hence a negative order
    // here and false for Other < Long.
    EXPECT_LT(Order, 0);
    EXPECT_FALSE(bLess);
    EXPECT_EQ(Found, Long);
    EXPECT_EQ(NumAllocations, 0u);
}

TEST(Name, TrailingNumberIsStoredBesideOneSharedEntry)
{
    const FName First("NumberedNameBase_7");
    // Taken once the base text has its entry, so the next name, which differs in number and case
    // alone, must leave the count as it is.
    const int32 NumNames = FName::GetNumNames();
    const FName Other("numberednamebase_12345");
    EXPECT_EQ(FName::GetNumNames(), NumNames) << "a new number adds no entry";
    EXPECT_EQ(First.GetComparisonIndex(), Other.GetComparisonIndex());
    EXPECT_NE(First, Other);
    EXPECT_NE(GetTypeHash(First), GetTypeHash(Other));
    // The number is stored plus one, leaving 0 to mean "no number": the text "_12345" is stored as
    // 12346.
    EXPECT_EQ(Other, FName(FName("NumberedNameBase"), 12346));
    EXPECT_STREQ(*Other.ToString(), "NumberedNameBase_12345");
    EXPECT_EQ(Other.View(), std::string_view("NumberedNameBase_12345"));
    EXPECT_STREQ(*Other.GetPlainNameString(), "NumberedNameBase");
    EXPECT_TRUE(Other == "NUMBEREDNAMEBASE_12345");
    // One digit short: the number must match as a whole, not as the beginning of the longer one.
    EXPECT_FALSE(Other == "NumberedNameBase_1234");
    EXPECT_EQ(FName("NumberedNameBase_7", FNAME_Find), First);
    EXPECT_TRUE(FName("NeverCreatedNumberedBase_7", FNAME_Find).IsNone());
}

// Names made one after another, as a loader makes them: each text gets its own entry and number,
// the same a thread that made no name before finds.
TEST(Name, NamesMadeOneAfterAnotherAreEachTheirOwn)
{
    // Elements 0 and 2 share a base in different case, 3 and 4 are one letter shorter and longer
    // than 5, and 6 and 7 are both the empty name. The checks at the end rely on these positions.
    const char* const Texts[] = {"RunOfNames_1", "RunOfNames_2", "runofnames_3", "RunOfName",
                                 "RunOfNamesX",  "RunOfNames",   "None",         "",
                                 "RunOfNames_0", "RUNOFNAMES_4"};
    std::vector<FName> Made;
    for (const char* Text : Texts)
    {
        Made.emplace_back(Text);
    }
    EXPECT_TRUE(FName("RunOfNamesNeverMade", FNAME_Find).IsNone());
    std::vector<FName> Fresh;
    // Joined at once, so Fresh is complete before this thread reads it.
    std::thread(
        [&Texts, &Fresh]()
        {
            for (const char* Text : Texts)
            {
                Fresh.emplace_back(Text, FNAME_Find);
            }
        })
        .join();
    ASSERT_EQ(Fresh.size(), Made.size());
    for (SIZE_T Index = 0; Index < Made.size(); ++Index)
    {
        EXPECT_EQ(Made[Index], Fresh[Index]) << Texts[Index];
        EXPECT_EQ(Made[Index].ToString(), Fresh[Index].ToString()) << Texts[Index];
    }
    EXPECT_EQ(Made[0].GetComparisonIndex(), Made[2].GetComparisonIndex());
    EXPECT_NE(Made[0], Made[1]);
    EXPECT_NE(Made[3].GetComparisonIndex(), Made[5].GetComparisonIndex());
    EXPECT_NE(Made[4].GetComparisonIndex(), Made[5].GetComparisonIndex());
    EXPECT_TRUE(Made[6].IsNone() && Made[7].IsNone());
}

// The name found last is remembered by its bytes: a text of the same length that differs in any
// one byte is another name, whatever the length and the place of the difference.
TEST(Name, TextDifferingInOneByteFromTheLastFoundIsAnotherName)
{
    for (SIZE_T Length = 1; Length <= 40; ++Length)
    {
        std::string Text(Length, 'a');
        for (SIZE_T At = 0; At < Length; ++At)
        {
            // Spreads different letters over the text: for length 3 it gives "dkr" (offsets 3, 10
            // and 17).
            Text[At] = static_cast<char>('a' + (At * 7 + Length) % 26);
        }
        const FName Known(std::string_view(Text.data(), Text.size()));
        for (SIZE_T At = 0; At < Length; ++At)
        {
            std::string Other = Text;
            // 'z' steps back to 'y', as one further would leave the letters. The changed byte is
            // thus another lower-case letter, not the same one in another case.
            Other[At] = Other[At] == 'z' ? 'y' : static_cast<char>(Other[At] + 1);
            // Finding Known again makes it the last name found before each altered text is tried.
            EXPECT_EQ(FName(std::string_view(Text.data(), Text.size()), FNAME_Find), Known) << Text;
            EXPECT_NE(FName(std::string_view(Other.data(), Other.size()), FNAME_Find), Known)
                << Other << " after " << Text;
        }
    }
}

TEST(Name, OnlyPlainTrailingNumbersAreSplit)
{
    struct FCase
    {
        const char* Text;
        int32 ExpectedNumber; // stored number: the displayed one plus one, 0 for none
    };
    // A number is split off only if the same text can be rebuilt from it. "_01" would come back as
    // "_1", 2147483647 plus one does not fit in int32, and "_42" has no base in front. In
    // "SplitCase_4_2" the last group alone is split, giving the base "SplitCase_4" and the stored
    // number 3.
    const FCase Cases[] = {
        {"SplitCase_0", 1},
        {"SplitCase_42", 43},
        {"SplitCase_2147483646", 2147483647},
        {"SplitCase_01", 0},
        {"SplitCase_2147483647", 0},
        {"SplitCase_99999999999", 0},
        {"SplitCase42", 0},
        {"_42", 0},
        {"SplitCase_", 0},
        {"None_3", 0},
        {"SplitCase_4_2", 3},
    };
    for (const FCase& Case : Cases)
    {
        const FName Name(Case.Text);
        EXPECT_EQ(Name.GetNumber(), Case.ExpectedNumber) << Case.Text;
        EXPECT_STREQ(*Name.ToString(), Case.Text) << "the text comes back as written";
        EXPECT_FALSE(Name.IsNone()) << Case.Text;
    }
    EXPECT_NE(FName("SplitCase_01"), FName("SplitCase_1"));
}

TEST(Name, NumberedNamesKeepTheOrderOfTheirText)
{
    // By text, as before numbers were stored apart: "_10" sorts before "_9".
    EXPECT_LT(FName("OrderCase_10").Compare(FName("OrderCase_9")), 0);
    // The left name has a split number and the right one is plain text, so the order must come out
    // right across both forms.
    EXPECT_TRUE(FName("OrderCase_1") < FName("OrderCase_1x"));
    EXPECT_EQ(FName("ordercase_3").Compare(FName("OrderCase_3")), 0);
}

TEST(Name, ConcurrentReadersSeeEveryNameAddedMeanwhile)
{
    // Enough names to make the lookup table grow while readers probe it.
    constexpr int32 NumNames = 20000;
    std::vector<FString> Texts;
    for (int32 Index = 0; Index < NumNames; ++Index)
    {
        // The digits stand inside the text, so each string needs an entry of its own. Ending in
        // "_%d" instead, they would share one base entry and the table would not grow.
        Texts.push_back(FString::Printf("ConcurrentGrowth%dX", Index));
    }
    std::atomic<int32> Added{0};
    std::atomic<int32> Misses{0};
    std::thread Writer(
        [&]
        {
            for (int32 Index = 0; Index < NumNames; ++Index)
            {
                FName Name(Texts[Index]);
                // Stored after the name is made: a reader that loads this count with acquire must
                // be able to find the names up to it.
                Added.store(Index + 1, std::memory_order_release);
            }
        });
    std::vector<std::thread> Readers;
    for (int32 Reader = 0; Reader < 3; ++Reader)
    {
        Readers.emplace_back(
            [&]
            {
                while (Added.load(std::memory_order_acquire) < NumNames)
                {
                    const int32 Known = Added.load(std::memory_order_acquire);
                    // Looks for the newest name announced; the check for zero keeps the index from
                    // going below the array.
                    if (Known > 0 && FName(Texts[Known - 1], FNAME_Find).IsNone())
                    {
                        Misses.fetch_add(1);
                    }
                }
            });
    }
    Writer.join();
    for (std::thread& Reader : Readers)
    {
        Reader.join();
    }
    EXPECT_EQ(Misses.load(), 0);
    EXPECT_STREQ(*FName(Texts[NumNames / 2], FNAME_Find).ToString(), *Texts[NumNames / 2]);
}
