// The player's qi drain: the planned rush, the rush to the tracked enemy, every way the drain gives
// its target back, the pair animation and its drain hit (also on a second drain), the lock-on
// restore, chaining into the next drain, the turn toward the follow-up target, the air drain and the
// input transition's condition. The graphs are built in code; the enemies are plain test enemies
// with montage data of their own.
#include "Feature/PlayerFSM/QiDrain/FSMPlayerQiDrain.h"
#include "../PlayerFSMTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/EnemyMontageRecords.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/SkillTagData.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Player/Notify/NotifyQiDrain.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/PlayerFSM/FSMConditionTransitions.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagsManager.h"
#include "InputAction.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Optional.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// An enemy whose mesh has an anim instance. SpawnEnemy plays a montage through it at once, and the
// pair and play-rate checks depend on it.
class AQiDrainTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AQiDrainTestEnemy, ACharacterAIBase)
public:
    AQiDrainTestEnemy() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

// Names the chain passive in the configuration's skill-tag table and equips it, until destroyed.
class FScopedChainPassive
{
public:
    // Makes the passive findable and then grants it. The state looks its passive up by row name,
    // the configuration leads to the table through a soft path, and the table's row gives the tag
    // that the progression record must hold.
    FScopedChainPassive()
    {
        Table = NewObject<UDataTable>();
        Table->SetRowStruct(SkillTagData::StaticStruct());
        SkillTagData Row;
        Row.SkillTag = UGameplayTagsManager::Get().AddNativeGameplayTag(
            FName(TEXT("Player.Skill.Passive.QiDrainTest.Chain")));
        Table->AddRow(FName(UFSMPlayerQiDrain::ChainPassive), Row);
        // Registered under its path before the configuration refers to it, so that the soft
        // pointer can be resolved to this table.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TablePath), Table);
        UConfigGame* Config = GetMutableDefault<UConfigGame>();
        // The configuration is a class default object shared by the whole process, so the old
        // value is kept and put back by the destructor.
        Previous = Config->SkillTagData;
        Config->SkillTagData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TablePath));
        Tag = Row.SkillTag;
        // Owned and equipped: a passive acts only with both.
        Record().AddOwnedSkill(Tag, 0, false);
        Record().EquippedPassiveSkills.AddUnique(Tag);
    }
    // Undoes the constructor. The record is cleared first, and the configuration gets its old
    // table back before the path is unregistered, so it never points at a path that leads nowhere.
    ~FScopedChainPassive()
    {
        Record().EquippedPassiveSkills.Remove(Tag);
        Record().RemoveOwnedSkill(Tag);
        GetMutableDefault<UConfigGame>()->SkillTagData = Previous;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(TablePath));
        Table->MarkAsGarbage();
    }

private:
    // Looks the record up through the current game instance on each call, so that instance has to
    // be alive both when the passive is granted and when it is taken away.
    static SkillCharacterData& Record()
    {
        return IProductionGameInstance::Get()->GetProgressionDataRef().SkillCharacterData;
    }
    static constexpr const TCHAR* TablePath =
        TEXT("/Game/Data/DT_QiDrainTestSkillTags.DT_QiDrainTestSkillTags");
    UDataTable* Table = nullptr;
    FGameplayTag Tag;
    TSoftObjectPtr<UDataTable> Previous;
};

constexpr const TCHAR* DrainEvent = TEXT("Drain");
constexpr const TCHAR* AirDrainEvent = TEXT("AirDrain");
constexpr double PlayerStartX = -1000.0;

// Idle, the drain (chaining into itself, back to Idle when its animation ends) and the air drain
// (back to Idle likewise), entered from Idle by the named notify events. The player stands at
// (-1000, 0) under a camera 2000 cm behind it that looks along +X; its drain track reaches 3000 cm.
class FSMPlayerQiDrainTest : public ::testing::Test
{
protected:
    // The production game instance holds the progression record in which FScopedChainPassive
    // stores the passive.
    FSMPlayerQiDrainTest() : Game(UProductionGameInstance::StaticClass()) {}

    // The order matters: the graph is complete before the player is spawned, the player exists
    // before it is possessed and its components are adjusted, and a last frame runs with
    // everything in place.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder Builder(TEXT("BP_QiDrainGraph"), UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        Builder.Entry(Idle);
        const FSMNodeHandle Drain =
            Builder.AddState(TEXT("QiDrain"), Builder.Root(), UFSMPlayerQiDrain::StaticClass());
        const FSMNodeHandle AirDrain =
            Builder.AddState(TEXT("AirQiDrain"), Builder.Root(), UFSMPlayerAirQiDrain::StaticClass());
        for (const FSMNodeHandle State : {Drain, AirDrain})
        {
            Builder.EditTemplate(State,
                                 [](USMNodeInstance& T) {
                                     // The drain states, the drain track and the lock-on are all
                                     // given this one channel for enemies, so they agree on which
                                     // bodies count. The cast also fits the air drain, which
                                     // derives from the ground drain.
                                     static_cast<UFSMPlayerQiDrain&>(T).EnemyTraceCollisionChannels = {
                                         ECC_GameTraceChannel5};
                                 });
        }
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Drain, DrainEvent);
        FPlayerFSMGame::AddEventTransition(Builder, Idle, AirDrain, AirDrainEvent);
        // A chained drain leaves the state and enters it again. The machine reuses the same
        // instance, so a State pointer taken before the chain still shows the drain that follows.
        Builder.AddTransition(Drain, Drain, 0, UFSMPlayerQiDrainChainTransition::StaticClass());
        Builder.AddTransition(Drain, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
        Builder.AddTransition(AirDrain, Idle, 1, UFSMPlayerAnimationEndTransition::StaticClass());
        Player = Game.SpawnPlayer(Builder);
        ASSERT_NE(Player, nullptr);

        APlayerController* Controller = UGameplayStatics::GetPlayerController(World(), 0);
        ASSERT_NE(Controller, nullptr);
        Controller->Possess(Player);
        Controller->SetViewportSize(FIntPoint(1000, 500));
        AActor* Eye = World()->SpawnActor<AActor>();
        USceneComponent* EyeRoot = NewObject<USceneComponent>(Eye);
        // An actor without a root component has no location to set, so the root comes before
        // SetActorLocation. The rotation stays at zero, which makes the view look along +X.
        Eye->SetRootComponent(EyeRoot);
        EyeRoot->RegisterComponent();
        Eye->SetActorLocation(FVector(PlayerStartX - 2000.0, 0.0, 0.0));
        Controller->SetViewTarget(Eye);
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));

        Track = Player->QiDrainTrackComponent;
        ASSERT_NE(Track, nullptr);
        Track->SetTrackShape(3000.0f, 200.0f, 300.0f);
        Track->ObstacleLineTraceQuery = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_GameTraceChannel5};
        // The lock-on finds the test enemies by their capsules.
        Player->LockTargetComp->LockTargetObjectQueries = {ECC_GameTraceChannel5};
        Player->LockTargetComp->ObstacleLineTraceQuery = {ECC_WorldStatic};

        // The player gets a data asset of its own, so a test can take a montage out of it without
        // changing anything shared.
        PlayerData = Keep(NewObject<UDAPlayerFSM>());
        // The drain montages last 5 s, longer than the tests wait for Idle. A drain that is left
        // within that time was not ended by its own montage running out.
        PlayerData->AnimationAssets.QiDrainAttack = Game.MakeMontage(5.0f);
        PlayerData->AnimationAssets.QiDrainInAir = Game.MakeMontage(5.0f);
        Player->AnimationDataAsset = PlayerData;
        PlayerPair = Game.MakeMontage(1.0f);
        // The enemy's half runs 0.2 s longer than the player's, so the two do not end on the same
        // frame.
        EnemyPair = Game.MakeMontage(1.2f);
        Game.Fixture().TickFrames(1);
    }

    // Marks what tests passed to Keep. Montages from MakeMontage are left to the game, which has a
    // list of its own and is destroyed after this.
    void TearDown() override
    {
        for (UObject* Object : Objects)
        {
            Object->MarkAsGarbage();
        }
    }

    template <class T> T* Keep(T* Object)
    {
        Objects.Add(Object);
        return Object;
    }
    UWorld* World() { return Game.Fixture().World(); }
    void Advance(double Seconds) { Game.Fixture().AdvanceSeconds(Seconds); }

    // An enemy open for a drain, Gap cm beyond its stop distance along +X from the player, playing
    // a long montage at rate 1 and offering the test pair (unless bWithPair is false).
    AQiDrainTestEnemy* SpawnEnemy(double Gap, bool bWithPair = true, double Y = 0.0)
    {
        // Spawned far away and moved later, because the stop distance depends on the enemy and can
        // be asked for only once it exists. The yaw of 180 turns it toward the player.
        auto* Enemy =
            World()->SpawnActor<AQiDrainTestEnemy>(FVector(3000.0, Y, 0.0), FRotator(0.0, 180.0, 0.0));
        Enemy->DisableGravity();
        Enemy->SetMaxHitPoint(1000.0f);
        Enemy->SetHitPoint(1000.0f);
        Enemy->bIsOpenForQiDrain = true;
        // A separate asset per enemy lets a test add pair entries or change a direction for one
        // enemy alone.
        UDACharacterFSM* Montages = Keep(NewObject<UDACharacterFSM>());
        if (bWithPair)
        {
            QiDrainPairAnimation& Entry = Montages->QiDrainPairAnimations.AddDefaulted_GetRef();
            Entry.AnimMontage = PlayerPair;
            Entry.PairMontage = EnemyPair;
        }
        Enemy->ConfigAIAnimMontages = Montages;
        const FVector From = Player->GetActorLocation();
        // Gap counts from the stop distance, not from the player. With a stop distance of 120, a
        // Gap of 200 puts the enemy at -1000 + 120 + 200 = -680. A negative Gap places it closer
        // than the rush would stop.
        Enemy->SetActorLocation(FVector(From.X + Track->GetRushStopDistance(Enemy) + Gap, Y, From.Z));
        // A minute outlasts the tests, so there is a playing montage whose rate shows the slowdown
        // during the rush and the return to 1.
        Enemy->GetMesh()->GetAnimInstance()->Montage_Play(Game.MakeMontage(60.0f), 1.0f);
        return Enemy;
    }

    // Finds the instance whether or not it is active, so tests can set it up before the drain
    // begins. The classes are compared exactly, because the air drain is also a UFSMPlayerQiDrain
    // and a cast could return the wrong one.
    UFSMPlayerQiDrain* DrainState(UClass* Class = UFSMPlayerQiDrain::StaticClass()) const
    {
        TArray<USMStateInstance_Base*> States;
        Player->GetStateMachineBase()->GetAllStateInstances(States);
        for (USMStateInstance_Base* State : States)
        {
            if (State->GetClass() == Class)
            {
                return static_cast<UFSMPlayerQiDrain*>(State);
            }
        }
        return nullptr;
    }
    FString ActiveName() const
    {
        const USMStateInstance_Base* State = FPlayerFSMGame::ActiveState(Player);
        return State ? State->GetNodeName() : FString(TEXT("(none)"));
    }
    // Lets the track find its target, then enters the drain.
    void BeginDrain(const TCHAR* Event = DrainEvent)
    {
        // The track picks its target while time passes, so firing the event right after spawning
        // could enter the drain without one.
        Advance(0.2);
        Game.FireEvent(Player, Event);
    }
    static bool IsPlaying(const ACharacterBase* Character, const UAnimMontage* Montage)
    {
        const UAnimInstance* AnimInstance = Character->GetMesh()->GetAnimInstance();
        return Montage && AnimInstance && AnimInstance->Montage_IsPlaying(Montage);
    }
    // Ticks until the drain state is left, at most Seconds: the seconds it took, or -1.
    double RunUntilIdle(double Seconds)
    {
        int32 Frames = 0;
        // Counts frames of 1/60 s, so 0.5 s allows 30 of them. The state is checked before each
        // tick, which gives 0 for a drain that is already over.
        for (; Frames < Seconds * 60.0; ++Frames)
        {
            if (ActiveName() == TEXT("Idle"))
            {
                return Frames / 60.0;
            }
            Game.Fixture().TickFrames(1);
        }
        // Catches a drain that was left in the very last frame, after the loop made its final
        // check.
        return ActiveName() == TEXT("Idle") ? Frames / 60.0 : -1.0;
    }
    // Not marked, and the montage it plays (if any still does) back at rate 1.
    void ExpectReleased(const AQiDrainTestEnemy* Enemy, const char* Where) const
    {
        EXPECT_FALSE(Enemy->IsGettingQiDrain()) << Where;
        // The pair montage may have replaced the long one and ended, and without a playing montage
        // there is no rate to compare.
        if (Enemy->IsAnyPlayingAnimMontage())
        {
            EXPECT_FLOAT_EQ(Enemy->GetAnimationPlayRate(), 1.0f) << Where;
        }
    }
    // Counts the drain hits the enemy receives into DrainHits.
    void CountDrainHits(AQiDrainTestEnemy* Enemy)
    {
        // Other damage adds nothing. The count runs on over the whole test and is not reset
        // between drains, so expectations are totals.
        Enemy->OnDamageReceived.AddLambda(
            [this](const FHitResult&, const DamageProperty& Damage, const DamageResult&)
            { DrainHits += Damage.bIsQiDrain ? 1 : 0; });
    }

    FPlayerFSMGame Game;
    ARecordingPlayer* Player = nullptr;
    UQiDrainTrackComponent* Track = nullptr;
    UDAPlayerFSM* PlayerData = nullptr;
    UAnimMontage* PlayerPair = nullptr;
    UAnimMontage* EnemyPair = nullptr;
    int32 DrainHits = 0;
    TArray<UObject*> Objects;
};
} // namespace

IMPLEMENT_CLASS(AQiDrainTestEnemy, "/Script/ProductionTests") {}

// Needs no world, because the plan is a static function of its four arguments. It moves in steps
// of 1/120 s: 2000 cm at 4000 cm/s take 0.5 s, and a curve of 0.5 halves the speed and makes it
// 1.0 s. A gap of 10 cm needs 0.0025 s but still costs one whole step, which covers 33 cm.
TEST(FSMPlayerQiDrainPlanTest, ThePlannedRushTimeStepsTheCurveAndKeepsToItsCap)
{
    UCurveFloat* Half = NewObject<UCurveFloat>();
    // A curve with a single key has the same value at every time, so the speed factor is constant
    // over the rush.
    Half->FloatCurve.AddKey(0.0f, 0.5f);
    UCurveFloat* Negative = NewObject<UCurveFloat>();
    // A factor below zero never shortens the distance, so the cap alone ends the stepping.
    Negative->FloatCurve.AddKey(0.0f, -1.0f);
    struct FCase
    {
        const char* Name;
        float Distance;
        float Speed;
        float Cap;
        const UCurveFloat* Curve;
        float Expected;
    };
    const FCase Cases[] = {
        {"NoDistance", 0.0f, 4000.0f, 4.0f, nullptr, 0.0f},
        {"NegativeDistance", -50.0f, 4000.0f, 4.0f, nullptr, 0.0f},
        {"TwoThousandAtFullSpeed", 2000.0f, 4000.0f, 4.0f, nullptr, 0.5f},
        {"HalfSpeedCurveDoublesIt", 2000.0f, 4000.0f, 4.0f, Half, 1.0f},
        {"OneStepCoversAShortGap", 10.0f, 4000.0f, 4.0f, nullptr, 1.0f / 120.0f},
        {"NoSpeedTakesTheCap", 2000.0f, 0.0f, 4.0f, nullptr, 4.0f},
        {"NoCapTakesNothing", 2000.0f, 4000.0f, 0.0f, nullptr, 0.0f},
        {"NegativeCapWithoutSpeed", 2000.0f, 0.0f, -1.0f, nullptr, 0.0f},
        {"FarBeyondTheCap", 100000.0f, 4000.0f, 4.0f, nullptr, 4.0f},
        {"NegativeCurveNeverArrives", 2000.0f, 4000.0f, 4.0f, Negative, 4.0f},
    };
    for (const FCase& Case : Cases)
    {
        // The tolerance is far below one step of 0.0083 s, so a plan that is a single step too
        // long or too short fails.
        EXPECT_NEAR(UFSMPlayerQiDrain::PlanRushTime(Case.Distance, Case.Speed, Case.Cap, Case.Curve),
                    Case.Expected, 1.0e-4)
            << Case.Name;
    }
    Half->MarkAsGarbage();
    Negative->MarkAsGarbage();
}

TEST_F(FSMPlayerQiDrainTest, TheRushPlansFromTheGapAndReachesThePairOrTimesOut)
{
    struct FCase
    {
        const char* Name;
        double Gap;
        float RushSpeed;
        float Planned;
        float Limit;
        bool bPairs;
    };
    const FCase Cases[] = {
        {"InsideTheStopDistance", -20.0, 4000.0f, 0.0f, 0.3f, true},
        {"TwoThousandAway", 2000.0, 4000.0f, 0.5f, 1.05f, true},
        {"NoRushSpeed", 800.0, 0.0f, 4.0f, 4.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        // The previous row's rush moved the player, and SpawnEnemy measures the gap from where the
        // player stands.
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));
        AQiDrainTestEnemy* Enemy = SpawnEnemy(Case.Gap);
        UFSMPlayerQiDrain* State = DrainState();
        ASSERT_NE(State, nullptr);
        // Set before the drain begins, because the rush is planned on entry. The instance is kept
        // between rows, so every row writes its own speed.
        State->RushSpeed = Case.RushSpeed;
        BeginDrain();
        const double StartX = Player->GetActorLocation().X;
        if (Case.bPairs && Case.Gap <= 0.0)
        {
            // Already inside the stop distance, the player has nothing to rush: one frame after
            // entry is enough for the pair.
            Game.Fixture().TickFrames(1);
            EXPECT_TRUE(State->IsPairStarted()) << Case.Name << ": the pair starts at once";
        }
        EXPECT_NEAR(State->GetPlannedRushTime(), Case.Planned, 1.0e-4) << Case.Name;
        EXPECT_NEAR(State->GetRushTimeLimit(), Case.Limit, 1.0e-4) << Case.Name;
        if (Case.bPairs)
        {
            // A margin of 0.1 s beyond the plan leaves time to arrive, and the 1 s pair is still
            // playing when it is checked.
            Advance(Case.Planned + 0.1);
            EXPECT_TRUE(State->IsPairStarted()) << Case.Name;
            EXPECT_TRUE(IsPlaying(Player, PlayerPair)) << Case.Name;
            EXPECT_TRUE(IsPlaying(Enemy, EnemyPair)) << Case.Name;
            EXPECT_EQ(Enemy->QiDrainCount, 1) << Case.Name;
            EXPECT_TRUE(Enemy->IsGettingQiDrain()) << Case.Name;
        }
        else
        {
            EXPECT_TRUE(Enemy->IsGettingQiDrain()) << Case.Name << ": marked during the rush";
            // The target plays in slow motion while the player rushes at it; ExpectReleased later
            // asks for rate 1 again.
            EXPECT_FLOAT_EQ(Enemy->GetAnimationPlayRate(), 0.4f) << Case.Name;
            // Stops just short of the 4 s limit to show that the state is still held. RunUntilIdle
            // below then sees the timeout.
            Advance(3.9);
            EXPECT_EQ(ActiveName(), TEXT("QiDrain")) << Case.Name;
            EXPECT_NEAR(Player->GetActorLocation().X, StartX, 1.0) << Case.Name << ": never moves";
        }
        EXPECT_GE(RunUntilIdle(3.0), 0.0) << Case.Name;
        ExpectReleased(Enemy, Case.Name);
        // Removed so that the track cannot choose this enemy in the next row.
        Enemy->Destroy();
        Game.Fixture().TickFrames(1);
    }
}

// The enemy offers four pairs, and the drain must pick the one whose filter tag fits: whether the
// hit would kill, the enemy's rank and the tags the player carries all count.
TEST_F(FSMPlayerQiDrainTest, ThePairFollowsTheFinishingTagOfALethalDrainAndThePlayersFilterTags)
{
    UAnimMontage* Plain = Game.MakeMontage(1.0f);
    UAnimMontage* Finishing = Game.MakeMontage(1.0f);
    UAnimMontage* DeathBlow = Game.MakeMontage(1.0f);
    UAnimMontage* Volume = Game.MakeMontage(1.0f);
    struct FCase
    {
        const char* Name;
        float HitPoints;
        EEnemyRank Rank;
        bool bInFilterVolume;
        UAnimMontage* Expected;
    };
    // The drain deals 50: 40 hit points die of it. The player stands in no combat room.
    const FCase Cases[] = {
        {"NotLethal", 1000.0f, EEnemyRank::General, false, Plain},
        {"LethalOutsideAnyRoom", 40.0f, EEnemyRank::General, false, Finishing},
        {"LethalElite", 40.0f, EEnemyRank::Elite, false, DeathBlow},
        {"InAFilterVolume", 1000.0f, EEnemyRank::General, true, Volume},
    };
    for (const FCase& Case : Cases)
    {
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));
        // Spawned without the standard pair, which has no filter tags and would compete with the
        // entries added below.
        AQiDrainTestEnemy* Enemy = SpawnEnemy(200.0, false);
        Enemy->SetHitPoint(Case.HitPoints);
        Enemy->EnemyRank = Case.Rank;
        // Fixes the damage at 50, so that the rows with 40 hit points are lethal and those with
        // 1000 are not.
        Enemy->QiDrainPoint.bOverrideQiDrainDamage = true;
        Enemy->QiDrainPoint.QiDrainDamage = 50.0f;
        // The untagged pair comes first, so a drain that simply took the first entry would fail
        // the other three rows.
        const TPair<UAnimMontage*, FGameplayTag> Entries[] = {
            {Plain, FGameplayTag()},
            {Finishing, TAG_QiDrainFilter_CombatRoomFinishing},
            {DeathBlow, TAG_QiDrainFilter_DeathBlow},
            {Volume, TAG_QiDrainFilter}};
        for (const TPair<UAnimMontage*, FGameplayTag>& Entry : Entries)
        {
            QiDrainPairAnimation& Pair =
                Enemy->ConfigAIAnimMontages->QiDrainPairAnimations.AddDefaulted_GetRef();
            Pair.AnimMontage = Entry.Key;
            Pair.PairMontage = EnemyPair;
            // An empty tag is not added, which leaves the plain pair with an empty filter.
            if (Entry.Value.IsValid())
            {
                Pair.FilterTags.AddTag(Entry.Value);
            }
        }
        if (Case.bInFilterVolume)
        {
            Player->AddQiDrainFilters({TAG_QiDrainFilter});
        }
        BeginDrain();
        Advance(0.2);
        EXPECT_TRUE(DrainState()->IsPairStarted()) << Case.Name;
        EXPECT_TRUE(IsPlaying(Player, Case.Expected)) << Case.Name;
        EXPECT_GE(RunUntilIdle(2.0), 0.0) << Case.Name;
        if (Case.bInFilterVolume)
        {
            // The filter sits on the player, who outlives the row, so it has to be taken off again
            // by hand.
            Player->RemoveQiDrainFilters({TAG_QiDrainFilter});
        }
        Enemy->Destroy();
        Game.Fixture().TickFrames(1);
    }
}

// Two rows fail for lack of something to play, and two break off a running pair. Whatever the
// reason, the enemy must be unmarked and at its normal rate, the state must have dropped its
// target, and the burning drain must run again.
TEST_F(FSMPlayerQiDrainTest, EveryWayOutGivesTheTargetBackAndLeavesTheState)
{
    struct FCase
    {
        const char* Name;
        bool bDrainMontage;
        bool bPairOffered;
        // Run once the pair plays (when it does).
        TFunction<void(ARecordingPlayer&)> DuringPair;
    };
    const FCase Cases[] = {
        {"NoDrainMontage", false, true, nullptr},
        {"NoPairAnimation", true, false, nullptr},
        {"PlayerPairMontageCut", true, true,
         [this](ARecordingPlayer& Drainer)
         { Drainer.GetMesh()->GetAnimInstance()->Montage_Stop(0.0f, PlayerPair); }},
        {"CancelWindowEndsThePairing", true, true,
         [](ARecordingPlayer& Drainer) { Drainer.OnAnimationCancelWindowChanged.Broadcast(true); }},
    };
    // Kept here because NoDrainMontage clears the field, and the rows after it need the montage
    // back.
    UAnimMontage* DrainMontage = PlayerData->AnimationAssets.QiDrainAttack;
    for (const FCase& Case : Cases)
    {
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));
        PlayerData->AnimationAssets.QiDrainAttack = Case.bDrainMontage ? DrainMontage : nullptr;
        // Starts from false, so that finding it true during the pair shows this drain paused it.
        Player->bIsBurningDrainPaused = false;
        AQiDrainTestEnemy* Enemy = SpawnEnemy(200.0, Case.bPairOffered);
        BeginDrain();
        UFSMPlayerQiDrain* State = DrainState();
        // The first two rows have no function and never reach a pair, so the checks inside do not
        // apply to them.
        if (Case.DuringPair)
        {
            Advance(0.2);
            ASSERT_TRUE(State->IsPairStarted()) << Case.Name;
            EXPECT_TRUE(Player->bIsBurningDrainPaused) << Case.Name << ": the buff's drain waits";
            Case.DuringPair(*Player);
        }
        // At most 0.2 s of the 1 s pair have played, so at least 0.8 s remain. Leaving within 0.5
        // s therefore comes from the interruption and not from the pair's natural end.
        const double Took = RunUntilIdle(0.5);
        EXPECT_GE(Took, 0.0) << Case.Name;
        ExpectReleased(Enemy, Case.Name);
        EXPECT_EQ(State->TargetCharacterAI.Get(), nullptr) << Case.Name;
        EXPECT_FALSE(Player->bIsBurningDrainPaused) << Case.Name;
        Enemy->Destroy();
        Game.Fixture().TickFrames(1);
    }
    PlayerData->AnimationAssets.QiDrainAttack = DrainMontage;
}

TEST_F(FSMPlayerQiDrainTest, ARushIntoAWallIsCalledStuckAfterTwoShortFramesAndItsTime)
{
    AQiDrainTestEnemy* Enemy = SpawnEnemy(2000.0);
    // A body the rush-path test and the sight line let through (a pawn) but the player runs into.
    const double WallX = PlayerStartX + 600.0;
    AActor* Wall = World()->SpawnActor<AActor>();
    UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
    Wall->SetRootComponent(Box);
    Box->SetBoxExtent(FVector(20.0, 400.0, 300.0));
    Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
    // Set after the profile, because a profile brings its own object type and would overwrite this
    // one.
    Box->SetCollisionObjectType(ECC_Pawn);
    Box->RegisterComponent();
    Box->SetWorldLocation(FVector(WallX, 0.0, 100.0));
    BeginDrain();
    UFSMPlayerQiDrain* State = DrainState();
    ASSERT_TRUE(State->IsRushing());
    EXPECT_NEAR(State->GetRushTimeLimit(), 1.05f, 1.0e-4);

    // 600 cm at 4000 cm/s reach the wall after 0.15 s; stuck 0.12 s later, long before the limit.
    const double Took = RunUntilIdle(1.0);
    // The expected time is 0.15 + 0.12 = 0.27 s. The lower bound rules out giving up before the
    // wall has stopped the player for a while, and the upper one rules out waiting for the limit.
    EXPECT_GE(Took, 0.2);
    EXPECT_LT(Took, 0.45);
    EXPECT_LT(Player->GetActorLocation().X, WallX);
    EXPECT_FALSE(State->IsPairStarted());
    ExpectReleased(Enemy, "stuck");
}

// Repeats the drain on the same enemy, so anything left over from the first one, such as a hit
// already marked as done, would show in the second.
TEST_F(FSMPlayerQiDrainTest, EachDrainLandsOneHitAlsoTheSecond)
{
    AQiDrainTestEnemy* Enemy = SpawnEnemy(200.0);
    CountDrainHits(Enemy);
    FGameplayTagContainer Tags;
    for (int32 Drain = 1; Drain <= 2; ++Drain)
    {
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));
        // The hit of the previous drain closed the opening, and a closed enemy is not tracked.
        Enemy->bIsOpenForQiDrain = true;
        BeginDrain();
        Advance(0.2);
        ASSERT_TRUE(DrainState()->IsAttackPending()) << "drain " << Drain;
        Player->OnNotifyQiDrainAttack.Broadcast(Tags);
        // The second notify of the same drain must do nothing, because the hit is no longer
        // pending after the first.
        Player->OnNotifyQiDrainAttack.Broadcast(Tags);
        EXPECT_EQ(DrainHits, Drain) << "one hit per drain";
        EXPECT_FALSE(Enemy->CanTakeQiDrain()) << "the opening closes with the hit";
        EXPECT_GE(RunUntilIdle(2.0), 0.0) << "drain " << Drain;
        ExpectReleased(Enemy, "after the drain");
    }
    // The state has been left, so the notify finds no drain that would turn it into a hit.
    Player->OnNotifyQiDrainAttack.Broadcast(Tags);
    EXPECT_EQ(DrainHits, 2) << "no drain, no hit";
}

// Chaining needs both the passive and an input that is still held when the chain notify arrives.
// The rows take away one of the two at a time, and the first drain must then carry on undisturbed.
TEST_F(FSMPlayerQiDrainTest, AHeldInputThroughTheChainNotifyEntersTheNextDrain)
{
    struct FCase
    {
        const char* Name;
        bool bPassive;
        bool bHoldThrough;
        bool bChains;
    };
    const FCase Cases[] = {
        {"HeldWithThePassive", true, true, true},
        {"ReleasedBefore", true, false, false},
        {"HeldWithoutThePassive", false, true, false},
    };
    for (const FCase& Case : Cases)
    {
        // Destroyed at the end of the row, which takes the passive away again before
        // HeldWithoutThePassive runs.
        TOptional<FScopedChainPassive> Passive;
        if (Case.bPassive)
        {
            Passive.Emplace();
        }
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));
        AQiDrainTestEnemy* First = SpawnEnemy(200.0);
        // Farther away and 300 cm to the side, so the first drain prefers the other enemy, as the
        // assert below confirms.
        AQiDrainTestEnemy* Next = SpawnEnemy(600.0, true, 300.0);
        BeginDrain();
        UFSMPlayerQiDrain* State = DrainState();
        ASSERT_EQ(State->TargetCharacterAI.Get(), First) << Case.Name;
        Advance(0.2);
        ASSERT_TRUE(State->IsPairStarted()) << Case.Name;
        // The hit closes the first enemy's opening, which leaves Next as the enemy open for the
        // following drain.
        Player->OnNotifyQiDrainAttack.Broadcast(FGameplayTagContainer());
        State->OnInputHoldPerformed(FInputActionInstance());
        if (!Case.bHoldThrough)
        {
            State->OnInputHoldFinished(FInputActionInstance());
        }
        // Comes after the hold and its possible release, because the notify is the moment at which
        // the input counts. The frame after it lets the machine take the transition.
        Player->OnNotifyQiDrainChainEvent.Broadcast();
        Game.Fixture().TickFrames(1);

        // The name is the same whether the drain chained or went on, so the target and the
        // previous state type have to tell the two apart.
        EXPECT_EQ(ActiveName(), TEXT("QiDrain")) << Case.Name;
        if (Case.bChains)
        {
            ExpectReleased(First, Case.Name);
            EXPECT_EQ(State->TargetCharacterAI.Get(), Next) << Case.Name;
            EXPECT_EQ(Player->GetPreviousStateType(), EFSMPlayerStateType::QiDrain) << Case.Name;
            EXPECT_TRUE(State->IsRushing()) << Case.Name;
            EXPECT_TRUE(Next->IsGettingQiDrain()) << Case.Name;
        }
        else
        {
            EXPECT_EQ(State->TargetCharacterAI.Get(), First) << Case.Name << ": the drain goes on";
            EXPECT_TRUE(Player->IsPlayingPairAnimation()) << Case.Name;
        }
        EXPECT_GE(RunUntilIdle(3.0), 0.0) << Case.Name;
        ExpectReleased(First, Case.Name);
        ExpectReleased(Next, Case.Name);
        First->Destroy();
        Next->Destroy();
        Game.Fixture().TickFrames(1);
    }
}

// The drain switches the lock-on off while the pair plays and settles it when it ends: the old
// target if it still lives, another one if it died, and none if nothing was locked before.
TEST_F(FSMPlayerQiDrainTest, TheLockOnComesBackOnTheOldTargetWhileItLivesElseOnTheNextOne)
{
    enum class EExpect
    {
        OldTarget,
        AnotherTarget,
        None,
    };
    struct FCase
    {
        const char* Name;
        bool bLockedAtStart;
        bool bOldTargetDies;
        EExpect Expected;
    };
    const FCase Cases[] = {
        {"LivingOldTarget", true, false, EExpect::OldTarget},
        {"DeadOldTargetAutoLocksTheNext", true, true, EExpect::AnotherTarget},
        {"NoLockAtTheStart", false, false, EExpect::None},
    };
    for (const FCase& Case : Cases)
    {
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));
        AQiDrainTestEnemy* Drained = SpawnEnemy(200.0);
        AQiDrainTestEnemy* Locked = SpawnEnemy(700.0, true, 250.0);
        // Closed for a drain, so that the track picks the other enemy and the locked one stays a
        // bystander.
        Locked->bIsOpenForQiDrain = false;
        if (Case.bLockedAtStart)
        {
            ASSERT_TRUE(Player->ActivateLockTargetWithSpecificCharacter(Locked)) << Case.Name;
        }
        BeginDrain();
        Advance(0.2);
        ASSERT_TRUE(DrainState()->IsPairStarted()) << Case.Name;
        EXPECT_EQ(Player->GetLockTargetActor(), nullptr) << Case.Name << ": the lock is off during the pair";
        if (Case.bOldTargetDies)
        {
            // Killed while the lock is off, so the drain learns of the death only when it tries to
            // restore the lock.
            Locked->SetHitPoint(0.0f);
        }
        EXPECT_GE(RunUntilIdle(2.0), 0.0) << Case.Name;
        // Read after the state is left, since the lock comes back at the end of the drain.
        const AActor* Now = Player->GetLockTargetActor();
        switch (Case.Expected)
        {
        case EExpect::OldTarget:
            EXPECT_EQ(Now, Locked) << Case.Name;
            break;
        case EExpect::AnotherTarget:
            EXPECT_NE(Now, nullptr) << Case.Name;
            // Any other enemy will do; what counts is that the lock does not return to the dead
            // one.
            EXPECT_NE(Now, Locked) << Case.Name;
            break;
        case EExpect::None:
            EXPECT_EQ(Now, nullptr) << Case.Name;
            break;
        }
        // The lock belongs to the player and would otherwise carry over into the next row, where
        // NoLockAtTheStart expects none.
        Player->DeactivateLockTarget();
        Drained->Destroy();
        Locked->Destroy();
        Game.Fixture().TickFrames(1);
    }
}

TEST_F(FSMPlayerQiDrainTest, TheTurnWindowFacesTheFollowUpTargetOverItsLength)
{
    struct FCase
    {
        const char* Name;
        float WindowLength;
        double HalfwayYaw;
    };
    // The follow-up stands behind the player, 31 degrees off: the drain turns its back to it.
    const double GoalYaw = FMath::RadiansToDegrees(FMath::Atan2(-300.0, -500.0)) + 180.0;
    // After 0.25 s a window of 0.5 s is half over, so about 15.5 of the 31 degrees are done. A
    // window without length makes the whole turn at once.
    const FCase Cases[] = {{"HalfASecond", 0.5f, GoalYaw / 2.0}, {"NoLength", 0.0f, GoalYaw}};
    for (const FCase& Case : Cases)
    {
        Player->SetActorLocation(FVector(PlayerStartX, 0.0, Player->GetActorLocation().Z));
        Player->SetActorRotation(FRotator::ZeroRotator);
        // A gap of -10 puts the enemy inside the stop distance, so the pair starts on the next
        // frame without a rush that would move the player.
        AQiDrainTestEnemy* Enemy = SpawnEnemy(-10.0);
        Enemy->ConfigAIAnimMontages->QiDrainPairAnimations[0].Direction = EQiDrainDirection::Backward;
        AQiDrainTestEnemy* FollowUp = SpawnEnemy(0.0, false);
        // Not open for a drain, so it cannot become the drain's target and is left to be the
        // follow-up.
        FollowUp->bIsOpenForQiDrain = false;
        // Placed relative to the player after SpawnEnemy, which can put enemies only on the +X
        // side.
        FollowUp->SetActorLocation(Player->GetActorLocation() + FVector(-500.0, -300.0, 0.0));
        BeginDrain();
        Game.Fixture().TickFrames(1);
        UFSMPlayerQiDrain* State = DrainState();
        ASSERT_TRUE(State->IsPairStarted()) << Case.Name;
        EXPECT_EQ(State->GetFollowUpTarget(), FollowUp) << Case.Name;
        EXPECT_EQ(State->GetChosenDirection(), EQiDrainDirection::Backward) << Case.Name;
        // Taken once the pair is running, so the check measures the turn of the window alone and
        // not any rotation made on entry.
        const double StartYaw = Player->GetActorRotation().Yaw;

        UNotifyRotatingCharacterDuringQiDrain* Window =
            Keep(NewObject<UNotifyRotatingCharacterDuringQiDrain>());
        // Called directly, because the test montages carry no notifies. The state learns of the
        // window through the mesh's owner, just as it would from a montage.
        Window->NotifyBegin(Player->GetMesh(), nullptr, Case.WindowLength, FAnimNotifyEventReference());
        EXPECT_TRUE(State->IsTurning()) << Case.Name;
        Advance(0.25);
        // The full turn in half a second is about 62 degrees per second, or one degree per frame,
        // so 1.5 degrees allow for a single frame of difference.
        EXPECT_NEAR(Player->GetActorRotation().Yaw, StartYaw + Case.HalfwayYaw, 1.5) << Case.Name;
        Window->NotifyEnd(Player->GetMesh(), nullptr, FAnimNotifyEventReference());
        EXPECT_FALSE(State->IsTurning()) << Case.Name;
        EXPECT_GE(RunUntilIdle(2.0), 0.0) << Case.Name;
        Enemy->Destroy();
        FollowUp->Destroy();
        Game.Fixture().TickFrames(1);
    }
}

// The air drain shares the rush and the pair with the ground drain but plays a montage of its own
// and blocks the falling jump until it is over.
TEST_F(FSMPlayerQiDrainTest, TheAirDrainPlaysItsMontageAndHoldsTheFallingJumpFlagOff)
{
    AQiDrainTestEnemy* Enemy = SpawnEnemy(400.0);
    auto* Machine = Cast<UFSMPlayerStateMachineBase>(Player->GetStateMachineBase());
    ASSERT_NE(Machine, nullptr);
    // Set to true first, so that both the switch to false and the return to true can be seen.
    Machine->bCanFallingJump = true;
    BeginDrain(AirDrainEvent);
    EXPECT_EQ(ActiveName(), TEXT("AirQiDrain"));
    // Checked right after entry, while the 400 cm gap is still being crossed and the pair has not
    // yet replaced the montage.
    EXPECT_TRUE(IsPlaying(Player, PlayerData->AnimationAssets.QiDrainInAir));
    EXPECT_FALSE(Machine->bCanFallingJump);
    EXPECT_GE(RunUntilIdle(2.5), 0.0);
    EXPECT_TRUE(Machine->bCanFallingJump);
    ExpectReleased(Enemy, "after the air drain");
}

// The transition is created on its own, outside any graph, and its condition is called directly,
// so no input has to be simulated.
TEST_F(FSMPlayerQiDrainTest, TheInputTransitionOpensOnlyOnATrackedTargetNoDrainHolds)
{
    AQiDrainTestEnemy* Enemy = SpawnEnemy(400.0);
    UFSMPlayerInputQiDrain* Transition = Keep(NewObject<UFSMPlayerInputQiDrain>());
    // Asked before Player is assigned: the condition must answer false rather than follow the null
    // pointer.
    EXPECT_FALSE(Transition->CheckAdditionalCondition()) << "no player";
    Transition->Player = Player;
    struct FCase
    {
        const char* Name;
        bool bOpen;
        bool bBeingDrained;
        bool bExpected;
    };
    const FCase Cases[] = {
        {"TrackedAndFree", true, false, true},
        {"AlreadyBeingDrained", true, true, false},
        {"ClosedForADrain", false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        Enemy->bIsOpenForQiDrain = Case.bOpen;
        Enemy->SetIsGettingQiDrained(Case.bBeingDrained);
        // Gives the track time to notice the changed flags, since it may still hold its target
        // from the row before.
        Advance(0.2);
        EXPECT_EQ(Transition->CheckAdditionalCondition(), Case.bExpected) << Case.Name;
        // Clears the mark, so that AlreadyBeingDrained does not leave a marked enemy to the next
        // row.
        Enemy->SetIsGettingQiDrained(false);
    }
}
