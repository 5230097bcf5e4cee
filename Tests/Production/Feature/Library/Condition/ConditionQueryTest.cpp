// Condition queries: the combinators' truth tables with inversion and empty entries, the combat
// room's enemy count and ranks, the level's saved objects and the progress tags.
#include "../../GameCore/GameCoreTestSupport.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/Condition/ConditionQueryAll.h"
#include "Feature/Library/Condition/ConditionQueryAny.h"
#include "Feature/Library/Condition/ConditionQueryCombatRoomEnemyCount.h"
#include "Feature/Library/Condition/ConditionQueryCombatRoomEnemyRank.h"
#include "Feature/Library/Condition/ConditionQueryCurrentLevelObjectID.h"
#include "Feature/Library/Condition/ConditionQueryNone.h"
#include "Feature/Library/Condition/ConditionQueryObjectProgress.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A fixed answer, optionally inverted.
class UConditionQueryFixed : public UConditionQueryBase
{
    DECLARE_CLASS(UConditionQueryFixed, UConditionQueryBase)
public:
    bool bAnswer = false;

protected:
    // The raw answer only; bInverse is applied afterwards by Evaluate.
    bool EvaluateQuery() override { return bAnswer; }
};

// The capital letters name the raw answer, not the result: 'T' sets both bAnswer and bInverse, so
// it evaluates to false, and 'F' evaluates to true.
UConditionQueryBase* Fixed(char Code)
{
    // 't' true, 'f' false, 'T' true inverted, 'F' false inverted, '_' an empty entry.
    if (Code == '_')
    {
        return nullptr;
    }
    UConditionQueryFixed* Query = NewObject<UConditionQueryFixed>();
    Query->bAnswer = Code == 't' || Code == 'T';
    Query->bInverse = Code == 'T' || Code == 'F';
    return Query;
}

// Builds one child per character, in order. "t_t" gives three entries with a null in the middle,
// and "" leaves the list empty.
template <class T> T* Combinator(const char* Children, bool bInverse = false)
{
    T* Query = NewObject<T>();
    for (const char* Code = Children; *Code; ++Code)
    {
        Query->ConditionQueries.Add(Fixed(*Code));
    }
    Query->bInverse = bInverse;
    return Query;
}

FGameplayTag Tag(const TCHAR* Name)
{
    return FGameplayTag::RequestGameplayTag(FName(Name));
}
} // namespace

IMPLEMENT_CLASS(UConditionQueryFixed, "/Script/ProductionTests") {}

// Each test gets its own started game, because the queries read the player, the combat room and
// the saved progress from it. Stopping it in TearDown also matters to the last test, which needs
// the game instance to be gone.
class ConditionQuery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Game = Runs.GameInstance();
        ASSERT_NE(Game, nullptr);
    }
    void TearDown() override { Runs.Stop(); }

    ACharacterPlayerBase* SpawnPlayer()
    {
        ACharacterPlayerBase* Player = Runs.World()->SpawnActor<ACharacterPlayerBase>();
        // The queries receive no more than the world as context, so the character has to be
        // possessed to be found as the player.
        Runs.World()->GetFirstPlayerController()->Possess(Player);
        return Player;
    }
    // A room around the player whose members have these ranks ('x': destroyed afterwards).
    ACombatRoom* RoomWith(ACharacterPlayerBase* Player, const std::string& Ranks)
    {
        ACombatRoom* Room = Runs.World()->SpawnActor<ACombatRoom>();
        for (const char Rank : Ranks)
        {
            ACharacterAIBase* Enemy = Runs.World()->SpawnActor<ACharacterAIBase>();
            // A digit is the numeric value of the rank: "23" gives one member of rank 2 and one of
            // rank 3.
            Enemy->EnemyRank = Rank == 'x' ? EEnemyRank::Boss : static_cast<EEnemyRank>(Rank - '0');
            Room->SpawnedMembers.Add(Enemy);
            if (Rank == 'x')
            {
                // Destroyed after it was added, so the room still has an entry whose actor is
                // gone.
                Enemy->Destroy();
            }
        }
        // Replaces the room of the previous case. Its members stay in the world but no longer
        // belong to the player's current room.
        Player->CurrentCombatRoom = Room;
        return Room;
    }

    FGameRuns Runs;
    UProductionGameInstance* Game = nullptr;
};

TEST_F(ConditionQuery, CombinatorTruthTables)
{
    struct FCase
    {
        const char* Children;
        bool bAll;
        bool bAny;
        bool bNone;
    };
    // Null entries are skipped, not counted as false: "_" behaves like the empty list and "t_t"
    // like "tt". With nothing to test, All and None hold and Any does not. "F" is an inverted
    // false and so counts as true.
    const FCase Cases[] = {
        {"", true, false, true},    {"_", true, false, true},   {"t", true, true, false},
        {"f", false, false, true},  {"tf", false, true, false}, {"tt", true, true, false},
        {"ff", false, false, true}, {"F", true, true, false},   {"T", false, false, true},
        {"t_t", true, true, false},
    };
    UObject* Context = Runs.World();
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Combinator<UConditionQueryAll>(Case.Children)->Evaluate(Context), Case.bAll)
            << Case.Children;
        EXPECT_EQ(Combinator<UConditionQueryAny>(Case.Children)->Evaluate(Context), Case.bAny)
            << Case.Children;
        EXPECT_EQ(Combinator<UConditionQueryNone>(Case.Children)->Evaluate(Context), Case.bNone)
            << Case.Children;
        // The combinator's own inversion applies once more on top.
        EXPECT_EQ(Combinator<UConditionQueryAll>(Case.Children, true)->Evaluate(Context), !Case.bAll)
            << Case.Children;
        // Without a context the raw test of a combinator is false.
        EXPECT_FALSE(Combinator<UConditionQueryAny>(Case.Children)->Evaluate(nullptr)) << Case.Children;
        // True for every row, even "f": the missing context makes the raw answer false before any
        // child matters, and the inversion turns it round.
        EXPECT_TRUE(Combinator<UConditionQueryAll>(Case.Children, true)->Evaluate(nullptr)) << Case.Children;
    }
}

TEST_F(ConditionQuery, EveryChildIsEvaluatedWithTheParentsContext)
{
    // The tree becomes Any(t, All(t, Count), Nested). Count is added to Inner after Inner was
    // added to Any, which works because the list refers to the same object.
    UConditionQueryAny* Any = Combinator<UConditionQueryAny>("t");
    UConditionQueryObjectProgress* Nested = NewObject<UConditionQueryObjectProgress>();
    UConditionQueryAll* Inner = Combinator<UConditionQueryAll>("t");
    Any->ConditionQueries.Add(Inner);
    Any->ConditionQueries.Add(Nested);
    ACharacterPlayerBase* Player = SpawnPlayer();
    RoomWith(Player, "1");
    UConditionQueryCombatRoomEnemyCount* Count = NewObject<UConditionQueryCombatRoomEnemyCount>();
    Inner->ConditionQueries.Add(Count);
    // The decisive first child does not stop the walk: the room query deep down sees the player.
    EXPECT_TRUE(Any->Evaluate(Runs.World()));
    // The result above is true through the first child alone, so it cannot show that the walk went
    // on. That Count knows the player does.
    EXPECT_EQ(Count->GetCharacterPlayer(), Player);
}

TEST_F(ConditionQuery, CombatRoomEnemyCount)
{
    struct FCase
    {
        const char* Ranks;
        int32 Min;
        int32 Max;
        bool bExpected;
    };
    // Both bounds are inclusive: ten members pass a maximum of 10 and eleven do not. In the last
    // row the bounds are reversed and must not be swapped: three members would fit 3 to 5, but no
    // count is both at least 5 and at most 3.
    const FCase Cases[] = {
        {"", 1, 10, false}, {"0", 1, 10, true},   {"0000000000", 1, 10, true}, {"00000000000", 1, 10, false},
        {"0x", 1, 2, true}, {"000", 5, 3, false},
    };
    ACharacterPlayerBase* Player = SpawnPlayer();
    UConditionQueryCombatRoomEnemyCount* Query = NewObject<UConditionQueryCombatRoomEnemyCount>();
    EXPECT_FALSE(Query->Evaluate(Runs.World())); // not in a room
    for (const FCase& Case : Cases)
    {
        RoomWith(Player, Case.Ranks);
        Query->MinEnemyCount = Case.Min;
        Query->MaxEnemyCount = Case.Max;
        EXPECT_EQ(Query->Evaluate(Runs.World()), Case.bExpected) << Case.Ranks;
    }
    // The player is still in a room here, so the false comes from the missing context alone. As
    // with the combinators, inversion then makes it true.
    EXPECT_FALSE(Query->Evaluate(nullptr));
    Query->bInverse = true;
    EXPECT_TRUE(Query->Evaluate(nullptr));
}

TEST_F(ConditionQuery, CombatRoomEnemyRank)
{
    struct FCase
    {
        const char* Ranks; // digits: EEnemyRank values; x: a member destroyed
        uint8 Flags;
        bool bExpected;
    };
    // Rank n corresponds to the bit 1 << n. Flags 12 = 4 + 8 allow ranks 2 and 3, so "23" passes,
    // while "230" fails because rank 0 needs bit 1. An empty room fails even with all four bits
    // set, and a destroyed member fails the room although rank 2 is allowed.
    const FCase Cases[] = {
        {"", 15, false},   {"0", 0, false},    {"23", 12, true}, {"230", 12, false},
        {"2x", 12, false}, {"0123", 15, true}, {"1", 2, true},
    };
    ACharacterPlayerBase* Player = SpawnPlayer();
    UConditionQueryCombatRoomEnemyRank* Query = NewObject<UConditionQueryCombatRoomEnemyRank>();
    for (const FCase& Case : Cases)
    {
        RoomWith(Player, Case.Ranks);
        Query->EnemyRankFlags = Case.Flags;
        EXPECT_EQ(Query->Evaluate(Runs.World()), Case.bExpected)
            << Case.Ranks << " flags " << int(Case.Flags);
    }
}

TEST_F(ConditionQuery, LevelObjectsAndProgressTags)
{
    // The saved data lives in the game instance, not in the world, which is why the queries below
    // give the same answer with a null context.
    Game->AddObjectToCurrentLevelProgressionSaveData(FName(TEXT("Chest")));
    Game->AddObjectToCurrentLevelProgressionSaveData(FName(TEXT("Door")));
    Game->CurrentCharacterProgressionData.ObjectProgressTags = {Tag(TEXT("AI.GetDeflect")),
                                                                Tag(TEXT("Character.Type.Fire"))};
    struct FCase
    {
        TArray<FName> ObjectIDs;
        bool bExpected;
    };
    // Every listed ID must be saved: Chest alone does not make up for the missing Gate. An empty
    // list asks for nothing and holds, whereas a list with NAME_None asks for an object that was
    // not saved.
    const FCase ObjectCases[] = {
        {{}, true},
        {{FName(TEXT("Chest")), FName(TEXT("Door"))}, true},
        {{FName(TEXT("Chest")), FName(TEXT("Gate"))}, false},
        {{NAME_None}, false},
    };
    UConditionQueryCurrentLevelObjectID* Objects = NewObject<UConditionQueryCurrentLevelObjectID>();
    for (const FCase& Case : ObjectCases)
    {
        Objects->ObjectIDs = Case.ObjectIDs;
        EXPECT_EQ(Objects->Evaluate(nullptr), Case.bExpected) << Case.ObjectIDs.Num();
        EXPECT_EQ(Objects->Evaluate(Runs.World()), Case.bExpected) << Case.ObjectIDs.Num();
    }

    struct FTagCase
    {
        TArray<const TCHAR*> Tags;
        bool bExpected;
    };
    // Tags have to match exactly. The usual tag hierarchy does not help in either direction, as
    // the last two rows show.
    const FTagCase TagCases[] = {
        {{}, true},
        {{TEXT("AI.GetDeflect")}, true},
        {{TEXT("AI.GetDeflect"), TEXT("Character.Type.Fire")}, true},
        {{TEXT("AI.GetDeflect.Counter")}, false}, // a child of a saved tag
        {{TEXT("Character.Type")}, false},        // a parent of a saved tag
    };
    UConditionQueryObjectProgress* Progress = NewObject<UConditionQueryObjectProgress>();
    for (const FTagCase& Case : TagCases)
    {
        // The query object is reused and AddTag only adds, so the container is replaced to drop
        // the tags of the previous row.
        Progress->ObjectProgressTags = FGameplayTagContainer();
        for (const TCHAR* Name : Case.Tags)
        {
            Progress->ObjectProgressTags.AddTag(Tag(Name));
        }
        EXPECT_EQ(Progress->Evaluate(nullptr), Case.bExpected) << Case.Tags.Num();
    }
}

TEST(ConditionQueryWithoutGame, EmptyListsAnswerTrueWithoutAGameInstance)
{
    // Uses no fixture, so no game is started here. The check guards the premise: an instance left
    // by an earlier test would answer the queries from its own data.
    ASSERT_EQ(UProductionGameInstance::GetInstance(), nullptr);
    UConditionQueryCurrentLevelObjectID* Objects = NewObject<UConditionQueryCurrentLevelObjectID>();
    EXPECT_TRUE(Objects->Evaluate(nullptr));
    Objects->ObjectIDs = {FName(TEXT("Chest"))};
    // Without a game instance nothing counts as saved, so one required entry is enough to turn the
    // answer to false. The tag query below follows the same rule.
    EXPECT_FALSE(Objects->Evaluate(nullptr));
    UConditionQueryObjectProgress* Progress = NewObject<UConditionQueryObjectProgress>();
    EXPECT_TRUE(Progress->Evaluate(nullptr));
    Progress->ObjectProgressTags.AddTag(FGameplayTag::RequestGameplayTag(FName(TEXT("AI.GetDeflect"))));
    EXPECT_FALSE(Progress->Evaluate(nullptr));
}
