// The sound and death-quote sets: unique picks from the caller's bag, which follows the set's
// length, the empty set, and a sound entry whose asset is missing.
#include "Feature/Narrative/DeathQuoteSetAsset.h"
#include "Feature/Narrative/Dialogue/UniqueRandomIndex.h"
#include "Feature/Narrative/SoundSetAsset.h"

#include "Audio/SoundBase.h"
#include "Containers/Set.h"
#include "Engine/GameInstance.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class SoundSetTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // A sound registered under /Game/Audio/<Name>, and the soft reference to it.
    TSoftObjectPtr<USoundBase> AddSound(const TCHAR* Name, USoundBase** OutSound = nullptr)
    {
        // Package and object share the name: Voice_A gives /Game/Audio/Voice_A.Voice_A.
        const FSoftObjectPath Path(FString::Printf(TEXT("/Game/Audio/%s.%s"), Name, Name));
        USoundBase* Sound = NewObject<USoundBase>(Game.GameInstance(), FName(Name));
        // The returned reference holds only the path, so it is this registration that lets the
        // path lead to the sound.
        FAssetRegistry::Get().RegisterAsset(Path, Sound);
        if (OutSound)
        {
            *OutSound = Sound;
        }
        return TSoftObjectPtr<USoundBase>(Path);
    }

    // Each text becomes one quote, in the order given; an empty list gives an empty set.
    UDeathQuoteSetAsset* MakeQuotes(std::initializer_list<const TCHAR*> Texts)
    {
        UDeathQuoteSetAsset* Set = NewObject<UDeathQuoteSetAsset>(Game.GameInstance());
        for (const TCHAR* Text : Texts)
        {
            DeathQuoteData& Quote = Set->DeathQuotes.AddDefaulted_GetRef();
            Quote.DeathQuoteText = FText::FromString(Text);
        }
        return Set;
    }

    FEngineTestFixture Game;
};
} // namespace

TEST_F(SoundSetTest, AFreshBagHandsOutEverySoundOnceThenStartsANewCycle)
{
    USoundSetAsset* Set = NewObject<USoundSetAsset>(Game.GameInstance());
    TSet<USoundBase*> All;
    for (const TCHAR* Name : {TEXT("Voice_A"), TEXT("Voice_B"), TEXT("Voice_C")})
    {
        USoundBase* Sound = nullptr;
        Set->Sounds.Add(AddSound(Name, &Sound));
        All.Add(Sound);
    }
    // The progress of a cycle lives in the caller's bag, not in the set, so the same bag has to be
    // passed to every pick.
    UniqueRandomIndex Bag;
    TSet<USoundBase*> Cycle;
    for (int32 Pick = 0; Pick < 3; ++Pick)
    {
        USoundBase* Sound = Set->GetRandomUniqueSound(Bag);
        ASSERT_NE(Sound, nullptr);
        Cycle.Add(Sound);
    }
    // Three different picks and the full list included in them: together they rule out both a
    // repeat and a sound that is never drawn.
    EXPECT_EQ(Cycle.Num(), 3) << "three picks: the three sounds in some order";
    EXPECT_TRUE(Cycle.Includes(All));
    EXPECT_EQ(Bag.GetRemainingCount(), 0);
    // The order is random, so which sound comes fourth is left open. The bag was empty, refills to
    // three and gives one away, leaving two.
    EXPECT_NE(Set->GetRandomUniqueSound(Bag), nullptr);
    EXPECT_EQ(Bag.GetRemainingCount(), 2) << "the fourth pick starts a new cycle";
}

TEST_F(SoundSetTest, ABagFollowsASetThatGrewBetweenTwoPicks)
{
    UDeathQuoteSetAsset* Set = MakeQuotes({TEXT("a"), TEXT("b")});
    UniqueRandomIndex Bag;
    DeathQuoteData Quote;
    // The first pick sizes the new bag to the two quotes and leaves one index undrawn when the set
    // grows.
    ASSERT_TRUE(Set->GetRandomUniqueDeathQuote(Bag, Quote));
    EXPECT_EQ(Bag.GetSize(), 2);

    for (const TCHAR* Text : {TEXT("c"), TEXT("d")})
    {
        Set->DeathQuotes.AddDefaulted_GetRef().DeathQuoteText = FText::FromString(Text);
    }
    TSet<FString> Cycle;
    // The half-used cycle of two is given up at the first of these picks. Four distinct texts then
    // show that the new quotes are drawn and that the old ones take part again.
    for (int32 Pick = 0; Pick < 4; ++Pick)
    {
        ASSERT_TRUE(Set->GetRandomUniqueDeathQuote(Bag, Quote));
        Cycle.Add(Quote.DeathQuoteText.ToString());
        if (Pick == 0)
        {
            EXPECT_EQ(Bag.GetSize(), 4) << "the bag is resized to the set";
            EXPECT_EQ(Bag.GetRemainingCount(), 3) << "and a new cycle of four starts";
        }
    }
    EXPECT_EQ(Cycle.Num(), 4);
}

TEST_F(SoundSetTest, AnEmptySetNeverDrawsAndLeavesTheBagAlone)
{
    UniqueRandomIndex Bag;
    // Five with one drawn is a state no empty set could produce, so a resize to 0 as well as a
    // stray draw would show in the counts at the end.
    Bag.SetSize(5);
    Bag.GetNextIndex();

    const USoundSetAsset* Sounds = NewObject<USoundSetAsset>(Game.GameInstance());
    EXPECT_EQ(Sounds->GetRandomUniqueSound(Bag), nullptr);
    EXPECT_EQ(Sounds->GetRandomSound(), nullptr);
    EXPECT_EQ(Sounds->GetSound(0), nullptr);

    const UDeathQuoteSetAsset* Quotes = MakeQuotes({});
    DeathQuoteData Untouched;
    // A marker value: a failed draw must return false and leave the caller's quote as it was.
    Untouched.DeathQuoteText = FText::FromString(TEXT("untouched"));
    EXPECT_FALSE(Quotes->GetRandomUniqueDeathQuote(Bag, Untouched));
    EXPECT_FALSE(Quotes->GetRandomDeathQuoteData(Untouched));
    EXPECT_EQ(Untouched.DeathQuoteText.ToString(), TEXT("untouched"));

    EXPECT_EQ(Bag.GetSize(), 5);
    EXPECT_EQ(Bag.GetRemainingCount(), 4) << "no draw was made from the bag";
}

TEST_F(SoundSetTest, AMissingSoundGivesNoneInItsPlace)
{
    USoundSetAsset* Set = NewObject<USoundSetAsset>(Game.GameInstance());
    USoundBase* Present = nullptr;
    // Three kinds of entry: one that resolves, one whose path has no registered asset, and one
    // that refers to nothing.
    Set->Sounds.Add(AddSound(TEXT("Present"), &Present));
    Set->Sounds.Add(TSoftObjectPtr<USoundBase>(FSoftObjectPath(TEXT("/Game/Audio/Gone.Gone"))));
    Set->Sounds.Add(TSoftObjectPtr<USoundBase>());

    EXPECT_EQ(Set->GetSound(0), Present);
    EXPECT_EQ(Set->GetSound(1), nullptr);
    // With three entries, index 3 is the first one past the end.
    EXPECT_EQ(Set->GetSound(3), nullptr) << "outside the list";
    TArray<USoundBase*> All;
    Set->GetAllSounds(All);
    // Entries that give no sound keep their place as null, so an index into the result matches the
    // same index in Sounds.
    ASSERT_EQ(All.Num(), 3) << "one element per entry";
    EXPECT_EQ(All[0], Present);
    EXPECT_EQ(All[1], nullptr);
    EXPECT_EQ(All[2], nullptr);
    EXPECT_TRUE(Game.Log().Contains(TEXT("/Game/Audio/Gone.Gone")))
        << "the missing entry is named in the log";
}
