// The montage notifies that act on the player: its notify counters, cancel and buffer events,
// turn rates and facing, the stomp and the counter stance in its damage.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/CombatNotify/Defence/NotifyCounterDamageMultiplier.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandGettingStepAttack.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/Notify/NotifyAnimCancelByOverHeat.h"
#include "Feature/Player/Notify/NotifyAnticipationCancel.h"
#include "Feature/Player/Notify/NotifyAutoDeflect.h"
#include "Feature/Player/Notify/NotifyBufferingInput.h"
#include "Feature/Player/Notify/NotifyDodgePerfect.h"
#include "Feature/Player/Notify/NotifyDodgeSuccess.h"
#include "Feature/Player/Notify/NotifyInputBuffer.h"
#include "Feature/Player/Notify/NotifyInvertDesiredRotation.h"
#include "Feature/Player/Notify/NotifyOverrideRotateRate.h"
#include "Feature/Player/Notify/NotifyPerformOverheadDodge.h"
#include "Feature/Player/Notify/NotifyPlayerPreventInputMovement.h"
#include "Feature/Player/Notify/NotifyPreventDesiredMovement.h"
#include "Feature/Player/Notify/NotifyRotateToAttackingTargetState.h"
#include "Feature/Player/Notify/NotifySkillAttackWindow.h"
#include "Feature/Player/Notify/NotifyStepEnemyAttack.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records the commands an enemy receives.
class ACommandTestEnemy : public ACharacterAIBase
{
    // Pairs with IMPLEMENT_CLASS below, which registers HandleCommand and its parameter name so
    // that a dynamic delegate can be bound to it.
    DECLARE_CLASS(ACommandTestEnemy, ACharacterAIBase)
public:
    // Keeps the pointer and not a copy, so a test inspects the very object that was sent.
    void HandleCommand(UCommandBase* Command) { Commands.Add(Command); }
    TArray<UCommandBase*> Commands;
};

// The helpers play the part of the animation system: they call a notify on Mesh with no animation
// and an empty event reference. Notifies made through Make are collected in Garbage and released
// after the test.
class PlayerNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Mesh = Player->GetMesh();
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the objects are marked
        // while Game still exists.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // An object created without this helper must be added to Garbage by hand, as the stomp test
    // does for its unplaced player.
    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }
    void Begin(UAnimNotifyState* Notify, float Duration = 1.0f)
    {
        Notify->NotifyBegin(Mesh, nullptr, Duration, FAnimNotifyEventReference());
    }
    void Tick(UAnimNotifyState* Notify, float DeltaSeconds)
    {
        Notify->NotifyTick(Mesh, nullptr, DeltaSeconds, FAnimNotifyEventReference());
    }
    void End(UAnimNotifyState* Notify) { Notify->NotifyEnd(Mesh, nullptr, FAnimNotifyEventReference()); }
    // The location is absolute, so callers add their offset to the player's position. No rotation
    // is passed, as the turn tests depend on position alone.
    AActor* SpawnTarget(const FVector& Location)
    {
        return Game.World()->SpawnActor(ACharacterBase::StaticClass(), &Location, nullptr);
    }

    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    // Begin, Tick and End act on this mesh. It starts as the player's, and a test may point it at
    // another character.
    USkeletalMeshComponent* Mesh = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(ACommandTestEnemy, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"});
}

TEST_F(PlayerNotifyTest, OverlappingCounterWindowsHoldUntilTheLastEndsAndAnUnmatchedEndStaysAtZero)
{
    // Two separate objects of one class stand for two overlapping windows, so the count has to
    // live on the player and not in a notify.
    struct FCase
    {
        UNotifyPlayerNotifyTypeState* First;
        UNotifyPlayerNotifyTypeState* Second;
        EPlayerNotifyType Type;
    };
    const FCase Cases[] = {
        {Make<UNotifyPlayerPreventInputMovement>(), Make<UNotifyPlayerPreventInputMovement>(),
         EPlayerNotifyType::PreventInputMovement},
        {Make<UNotifyPreventDesiredMovement>(), Make<UNotifyPreventDesiredMovement>(),
         EPlayerNotifyType::PreventDesiredMovement},
        {Make<UNotifyDodgeSuccess>(), Make<UNotifyDodgeSuccess>(), EPlayerNotifyType::DodgeSuccess},
        {Make<UNotifyDodgePerfect>(), Make<UNotifyDodgePerfect>(), EPlayerNotifyType::DodgePerfect},
        {Make<UNotifyPerformOverheadDodge>(), Make<UNotifyPerformOverheadDodge>(),
         EPlayerNotifyType::PerformOverheadDodge},
    };
    for (const FCase& Case : Cases)
    {
        // The enum value doubles as the index into the player's counter array.
        const int32 Index = static_cast<int32>(Case.Type);
        SCOPED_TRACE(Index);
        // Reads the array again on every call, so it shows the count at that moment. The counter
        // is widened to int32 for the comparison.
        const auto Count = [&] { return static_cast<int32>(Player->GetNotifyCharacter()[Index]); };
        // The counters are unsigned bytes, so a plain decrement at 0 would wrap to 255 and leave
        // the state active.
        End(Case.First);
        EXPECT_EQ(Count(), 0) << "an end without a begin";
        Begin(Case.First);
        Begin(Case.Second);
        EXPECT_EQ(Count(), 2);
        // The window that began first ends first. The count goes from 2 to 1, so the state must
        // remain active for the second one.
        End(Case.First);
        EXPECT_TRUE(Player->IsNotifyCharacterActive(Index)) << "the second still runs";
        End(Case.Second);
        EXPECT_FALSE(Player->IsNotifyCharacterActive(Index));
        // One end too many after a full cycle, as opposed to the one before any begin above.
        End(Case.Second);
        EXPECT_EQ(Count(), 0);
        // Counters cannot be negative, so a sum of 0 proves that each of them is 0. The sum is an
        // int32 so that it cannot wrap back to 0 itself.
        int32 Others = 0;
        for (const uint8 Counter : Player->GetNotifyCharacter())
        {
            Others += Counter;
        }
        EXPECT_EQ(Others, 0) << "no other counter moved";
    }
}

TEST_F(PlayerNotifyTest, CancelAndBufferNotifiesReachOnlyThePlayer)
{
    // Events and sampled states go into one list, so the final comparison checks their order as
    // well as their number.
    TArray<FString> Log;
    Player->OnAnticipationCancelWindowChanged.AddLambda(
        [&Log](bool bOpen) { Log.Add(bOpen ? TEXT("anticipation open") : TEXT("anticipation closed")); });
    Player->OnInputBufferEvent.AddLambda([&Log] { Log.Add(TEXT("input buffer")); });
    auto* Anticipation = Make<UNotifyAnticipationCancel>();
    auto* Buffering = Make<UNotifyBufferingInput>();
    auto* BufferPoint = Make<UNotifyInputBuffer>();
    auto* Overheat = Make<UNotifyAnimCancelByOverHeat>();
    auto* Skill = Make<UNotifySkillAttackWindow>();
    auto* Deflect = Make<UNotifyAutoDeflect>();
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_NE(Enemy, nullptr);
    UInputBufferComponent* InputBuffer = Player->GetInputBufferComponent();
    ASSERT_NE(InputBuffer, nullptr);

    // The enemy goes first. Its pass may add just the sampled line with zeros, and any event
    // before that line would show that a notify had reached the player from a foreign mesh.
    for (USkeletalMeshComponent* Owner : {Enemy->GetMesh(), Player->GetMesh()})
    {
        // Redirects Begin and End to this owner; the one-shot notify below is given the owner
        // directly.
        Mesh = Owner;
        Begin(Anticipation);
        Begin(Buffering);
        Begin(Skill);
        Begin(Deflect);
        BufferPoint->Notify(Owner, nullptr, FAnimNotifyEventReference());
        // Sampled while the windows are open. The buffering flag is the player's in both passes,
        // and the window count adds up both characters, so an entry on the enemy would show too.
        Log.Add(FString::Printf(TEXT("buffering %d, windows %d"), InputBuffer->IsBufferingInput() ? 1 : 0,
                                Player->Notifies.Num() + Enemy->Notifies.Num()));
        // The windows close in the reverse order of their opening, so the anticipation event comes
        // last.
        End(Deflect);
        End(Skill);
        End(Buffering);
        End(Anticipation);
    }
    // Taken after both passes, so a window left open or buffering left on by either owner would be
    // seen here.
    Log.Add(FString::Printf(TEXT("buffering %d, windows %d"), InputBuffer->IsBufferingInput() ? 1 : 0,
                            Player->Notifies.Num() + Enemy->Notifies.Num()));
    // In the player's pass four windows are begun, but the count is 2: two of them are kept as
    // entries in Notifies, while the others show through the anticipation event and the buffering
    // flag.
    EXPECT_EQ(Log, TArray<FString>({TEXT("buffering 0, windows 0"), TEXT("anticipation open"),
                                    TEXT("input buffer"), TEXT("buffering 1, windows 2"),
                                    TEXT("anticipation closed"), TEXT("buffering 0, windows 0")}))
        << *FString::Join(Log, TEXT(", "));
    Overheat->Notify(Enemy->GetMesh(), nullptr, FAnimNotifyEventReference());
    Overheat->Notify(Player->GetMesh(), nullptr, FAnimNotifyEventReference());
}

TEST_F(PlayerNotifyTest, NestedRotateRateWindowsRestoreTheRateWhenTheLastEnds)
{
    UDesiredMovementComponent* DesiredMovement = Player->GetDesiredMovementComponent();
    ASSERT_NE(DesiredMovement, nullptr);
    // Read before any window begins, because it is the value the last end has to bring back.
    const float Default = DesiredMovement->GetDefaultMovementRotationRate();
    auto* Outer = Make<UNotifyOverrideRotateRate>();
    Outer->OverrideRotateRate = 40.0f;
    auto* Inner = Make<UNotifyOverrideRotateRate>();
    Inner->OverrideRotateRate = 5.0f;
    EXPECT_EQ(Outer->GetNotifyName(), TEXT("Override Rotate Rate"));
    // Begins and ends move this counter, and the rate returns to its default when it reaches 0.
    const int32 Counter = static_cast<int32>(EPlayerNotifyType::OverrideRotateRate);
    TArray<FString> Log;
    // Logs the rate and the counter together. The %g format prints whole rates without decimals,
    // so 40.0f becomes "40".
    const auto Note = [&](const TCHAR* What)
    {
        Log.Add(FString::Printf(TEXT("%s: %g (%d)"), What, DesiredMovement->GetMovementRotationRate(),
                                Player->GetNotifyCharacter()[Counter]));
    };

    Begin(Outer);
    Note(TEXT("outer"));
    Begin(Inner);
    Note(TEXT("inner"));
    End(Inner);
    Note(TEXT("inner ends"));
    End(Outer);
    Note(TEXT("outer ends"));
    // The counter is already 0, so this end must neither lower it nor change the rate.
    End(Outer);
    Note(TEXT("an extra end"));
    // After the inner end the rate stays at 5 and does not go back to 40: an end restores nothing
    // while the counter is above 0. The rates are not kept on a stack.
    EXPECT_EQ(Log, TArray<FString>({TEXT("outer: 40 (1)"), TEXT("inner: 5 (2)"), TEXT("inner ends: 5 (1)"),
                                    FString::Printf(TEXT("outer ends: %g (0)"), Default),
                                    FString::Printf(TEXT("an extra end: %g (0)"), Default)}))
        << *FString::Join(Log, TEXT(", "));
}

TEST_F(PlayerNotifyTest, ARangeRelativeTurnEndsFacingTheTargetWithTheWindow)
{
    // Yaw 0 faces +X and the target stands 500 units along +Y, so facing it means a yaw of 90.
    Player->SetActorRotation(FRotator::ZeroRotator);
    Player->SoftLockPlayerComp->SoftLockTarget =
        SpawnTarget(Player->GetActorLocation() + FVector(0.0, 500.0, 0.0));
    auto* Turn = Make<UNotifyRotateToAttackingTargetState>();
    Turn->bNotifyRangeRelativeSpeed = true;

    Begin(Turn, 0.5f);
    // Half of the 0.5 s window turns half of the 90 degrees, which gives 45.
    Tick(Turn, 0.25f);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 45.0, 1e-3);
    Tick(Turn, 0.25f);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3);
    // This tick lies beyond the 0.5 s given at the begin, so the turn must already be complete and
    // hold still.
    Tick(Turn, 0.25f);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3) << "the turn does not overshoot past the window";
    End(Turn);

    Player->SetActorRotation(FRotator::ZeroRotator);
    // Fetched while the soft lock is still set, because the next line clears it and the same actor
    // is needed again later.
    AActor* Target = Player->GetAttackingTarget();
    Player->SoftLockPlayerComp->SoftLockTarget = nullptr;
    Begin(Turn, 0.5f);
    Tick(Turn, 0.25f);
    // The first half of the window passed without a target, so the remaining 0.25 s must cover the
    // full 90 degrees. A speed fixed at the begin for the whole window would reach just 45.
    Player->SoftLockPlayerComp->SoftLockTarget = Target;
    Tick(Turn, 0.25f);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3) << "a target found late is faced by the end";
    End(Turn);

    Player->SetActorRotation(FRotator::ZeroRotator);
    // With a duration of 0 there is no time to spread the turn over, so a single tick has to
    // finish it without dividing by the length.
    Begin(Turn, 0.0f);
    Tick(Turn, 1.0f / 60.0f);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 1e-3) << "a window without length faces at once";
    End(Turn);
}

TEST_F(PlayerNotifyTest, TurningSkipsNearAndFarTargetsAndPrefersTheExecutionTarget)
{
    const FVector At = Player->GetActorLocation();
    struct FCase
    {
        const char* Name;
        FVector Offset;
        bool bStrikeTarget;
        bool bRangeRelative;
        double ExpectedYaw;
    };
    // Targets 8 or 6000 units away leave the yaw at 0, and so does one straight above, which gives
    // no horizontal direction. At the constant rate, 20 degrees in 0.1 s means 200 degrees a
    // second. The strike target stands at -Y, so -90 tells it apart from the soft lock target at
    // +Y, which would give 90.
    const FCase Cases[] = {
        {"8 cm away", {0, 8, 0}, false, true, 0.0},
        {"beyond the minimum distance", {0, 6000, 0}, false, true, 0.0},
        {"right above", {0, 0, 300}, false, true, 0.0},
        {"constant rate", {0, 500, 0}, false, false, 20.0},
        {"the strike target first", {0, -500, 0}, true, true, -90.0},
    };
    auto* Turn = Make<UNotifyRotateToAttackingTargetState>();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Player->SetActorRotation(FRotator::ZeroRotator);
        AActor* Target = SpawnTarget(At + Case.Offset);
        // In the strike case the soft lock gets a rival on the opposite side; otherwise both names
        // refer to the one target.
        Player->SoftLockPlayerComp->SoftLockTarget =
            Case.bStrikeTarget ? SpawnTarget(At + FVector(0, 500, 0)) : Target;
        if (Case.bStrikeTarget)
        {
            Player->GetExecutionStrikeComponent()->SetTarget(Target);
        }
        Turn->bNotifyRangeRelativeSpeed = Case.bRangeRelative;
        // Window and tick have the same length, so a range-relative turn would be complete after
        // this one tick. A yaw of 0 therefore means that no turn took place, not that it was cut
        // short.
        Begin(Turn, 0.1f);
        Tick(Turn, 0.1f);
        End(Turn);
        EXPECT_NEAR(Player->GetActorRotation().Yaw, Case.ExpectedYaw, 1e-3);
        // Cleared in every pass, so a strike target cannot outrank the soft lock of a case added
        // after it.
        Player->GetExecutionStrikeComponent()->ClearTarget();
    }
}

TEST_F(PlayerNotifyTest, TheInvertedFacingTurnsTheBeginRotationAround)
{
    auto* Invert = Make<UNotifyInvertDesiredRotation>();
    EXPECT_EQ(Invert->GetNotifyName(), TEXT("Invert Root Rotation"));
    // The begin stores a yaw of 30. The end turns that around to 210, which is -150 in normalised
    // form; the yaw of 75 set in between plays no part.
    Player->SetActorRotation(FRotator(0.0, 30.0, 0.0));
    Begin(Invert);
    Player->SetActorRotation(FRotator(0.0, 75.0, 0.0));
    End(Invert);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, -150.0, 1e-3);
    // The desired rotation has to be turned as well, or movement would steer the player back to
    // the old facing.
    EXPECT_NEAR(Player->GetDesiredMovementComponent()->GetDesiredMovementRotation().Yaw, -150.0, 1e-3);
    // The stored rotation was used up by the first end, so this one has nothing to turn around.
    Player->SetActorRotation(FRotator(0.0, 10.0, 0.0));
    End(Invert);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 10.0, 1e-3) << "an end without a begin turns nothing";
}

TEST_F(PlayerNotifyTest, WithoutASkillManagerTheStompCarriesItsCalculationWithoutHitPointDamage)
{
    ACommandTestEnemy* Enemy = Game.World()->SpawnActor<ACommandTestEnemy>();
    ASSERT_NE(Enemy, nullptr);
    // The enemy listens to its own command event, so the recorded list shows what was delivered to
    // it.
    Enemy->OnExecuteCommand.AddUniqueDynamic(Enemy, &ACommandTestEnemy::HandleCommand);
    auto* Stomp = Make<UNotifyStepEnemyAttack>();
    // All three values differ from 0, so the zeros expected below must come from the command's
    // creation.
    Stomp->DamageCalculation.AttackDamageOverrideAmount = 30.0f;
    Stomp->DamageCalculation.AttackDamageRatio = 2.0f;
    Stomp->DamageCalculation.GuardDamageRatio = 1.5f;

    Stomp->Notify(Mesh, nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Enemy->Commands.IsEmpty()) << "no enemy underfoot";
    // The player names the enemy to be hit; without it the call above sent nothing.
    Player->SetStepEnemyAttackCharacter(Enemy);
    Stomp->Notify(Mesh, nullptr, FAnimNotifyEventReference());
    ASSERT_EQ(Enemy->Commands.Num(), 1);
    const auto* Command = Cast<UCommandGettingStepAttack>(Enemy->Commands[0]);
    ASSERT_NE(Command, nullptr);
    EXPECT_EQ(Command->Instigator.Get(), Player);
    EXPECT_TRUE(Command->bHasDamageCalculation);
    // Without the passive both sources of hit-point damage are set to 0, the flat amount as well
    // as the ratio, while the guard ratio passes through unchanged.
    EXPECT_FLOAT_EQ(Command->DamageCalculation.AttackDamageOverrideAmount, 0.0f);
    EXPECT_FLOAT_EQ(Command->DamageCalculation.AttackDamageRatio, 0.0f);
    EXPECT_FLOAT_EQ(Command->DamageCalculation.GuardDamageRatio, 1.5f);
    // One notify object serves many stomps, so the zeros must be written to the command's copy.
    // Otherwise the damage would stay lost once the passive is equipped.
    EXPECT_FLOAT_EQ(Stomp->DamageCalculation.AttackDamageRatio, 2.0f)
        << "the notify keeps its own calculation";

    // Created but not spawned, so it has no world from which a skill manager could be found.
    // MakeCommand has to treat that like an unequipped passive.
    ACharacterPlayerBase* Unplaced = NewObject<ACharacterPlayerBase>();
    Garbage.Add(Unplaced);
    const UCommandGettingStepAttack* Free = Stomp->MakeCommand(*Unplaced);
    EXPECT_TRUE(Free->bHasDamageCalculation) << "a player in no world has no skill manager";
    EXPECT_FLOAT_EQ(Free->DamageCalculation.AttackDamageRatio, 0.0f);
}

TEST_F(PlayerNotifyTest, TheFirstCounterWindowDecidesThePlayersDamage)
{
    // The base of 10 makes the factor readable from the result: 40 means times 4 and 20 means
    // times 2.
    Player->SetBaseStatusAttackDamage(10);
    auto* HeavyOnly = Make<UNotifyCounterDamageMultiplier>();
    HeavyOnly->DamageMultiplyHitTags.AddTag(TAG_DamageCalculation_Enemy_Heavy);
    HeavyOnly->DamageMultiply = 4.0f;
    // With no hit tags set, this window applies to any hit.
    auto* Any = Make<UNotifyCounterDamageMultiplier>();
    Any->DamageMultiply = 2.0f;
    // Builds a new hit and calculation for each query, so multipliers cannot pile up from one call
    // to the next.
    const auto Damage = [&](FGameplayTag HitTag)
    {
        DamageCalculation Calculation;
        Calculation.HitTags.AddTag(HitTag);
        DamageProperty Hit;
        Player->OnDamageCalculate(Hit, nullptr, FHitResult(), Calculation);
        return Hit.AttackDamage;
    };

    // The order of these begins matters: the window that began first is the one consulted.
    Begin(HeavyOnly);
    Begin(Any);
    EXPECT_FLOAT_EQ(Damage(TAG_DamageCalculation_Enemy_Heavy), 10.0f) << "not hit yet";
    DamageResult Result;
    // Taking a hit is what arms the counter. Before this broadcast an open window leaves the
    // damage at 10.
    Player->OnGetHit.Broadcast(FHitResult(), DamageProperty(), Result);
    EXPECT_FLOAT_EQ(Damage(TAG_DamageCalculation_Enemy_Heavy), 40.0f);
    EXPECT_FLOAT_EQ(Damage(TAG_DamageCalculation_Enemy_Normal), 10.0f)
        << "the first window does not apply, so the second one is not asked";
    // The remaining window moves to the front. It was open during the broadcast, so it needs no
    // second hit to apply.
    End(HeavyOnly);
    EXPECT_FLOAT_EQ(Damage(TAG_DamageCalculation_Enemy_Normal), 20.0f) << "now the first one applies to all";
    End(Any);
    EXPECT_FLOAT_EQ(Damage(TAG_DamageCalculation_Enemy_Heavy), 10.0f);
}
