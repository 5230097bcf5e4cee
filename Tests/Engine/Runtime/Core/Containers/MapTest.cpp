/*
 * Checks the hash map, above all its iteration order: entries live in slots, a removal leaves a
 * hole, and the hole freed last is filled first. Many tests run short lists of add and remove
 * steps through Apply and compare the text from Describe, which shows keys, values and order at
 * once. Two key types put strain on hashing, one by ignoring case and one by giving all keys the
 * same hash. Others cover lookups, sorting, copying, moving, and changes made during a walk.
 */
#include "Containers/Map.h"
#include "UObject/NameTypes.h"

#include "ContainerTestPrinters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{
// A key compared and hashed without regard to case, displayed as written (like a name).
struct FCaseKey
{
    std::string Text;

    // Left implicit so that plain string literals can be passed as keys.
    FCaseKey(const char* InText) : Text(InText) {}

    // Must agree with GetTypeHash below: keys that are equal here need the same hash, so both
    // lower each character first. The size test also keeps the index valid for both texts.
    bool operator==(const FCaseKey& Other) const
    {
        if (Text.size() != Other.Text.size())
        {
            return false;
        }
        for (SIZE_T Index = 0; Index < Text.size(); ++Index)
        {
            if (std::tolower(Text[Index]) != std::tolower(Other.Text[Index]))
            {
                return false;
            }
        }
        return true;
    }

    friend uint32 GetTypeHash(const FCaseKey& Key)
    {
        uint32 Hash = 0;
        for (const char Char : Key.Text)
        {
            Hash = HashCombineFast(Hash, static_cast<uint32>(std::tolower(Char)));
        }
        return Hash;
    }
};

// Every key lands in the same hash chain.
struct FCollidingKey
{
    int32 Value;
    bool operator==(const FCollidingKey& Other) const { return Value == Other.Value; }
    // One hash for all keys leaves == as the only way to tell them apart, so every lookup has to
    // walk the chain.
    friend uint32 GetTypeHash(const FCollidingKey&) { return 7; }
};

using FNameMap = TMap<FCaseKey, int32>;

// Lists the pairs in iteration order, as in "a=1 d=4 c=3". An empty map gives an empty string.
std::string Describe(const FNameMap& Map)
{
    std::string Result;
    for (const TPair<FCaseKey, int32>& Pair : Map)
    {
        Result += (Result.empty() ? "" : " ") + Pair.Key.Text + "=" + std::to_string(Pair.Value);
    }
    return Result;
}

// Applies "+key" (add with the next value) and "-key" (remove) steps in order.
void Apply(FNameMap& Map, std::initializer_list<const char*> Steps)
{
    // Only adding steps use up a value, so {"+a", "-x", "+b"} gives a=1 and b=2. Each call of
    // Apply starts again at 1.
    int32 NextValue = 1;
    for (const char* Step : Steps)
    {
        if (Step[0] == '+')
        {
            Map.Add(Step + 1, NextValue++);
        }
        else
        {
            Map.Remove(Step + 1);
        }
    }
}
} // namespace

TEST(Map, IterationIsInsertionOrderWithTheLastFreedSlotReusedFirst)
{
    struct FCase
    {
        const char* Name;
        std::initializer_list<const char*> Steps;
        const char* Expected;
    };
    // In the second case a, b and c take slots 0, 1 and 2. Slot 0 is freed, then slot 2, so d goes
    // into 2 and e into 0, which reads "e=5 b=2 d=4". The fifth case shows that removing the last
    // entry does not forget the freed slots: c takes slot 1 and d slot 0.
    const FCase Cases[] = {
        {"removed slot is reused", {"+a", "+b", "+c", "-b", "+d"}, "a=1 d=4 c=3"},
        {"most recently freed first", {"+a", "+b", "+c", "-a", "-c", "+d", "+e"}, "e=5 b=2 d=4"},
        {"re-added key returns to its slot", {"+a", "+b", "+c", "-b", "+b"}, "a=1 b=4 c=3"},
        {"add on present key replaces in place", {"+a", "+b", "+c", "+a"}, "a=4 b=2 c=3"},
        {"emptied by removals", {"+a", "+b", "-a", "-b", "+c", "+d"}, "d=4 c=3"},
        {"removing missing key changes nothing", {"+a", "-x", "+b"}, "a=1 b=2"},
        {"holes stay holes until filled", {"+a", "+b", "+c", "+d", "-b", "-c"}, "a=1 d=4"},
    };
    for (const FCase& Case : Cases)
    {
        FNameMap Map;
        Apply(Map, Case.Steps);
        EXPECT_EQ(Describe(Map), Case.Expected) << Case.Name;
    }
}

TEST(Map, AddOnAPresentKeyReplacesTheKeyAsWritten)
{
    FNameMap Map;
    Map.Add("Sword", 1);
    // Equal to the key already present, so no entry is added, but both the stored key and the
    // value are replaced.
    Map.Add("SWORD", 2);
    EXPECT_EQ(Map.Num(), 1);
    EXPECT_EQ(Describe(Map), "SWORD=2");
    EXPECT_EQ(Map.FindRef("sword"), 2);
}

TEST(Map, EmptyAndResetStartTheOrderAfresh)
{
    for (const bool bReset : {false, true})
    {
        FNameMap Map;
        // Leaves a free slot behind. Both ways of clearing must forget it, or the entries added
        // next could come out in another order.
        Apply(Map, {"+a", "+b", "-a"});
        bReset ? Map.Reset() : Map.Empty();
        Apply(Map, {"+x", "+y"});
        EXPECT_EQ(Describe(Map), "x=1 y=2") << (bReset ? "Reset" : "Empty");
    }
}

TEST(Map, FindOrAddAddsADefaultValueOnlyWhenMissing)
{
    TMap<int32, std::string> Map;
    Map.FindOrAdd(3) += "x";
    Map.FindOrAdd(3) += "y";
    // The second argument is the value for a new entry. It is ignored on the next call, where key
    // 5 already exists, giving "five!?".
    Map.FindOrAdd(5, "five") += "!";
    Map.FindOrAdd(5, "ignored") += "?";
    EXPECT_EQ(Map.Num(), 2);
    EXPECT_EQ(Map[3], "xy");
    EXPECT_EQ(Map[5], "five!?");
}

TEST(Map, LookupsOnPresentAndMissingKeys)
{
    TMap<int32, std::string> Map = {{1, "one"}, {2, "two"}, {3, "three"}};
    ASSERT_NE(Map.Find(2), nullptr);
    EXPECT_EQ(*Map.Find(2), "two");
    EXPECT_EQ(Map.Find(4), nullptr);
    // A missing key gives a default value, or the fallback passed with it, and adds nothing to the
    // map.
    EXPECT_EQ(Map.FindRef(4), "");
    EXPECT_EQ(Map.FindRef(4, "none"), "none");
    EXPECT_EQ(Map.FindChecked(1), "one");
    EXPECT_TRUE(Map.Contains(3));
    EXPECT_FALSE(Map.Contains(0));
    // Searches the other way round, from a value to its key.
    ASSERT_NE(Map.FindKey("three"), nullptr);
    EXPECT_EQ(*Map.FindKey("three"), 3);
    EXPECT_EQ(Map.FindKey("four"), nullptr);
}

TEST(Map, RemovalsReportWhatTheyRemoved)
{
    TMap<int32, std::string> Map = {{1, "one"}, {2, "two"}, {3, "three"}};
    EXPECT_EQ(Map.Remove(2), 1);
    EXPECT_EQ(Map.Remove(2), 0);
    EXPECT_EQ(Map.FindAndRemoveChecked(1), "one");
    std::string Removed = "untouched";
    // On a missing key the output must stay as it was; the text set above would show a write.
    EXPECT_FALSE(Map.RemoveAndCopyValue(9, Removed));
    EXPECT_EQ(Removed, "untouched");
    EXPECT_TRUE(Map.RemoveAndCopyValue(3, Removed));
    EXPECT_EQ(Removed, "three");
    EXPECT_TRUE(Map.IsEmpty());
}

TEST(Map, IteratorRemoveCurrentRemovesWhileWalking)
{
    FNameMap Map;
    Apply(Map, {"+a", "+b", "+c", "+d", "+e"});
    std::string Visited;
    for (FNameMap::TIterator It = Map.CreateIterator(); It; ++It)
    {
        Visited += It.Key().Text;
        if (It.Value() % 2 == 0)
        {
            // Leaves a hole and moves no other entry, so the ++ goes on to the next one and all
            // five are visited.
            It.RemoveCurrent();
        }
    }
    EXPECT_EQ(Visited, "abcde");
    EXPECT_EQ(Describe(Map), "a=1 c=3 e=5");
    EXPECT_FALSE(Map.Contains("b"));
    // d was freed after b, so its slot is filled first.
    Map.Add("f", 6);
    Map.Add("g", 7);
    EXPECT_EQ(Describe(Map), "a=1 g=7 c=3 f=6 e=5");
}

TEST(Map, KeysAndValuesComeOutInIterationOrder)
{
    FNameMap Map;
    // The freed slot of a is taken by d, so the order is c, d, b with values 1, 4, 3.
    Apply(Map, {"+c", "+a", "+b", "-a", "+d"});
    TArray<FCaseKey> Keys;
    EXPECT_EQ(Map.GetKeys(Keys), 3);
    ASSERT_EQ(Keys.Num(), 3);
    EXPECT_EQ(Keys[0].Text + Keys[1].Text + Keys[2].Text, "cdb");
    TArray<int32> Values;
    Map.GenerateValueArray(Values);
    EXPECT_EQ(Values, (TArray<int32>{1, 4, 3}));
    TSet<FCaseKey> KeySet;
    EXPECT_EQ(Map.GetKeys(KeySet), 3);
    EXPECT_TRUE(KeySet.Contains("D"));
}

TEST(Map, SortsReorderTheStorageAndKeepLookupsWorking)
{
    FNameMap Map;
    // Removing x leaves a hole that the sorted order must not show.
    Apply(Map, {"+d", "+b", "+x", "+a", "+c", "-x"});
    Map.KeySort([](const FCaseKey& A, const FCaseKey& B) { return A.Text < B.Text; });
    EXPECT_EQ(Describe(Map), "a=4 b=2 c=5 d=1");
    // Sorting moves entries to other slots, so the hash chains have to be rebuilt for this lookup
    // to work.
    EXPECT_EQ(Map.FindRef("c"), 5);
    Map.ValueSort([](int32 A, int32 B) { return A > B; });
    EXPECT_EQ(Describe(Map), "c=5 a=4 b=2 d=1");
    Map.Remove("a");
    Map.Add("e", 9);
    // The new entry takes the slot that a had after the sort, so it stands second although it has
    // the greatest value.
    EXPECT_EQ(Describe(Map), "c=5 e=9 b=2 d=1");
}

TEST(Map, ValueSortOrdersEqualValuesLikeArraySort)
{
    TMap<int32, int32> Map;
    TArray<TPair<int32, int32>> Pairs;
    for (int32 Key = 0; Key < 40; ++Key)
    {
        // Yields just 0, 1 and 2 in turn for 40 keys, so there are many ties. The sort promises no
        // order among equal values, but the map must arrange them as the array's sort does.
        Map.Add(Key, Key * 7 % 3);
        Pairs.Add({Key, Key * 7 % 3});
    }
    Map.ValueSort([](int32 A, int32 B) { return A < B; });
    Pairs.Sort([](const TPair<int32, int32>& A, const TPair<int32, int32>& B) { return A.Value < B.Value; });
    TArray<int32> MapKeys;
    Map.GenerateKeyArray(MapKeys);
    TArray<int32> ArrayKeys;
    for (const TPair<int32, int32>& Pair : Pairs)
    {
        ArrayKeys.Add(Pair.Key);
    }
    EXPECT_EQ(MapKeys, ArrayKeys);
}

TEST(Map, CollidingHashesStillFindEveryKey)
{
    TMap<FCollidingKey, int32> Map;
    for (int32 Value = 0; Value < 20; ++Value)
    {
        Map.Add({Value}, Value * 10);
    }
    // Covers the first and the last key added and two neighbours, so entries are unlinked at both
    // ends and in the middle of the one chain.
    for (const int32 Removed : {0, 7, 19, 8})
    {
        EXPECT_EQ(Map.Remove({Removed}), 1);
    }
    EXPECT_EQ(Map.Num(), 16);
    for (int32 Value = 0; Value < 20; ++Value)
    {
        const bool bRemoved = Value == 0 || Value == 7 || Value == 19 || Value == 8;
        const int32* Found = Map.Find({Value});
        EXPECT_EQ(Found == nullptr, bRemoved) << Value;
        if (Found)
        {
            EXPECT_EQ(*Found, Value * 10);
        }
    }
}

TEST(Map, ManyKeysSurviveGrowthAndRemoval)
{
    TMap<int32, int32> Map;
    // Far below the 2000 keys that follow, so the table has to grow while it is filled.
    Map.Reserve(10);
    for (int32 Key = 0; Key < 2000; ++Key)
    {
        Map.Add(Key * 31, Key);
    }
    for (int32 Key = 0; Key < 2000; Key += 2)
    {
        Map.Remove(Key * 31);
    }
    EXPECT_EQ(Map.Num(), 1000);
    // Removing the even keys leaves the values 1, 3, 5 and so on, and the walk must skip the holes
    // without changing that order.
    int32 Expected = 1;
    for (const TPair<int32, int32>& Pair : Map)
    {
        EXPECT_EQ(Pair.Value, Expected);
        Expected += 2;
    }
    EXPECT_EQ(Map.FindRef(31 * 1999), 1999);
    EXPECT_FALSE(Map.Contains(31 * 1998));
}

TEST(Map, CopiesAreIndependentAndKeepTheOrder)
{
    FNameMap Map;
    Apply(Map, {"+a", "+b", "+c", "-b"});
    // The copy takes over the hole left by b as well, so an add to either map fills the second
    // place without touching the other map.
    FNameMap Copy = Map;
    Copy.Add("d", 9);
    Map.Add("e", 8);
    EXPECT_EQ(Describe(Copy), "a=1 d=9 c=3");
    EXPECT_EQ(Describe(Map), "a=1 e=8 c=3");

    FNameMap Other;
    Apply(Other, {"+c", "+z"});
    // The key c is present and gets its new value 1 in place, while z has no hole to fill and goes
    // to the end.
    Map.Append(Other);
    EXPECT_EQ(Describe(Map), "a=1 e=8 c=1 z=2");
}

TEST(Map, AMovedFromMapIsEmptyAndUsable)
{
    FNameMap Map;
    Apply(Map, {"+a", "+b", "+c", "-b"});
    FNameMap Moved = MoveTemp(Map);
    EXPECT_EQ(Describe(Moved), "a=1 c=3");
    EXPECT_EQ(Map.Num(), 0);
    EXPECT_FALSE(Map.Contains("a"));
    // The moved-from map must have let go of its old slots and hashes too, or this add would work
    // on entries it no longer owns.
    Map.Add("x", 1);
    EXPECT_EQ(Describe(Map), "x=1");

    FNameMap Target;
    Apply(Target, {"+q", "+r", "-q"});
    // The target's own entries and its free slot are replaced, so nothing of q and r remains.
    Target = MoveTemp(Moved);
    EXPECT_EQ(Describe(Target), "a=1 c=3");
    Moved.Add("y", 2);
    EXPECT_EQ(Describe(Moved), "y=2");
}

TEST(Map, StructuredBindingsAndFilters)
{
    TMap<int32, int32> Map = {{1, 10}, {2, 20}, {3, 30}};
    // The binding is by reference, so the values in the map itself become 11, 22 and 33.
    for (auto& [Key, Value] : Map)
    {
        Value += Key;
    }
    EXPECT_EQ(Map[2], 22);
    const TMap<int32, int32> Odd =
        Map.FilterByPredicate([](const TPair<int32, int32>& Pair) { return Pair.Key % 2; });
    EXPECT_EQ(Odd.Num(), 2);
    // The pairs are listed in another order and still match; changing one value below breaks the
    // match.
    EXPECT_TRUE(Odd.OrderIndependentCompareEqual(TMap<int32, int32>{{3, 33}, {1, 11}}));
    EXPECT_FALSE(Odd.OrderIndependentCompareEqual(TMap<int32, int32>{{3, 33}, {1, 12}}));
}

TEST(Map, NameKeysMatchIgnoringCaseAndKeepTheirFirstSpelling)
{
    TMap<FName, int32> Map;
    Map.Add(FName("Sword"), 1);
    Map.Add(FName("Shield"), 2);
    // Finds the entry for "Sword" and leaves its key alone, whereas Add on a present key replaces
    // it. The value becomes 1 + 10.
    Map.FindOrAdd(FName("SWORD")) += 10;
    EXPECT_EQ(Map.Num(), 2);
    EXPECT_EQ(Map.FindRef(FName("sword")), 11);
    TArray<FName> Keys;
    Map.GenerateKeyArray(Keys);
    ASSERT_EQ(Keys.Num(), 2);
    EXPECT_EQ(Keys[0].ToString(), FString("Sword"));
}

TEST(MapDeathTest, CheckedAccessToAMissingKeyIsFatal)
{
    TMap<int32, int32> Map = {{1, 1}};
    EXPECT_DEATH(Map.FindChecked(2), "Found != nullptr");
    // Unlike std::map, the index operator does not add a missing key; it fails the same check as
    // FindChecked.
    EXPECT_DEATH(Map[2] = 0, "Found != nullptr");
}

TEST(MapDeathTest, ChangingTheMapDuringRangeForIsFatal)
{
    TMap<int32, int32> Map = {{1, 1}, {2, 2}};
    auto AddWhileWalking = [&Map]
    {
        for (const TPair<int32, int32>& Pair : Map)
        {
            // Raises the count from 2 to 3 during the walk, which the loop notices by comparing it
            // with the count at the start.
            Map.Add(Pair.Key + 10, 0);
        }
    };
    EXPECT_DEATH(AddWhileWalking(), "InitialNum");
}
