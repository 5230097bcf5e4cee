/*
 * Runs breakable props in a live game and checks where their hit points come from, how damage
 * lowers them, how a used-up prop is remembered, how they follow the player's distance and how
 * they are launched; the last test counts plunge volumes on the player. The fixture points the
 * game's configuration at a data asset and table registered under test paths, so a prop resolves
 * its row as it would in the game. Props are spawned through a helper that writes their properties
 * before construction. Results are read from the prop, the save and the log. The configuration
 * object and the registry are shared, so they are restored after each test.
 */
#include "Feature/Attackable/AttackableActorBase.h"

#include "Data/DataTable.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlungeAttackTriggerBox.h"
#include "Feature/Save/MainSaveGame.h"
#include "Misc/SecureHash.h"
#include "PooledProjectile.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include "../Player/Input/PlayerInputTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The same paths are used to register the assets, to point soft references at them and to
// unregister them, so they must agree. Each has the form package.object.
const TCHAR* const DataAssetPath = TEXT("/Game/Data/DA_AttackableTest.DA_AttackableTest");
const TCHAR* const PropTablePath = TEXT("/Game/Data/DT_AttackableTest.DT_AttackableTest");

// A running game with a player standing at the origin, the game's game instance with a save, and
// a character data asset whose prop table has the row "Barrel" (100 hit points).
class AttackableActorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Player = Game.SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Instance = Game.Runs().GameInstance();
        ASSERT_NE(Instance, nullptr);
        // A new save for every test, so no object counts as used up because of an earlier one.
        Instance->CurrentSaveGameData = NewObject<UMainSaveGame>(Instance);

        PropTable = NewObject<UDataTable>(GetTransientPackage(), FName(TEXT("DT_AttackableTest")));
        PropTable->SetRowStruct(AttackableActorDataTable::StaticStruct());
        // The row is default constructed, so the 100 hit points expected below are the default of
        // the row struct.
        PropTable->AddRow(FName(TEXT("Barrel")), AttackableActorDataTable());
        DataAsset = NewObject<UCharacterDataAsset>(GetTransientPackage(), FName(TEXT("DA_AttackableTest")));
        // The soft reference stores only a path. The table is found through the registration that
        // follows, which therefore has to happen before a prop asks for its row.
        DataAsset->AttackableActorDataTable = TSoftObjectPtr<UDataTable>(FSoftObjectPath(PropTablePath));
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(PropTablePath), PropTable);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
        // This is the class default object, shared by the whole process. The old value is kept
        // before it is overwritten, so that later tests do not inherit this data asset.
        Config = GetMutableDefault<UConfigGame>();
        SavedDataAsset = Config->CharacterDataAsset;
        Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath));
    }
    void TearDown() override
    {
        // GoogleTest runs this even when the setup stopped at a failed assertion. The config
        // pointer is then still null, and there is no saved value to put back.
        if (Config)
        {
            Config->CharacterDataAsset = SavedDataAsset;
        }
        FAssetRegistry::Get().Unregister(FSoftObjectPath(DataAssetPath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(PropTablePath));
    }

    // A prop set up by Setup before its construction (as a map's property values are).
    AAttackableActorBase* SpawnProp(const FVector& Location,
                                    TFunction<void(AAttackableActorBase&)> Setup = {}, FName Name = NAME_None)
    {
        FActorSpawnParameters Params;
        Params.Name = Name;
        // The callback may capture the setup function by reference because the spawn runs it
        // before returning.
        Params.CustomPreSpawnInitalization = [&Setup](AActor* Actor)
        {
            // The setup function is optional, and calling an unset one would be an error.
            if (Setup)
            {
                Setup(*static_cast<AAttackableActorBase*>(Actor));
            }
        };
        return Game.World()->SpawnActor<AAttackableActorBase>(Location, FRotator::ZeroRotator, Params);
    }
    // Returns the log lines about distance rings, cut off before the words "player ring", so the
    // comparison does not depend on what stands in front of them.
    TArray<FString> RingLines()
    {
        TArray<FString> Lines;
        for (const FString& Line : Game.Runs().Log().Lines())
        {
            if (Line.Contains(TEXT("player ring")))
            {
                Lines.Add(Line.Mid(Line.Find(TEXT("player ring"))));
            }
        }
        return Lines;
    }

    FPlayerInputGame Game;
    ACharacterPlayerBase* Player = nullptr;
    UProductionGameInstance* Instance = nullptr;
    UDataTable* PropTable = nullptr;
    UCharacterDataAsset* DataAsset = nullptr;
    UConfigGame* Config = nullptr;
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
};

TEST_F(AttackableActorTest, HitPointsComeFromTheRowElseOne)
{
    struct FCase
    {
        EDataTableConfigType Type;
        const TCHAR* Row;
        float Expected;
        bool bWarns;
    };
    // The three outcomes: a row that exists gives its 100, a missing row gives 1 with a warning,
    // and a prop without a table kind gives 1 silently, since it never asked for a row.
    const FCase Cases[] = {
        {EDataTableConfigType::AttackableActorDataTable, TEXT("Barrel"), 100.0f, false},
        {EDataTableConfigType::AttackableActorDataTable, TEXT("Crate"), 1.0f, true},
        {EDataTableConfigType::None, TEXT(""), 1.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        // The log is emptied for each case, or the warning about the missing crate would also be
        // found in the case after it.
        Game.Runs().Log().Clear();
        AAttackableActorBase* Prop = SpawnProp(FVector(5000.0, 0.0, 0.0),
                                               [&Case](AAttackableActorBase& Actor)
                                               {
                                                   Actor.ConfigType = Case.Type;
                                                   Actor.ActorConfigID = FName(Case.Row);
                                               });
        ASSERT_NE(Prop, nullptr);
        EXPECT_FLOAT_EQ(Prop->GetMaxHitPoint(), Case.Expected) << Case.Row;
        EXPECT_FLOAT_EQ(Prop->GetHitPoint(), Case.Expected) << Case.Row;
        EXPECT_EQ(Game.Runs().Log().Contains(TEXT("no configuration row")), Case.bWarns) << Case.Row;
        Prop->Destroy();
    }

    AAttackableActorBase* Barrel = SpawnProp(FVector(5000.0, 0.0, 0.0));
    ASSERT_NE(Barrel, nullptr);
    Barrel->SetActorConfigID(FName(TEXT("Barrel")));
    EXPECT_FLOAT_EQ(Barrel->GetHitPoint(), 1.0f) << "the None table kind has no rows";
    // The kind is a plain field, so changing it reads nothing. Setting the ID again, though it is
    // the same, makes the prop look up its row and take the 100.
    Barrel->ConfigType = EDataTableConfigType::AttackableActorDataTable;
    Barrel->SetActorConfigID(FName(TEXT("Barrel")));
    EXPECT_FLOAT_EQ(Barrel->GetHitPoint(), 100.0f);

    DamageProperty Damage;
    Damage.AttackDamage = 30.0f;
    DamageResult In;
    // The incoming result says blocked and the flag below is set beforehand, so the test can see
    // that the prop answers with its own kind of hit and clears the flag.
    In.Resolve = EDamageResolve::Blocked;
    DamageResult Out;
    Barrel->bBlockedHit = true;
    Barrel->OnReceiveDamage(FHitResult(), Damage, In, Out);
    EXPECT_EQ(Out.Resolve, EDamageResolve::AttackableHit);
    // 100 - 30 leaves 70, which is 0.7 of the maximum.
    EXPECT_FLOAT_EQ(Barrel->GetHitPoint(), 70.0f);
    EXPECT_FLOAT_EQ(Barrel->GetHitPointPercentage(), 0.7f);
    EXPECT_FLOAT_EQ(Barrel->GetLastTakenDamage().AttackDamage, 30.0f);
    EXPECT_FALSE(Barrel->bBlockedHit);
    Barrel->ResetActor();
    EXPECT_FLOAT_EQ(Barrel->GetHitPoint(), 100.0f);

    // Before any configuration the maximum is 0: the percentage is 0, not a division by zero.
    AAttackableActorBase* Unconfigured = NewObject<AAttackableActorBase>(Game.World()->PersistentLevel);
    EXPECT_FLOAT_EQ(Unconfigured->GetHitPointPercentage(), 0.0f);
    // This prop was created without being spawned, so it never began play. Marking it as garbage
    // releases it to the collector.
    Unconfigured->MarkAsGarbage();
}

TEST_F(AttackableActorTest, UniqueIDIsStableForPlacedPropsAndAbsentForSpawnedOnes)
{
    // The engine sets this flag on actors loaded with a map; setting it before construction makes
    // a spawned prop pass for a placed one.
    auto Placed = [](AAttackableActorBase& Actor) { Actor.bNetStartup = true; };
    AAttackableActorBase* Barrel = SpawnProp(FVector(5000.0, 0.0, 0.0), Placed, FName(TEXT("Barrel_7")));
    ASSERT_NE(Barrel, nullptr);
    // The ID is this readable key followed by its MD5 hash as 32 hex digits. It depends on names
    // alone, so a save written in one session still matches the prop in the next; renaming the
    // prop or the map gives it a new identity.
    const FString Key = Game.World()->GetMapName() + TEXT("_Barrel_7");
    EXPECT_EQ(Barrel->UniqueID.ToString(), Key + TEXT("_") + FMD5::HashStringToGuid(Key).ToString())
        << "the map and object names give the key, the same on every load";
    EXPECT_EQ(FMD5::HashStringToGuid(Key).ToString().Len(), 32);

    // An ID set by hand must survive: the generated one only fills an empty field.
    AAttackableActorBase* Authored = SpawnProp(FVector(5000.0, 0.0, 0.0),
                                               [](AAttackableActorBase& Actor)
                                               {
                                                   Actor.bNetStartup = true;
                                                   Actor.UniqueID = FName(TEXT("Totem_Gate"));
                                               });
    EXPECT_EQ(Authored->UniqueID, FName(TEXT("Totem_Gate")));

    AAttackableActorBase* Spawned =
        SpawnProp(FVector(5000.0, 0.0, 0.0), [](AAttackableActorBase& Actor) { Actor.bIsSave = true; });
    EXPECT_TRUE(Spawned->UniqueID.IsNone()) << "a spawned prop has no key of its own";
    Spawned->SaveUniqueID();
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("saved prop without a UniqueID; nothing saved")));
    // An empty name must never enter the save, or every prop without a key would look used up.
    EXPECT_FALSE(Instance->HasObjectUniqueID(NAME_None));
}

TEST_F(AttackableActorTest, SaveUniqueIDStoresWhereTheFlagsSay)
{
    struct FCase
    {
        bool bUseLevelProgressionSave;
        bool bSaveImmediately;
        bool bInLevel;
        bool bInSave;
    };
    // The first flag alone chooses the store, the level's progression or the save's object list.
    // Saving immediately must not change where the ID goes, so both of its values expect the same.
    const FCase Cases[] = {
        {true, true, true, false},
        {true, false, true, false},
        {false, true, false, true},
        {false, false, false, true},
    };
    int32 Index = 0;
    for (const FCase& Case : Cases)
    {
        // The stores are kept from case to case, so each case needs an ID of its own; a repeated
        // one would still be found from an earlier save.
        const FName ID(*FString::Printf(TEXT("Prop_%d"), Index++));
        AAttackableActorBase* Prop = SpawnProp(FVector(5000.0, 0.0, 0.0),
                                               [&Case, &ID](AAttackableActorBase& Actor)
                                               {
                                                   Actor.UniqueID = ID;
                                                   Actor.bUseLevelProgressionSave =
                                                       Case.bUseLevelProgressionSave;
                                                   Actor.bSaveImmediately = Case.bSaveImmediately;
                                               });
        Prop->SaveUniqueID();
        EXPECT_FALSE(Instance->HasObjectInCurrentLevelProgressionSaveData(ID)) << "nothing unless bIsSave";
        EXPECT_FALSE(Instance->HasObjectUniqueID(ID));
        // Same prop, same ID: only this flag separates the call that stored nothing from the one
        // that must store.
        Prop->bIsSave = true;
        Prop->SaveUniqueID();
        EXPECT_EQ(Instance->HasObjectInCurrentLevelProgressionSaveData(ID), Case.bInLevel) << *ID.ToString();
        EXPECT_EQ(Instance->HasObjectUniqueID(ID), Case.bInSave) << *ID.ToString();
        Prop->Destroy();
    }
}

TEST_F(AttackableActorTest, SavedPropGetsItsLoadEventAtBeginPlay)
{
    // One ID goes into each store before any prop is spawned, since a prop looks itself up at
    // begin play.
    Instance->AddObjectUniqueID(FName(TEXT("Used_Global")));
    Instance->AddObjectToCurrentLevelProgressionSaveData(FName(TEXT("Used_Level")));
    struct FCase
    {
        const TCHAR* ID;
        bool bIsSave;
        bool bUseLevelProgressionSave;
        bool bExpected;
    };
    // The third case looks for a level ID in the save's object list and must miss it, so the
    // stores are kept apart. The fourth is recorded but has saving switched off, and the last was
    // never recorded.
    const FCase Cases[] = {
        {TEXT("Used_Global"), true, false, true}, {TEXT("Used_Level"), true, true, true},
        {TEXT("Used_Level"), true, false, false}, {TEXT("Used_Global"), false, false, false},
        {TEXT("Fresh"), true, false, false},
    };
    for (const FCase& Case : Cases)
    {
        Game.Runs().Log().Clear();
        AAttackableActorBase* Prop = SpawnProp(FVector(5000.0, 0.0, 0.0),
                                               [&Case](AAttackableActorBase& Actor)
                                               {
                                                   Actor.UniqueID = FName(Case.ID);
                                                   Actor.bIsSave = Case.bIsSave;
                                                   Actor.bUseLevelProgressionSave =
                                                       Case.bUseLevelProgressionSave;
                                               });
        EXPECT_EQ(Game.Runs().Log().Contains(TEXT("is saved as used up")), Case.bExpected)
            << Case.ID << " save " << Case.bIsSave << " level " << Case.bUseLevelProgressionSave;
        Prop->Destroy();
    }
}

TEST_F(AttackableActorTest, DistanceRingChangesFireOncePerChange)
{
    // At 1200 units the prop starts outside both rings, so the first change logged is the entry
    // into the outer one.
    AAttackableActorBase* Prop = SpawnProp(Player->GetActorLocation() + FVector(1200.0, 0.0, 0.0));
    ASSERT_NE(Prop, nullptr);
    // A prop without hit points has no ring, as the end of this test shows, so it needs some
    // before it approaches.
    Prop->SetMaxHitPoint(10.0f);
    Prop->ResetHitPoint();
    Game.TickFrames(1);
    EXPECT_EQ(Prop->GetDistanceRing(), EPlayerDistanceRing::None);
    // Eight positions from 1100 down to 400, one frame at each. The small steps let the prop be
    // seen in the outer ring before the inner one, and several frames in the same ring must not
    // log again.
    for (double Distance = 1100.0; Distance >= 400.0; Distance -= 100.0)
    {
        Prop->SetActorLocation(Player->GetActorLocation() + FVector(Distance, 0.0, 0.0));
        Game.TickFrames(1);
    }
    EXPECT_EQ(Prop->GetDistanceRing(), EPlayerDistanceRing::Inner);
    Prop->SetHitPoint(0.0f);
    // The second frame would log the change once more if the prop did not remember its ring.
    Game.TickFrames(2);
    const TArray<FString> Expected = {TEXT("player ring None -> Outer"), TEXT("player ring Outer -> Inner"),
                                      TEXT("player ring Inner -> None")};
    // The lines are compared as one joined text, so the order and the number of changes both count
    // and a failure prints the whole sequence.
    EXPECT_EQ(FString::Join(RingLines(), " | ").ToStdString(), FString::Join(Expected, " | ").ToStdString())
        << "a broken prop has no ring";
}

TEST_F(AttackableActorTest, LaunchSendsThePropAlongItsRotationAndThePoolLeavesItAtRest)
{
    AAttackableActorBase* Prop = SpawnProp(FVector(5000.0, 0.0, 0.0));
    ASSERT_NE(Prop, nullptr);
    EXPECT_FALSE(Prop->PooledProjectile->bSimulating);
    EXPECT_EQ(Prop->PooledProjectile->GetName(), TEXT("PooledProjectileComp"));
    // A yaw of 90 degrees turns the prop's forward axis from X to Y. The launch direction (1, 0,
    // 0) is taken in the prop's own space, so the speed of 500 must appear along Y and nothing
    // along X.
    Prop->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    Prop->LaunchActor(500.0f, 800.0f, FVector(1.0, 0.0, 0.0));
    EXPECT_TRUE(Prop->PooledProjectile->bSimulating);
    EXPECT_NEAR(Prop->PooledProjectile->Velocity.Y, 500.0, 1e-3);
    EXPECT_NEAR(Prop->PooledProjectile->Velocity.X, 0.0, 1e-3);
    EXPECT_FLOAT_EQ(Prop->PooledProjectile->MaxSpeed, 800.0f);
    const FVector Before = Prop->GetActorLocation();
    Game.TickFrames(6);
    // At 500 units per second 40 units take 0.08 s, so the check asks for real movement over the
    // six frames and not for an exact distance.
    EXPECT_GT(Prop->GetActorLocation().Y - Before.Y, 40.0);
    // Drawn from a pool again, it rests until launched.
    Prop->EVENT_OnPoolBeginPlay();
    EXPECT_FALSE(Prop->PooledProjectile->bSimulating);
}

TEST_F(AttackableActorTest, OverlappingPlungeBoxesAllowPlungeUntilTheLastIsLeft)
{
    APlungeAttackTriggerBox* First = Game.World()->SpawnActor<APlungeAttackTriggerBox>();
    APlungeAttackTriggerBox* Second = Game.World()->SpawnActor<APlungeAttackTriggerBox>();
    AAttackableActorBase* Other = SpawnProp(FVector(5000.0, 0.0, 0.0));
    ASSERT_TRUE(First && Second && Other);
    // The test compares against the starting count, so it holds whatever count the player begins
    // with.
    const int32 Before = Player->PlungeAttackEnableCount;
    First->NotifyActorBeginOverlap(Other);
    EXPECT_EQ(Player->PlungeAttackEnableCount, Before) << "only the player counts";
    // The player keeps a count, not a flag: entering both volumes adds 2 and leaving the first
    // takes 1 away. With a flag, leaving the first would forbid the plunge while he still stands
    // in the second.
    First->NotifyActorBeginOverlap(Player);
    Second->NotifyActorBeginOverlap(Player);
    EXPECT_EQ(Player->PlungeAttackEnableCount, Before + 2);
    First->NotifyActorEndOverlap(Player);
    EXPECT_EQ(Player->PlungeAttackEnableCount, Before + 1) << "still inside the second";
    Second->NotifyActorEndOverlap(Player);
    // Back at the starting count, each entry has been matched by one exit; a leftover would allow
    // the plunge everywhere.
    EXPECT_EQ(Player->PlungeAttackEnableCount, Before);
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("the player may plunge attack")));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("the player left the plunge volume")));
}
} // namespace
