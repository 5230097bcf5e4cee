/*
 * Spawns a player with 10 of 100 hit points and checks how its overrides answer hits, targets,
 * movement input, status effects and crowd queries. Hits go through ReceiveDamage, whose result
 * tells whether the revive component intercepted them, so the damage tests share that component's
 * charges, phase and holds. The walking tests write the push into the input buffer and let the
 * world tick, which needs a floor and a started level first. Most other tests set state directly
 * on the player or its components and read the answer back at once.
 */
#include "Camera/SpringArmComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/HitModel/AttackHitEffectDataAsset.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "Feature/Skill/PlayerQiDrainCharmComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "PlayerCharacterTestSupport.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// An interactable that counts the ends of interaction it is told of.
class AOverridesTestInteractable : public AActor, public IInteractableInterface
{
    DECLARE_CLASS(AOverridesTestInteractable, AActor)
public:
    void OnEndInteract(AActor* Interactor) override
    {
        (void)Interactor;
        ++EndCount;
    }
    int32 EndCount = 0;
};

class PlayerOverridesTest : public PlayerCharacterTest
{
protected:
    // The hit points are chosen for the damage tests: from 10, a hit of 9 leaves the player alive
    // and a hit of 20 would kill it. The maximum is set before the current value so that 10 lies
    // inside the range.
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        ASSERT_NE(Player->ReviveComp, nullptr);
        Player->SetMaxHitPoint(100.0f);
        Player->SetHitPoint(10.0f);
    }
    // A floor 100 m across whose top is at height 0.
    AActor* SpawnFloor()
    {
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        // Box extents are half sizes in centimetres, so 5000 gives the 100 m across. The half
        // height of 10 is also why the centre is placed at -10, which puts the top face at 0.
        Box->SetBoxExtent(FVector(5000.0, 5000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
        return Floor;
    }
    // Offers a hit of Damage to the player the way a resolved hit reaches it.
    DamageResult Hit(float Damage, bool bRaw = false)
    {
        // Only the damage and the raw flag are set, while the hit result stays empty, so what the
        // player answers depends on these two and on its own state. ReceiveDamage writes its
        // answer into Result, which is handed back to the caller.
        DamageProperty Property;
        Property.AttackDamage = Damage;
        Property.bIsRawHitPointDamage = bRaw;
        DamageResult Result;
        Player->ReceiveDamage(FHitResult(), Property, Result);
        return Result;
    }
    // Tests that expect a rescue call this first, since a lethal hit is rescued only while a
    // charge is left.
    void GiveReviveCharges(int32 Count)
    {
        Player->ReviveComp->SetMaxChargesOverride(1);
        Player->ReviveComp->SetChargesRemaining(Count);
    }

    ACharacterPlayerBase* Player = nullptr;
};
} // namespace

// Lists the interface in the reflected class as well. The C++ base alone would not make it known
// to code that asks the reflected class for its interfaces.
IMPLEMENT_CLASS(AOverridesTestInteractable, "/Script/ProductionTests")
{
    Class.Interface<IInteractableInterface>();
}

// Door enters twice and leaves once, which must clear both entries and still tell it only once.
// Chest and Rock stay, in the order in which they entered.
TEST_F(PlayerOverridesTest, RemovingAnInteractableRemovesEveryEntryOfItAndTellsIt)
{
    auto* Door = Game.World()->SpawnActor<AOverridesTestInteractable>();
    auto* Chest = Game.World()->SpawnActor<AOverridesTestInteractable>();
    auto* Rock = Game.World()->SpawnActor<AActor>();
    Player->OnInteractableEntered(Door);
    Player->OnInteractableEntered(Chest);
    Player->OnInteractableEntered(Door);
    // A plain actor without the interface is listed as well, so leaving has to cope with an entry
    // that cannot be told about the end of the interaction.
    Player->OnInteractableEntered(Rock);
    EXPECT_TRUE(Player->bHasInteractableActors);

    Player->OnInteractableExited(Door);
    EXPECT_EQ(Door->EndCount, 1);
    ASSERT_EQ(Player->InteractableObjectsActors.Num(), 2);
    EXPECT_EQ(Player->InteractableObjectsActors[0].Get(), Chest);
    EXPECT_EQ(Player->InteractableObjectsActors[1].Get(), Rock);
    // Chest is still listed after this, so the flag must stay set; it drops only when the last
    // entry goes.
    Player->OnInteractableExited(Rock);
    EXPECT_TRUE(Player->bHasInteractableActors);
    Player->OnInteractableExited(Chest);
    EXPECT_FALSE(Player->bHasInteractableActors);
    EXPECT_EQ(Chest->EndCount, 1);
}

TEST_F(PlayerOverridesTest, DodgeStepCyclesThroughThree)
{
    // Pairs of the starting step and the expected next one. Step 3 wraps to 1 and not to 0, so 0
    // appears only as a starting value, and a value out of range such as 7 also goes back to 1.
    const std::pair<uint8, uint8> Cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {7, 1}};
    for (const auto& [From, To] : Cases)
    {
        Player->DodgeStep = From;
        // The step is cast for the message because a uint8 would be printed as a character.
        EXPECT_EQ(Player->IncrementDodgeStep(), To) << static_cast<int32>(From);
        EXPECT_EQ(Player->DodgeStep, To);
    }
}

// Goes through three hits from 10 hit points: one that leaves 1, one that kills because there is
// no charge, and one that the charge turns into a rescue.
TEST_F(PlayerOverridesTest, LethalHitIsRescuedByAReviveChargeDownToOneHitPoint)
{
    const DamageResult NotLethal = Hit(9.0f);
    EXPECT_FALSE(NotLethal.bIsIntercepted);

    const DamageResult Refused = Hit(20.0f);
    EXPECT_FALSE(Refused.bIsIntercepted) << "no charge: the hit goes through";
    EXPECT_EQ(Player->ReviveComp->RevivePhase, EPlayerRevivePhase::Idle);
    EXPECT_TRUE(Player->IsDead());
    // Brings the player back from the death just checked, so that the third hit meets a living
    // player with the same 10 hit points as before.
    Player->SetHitPoint(10.0f);

    GiveReviveCharges(1);
    int32 Claims = 0;
    // Counts how often the revive event fires. The lambda refers to a local variable, so it is
    // removed again before the test ends and the variable goes away.
    const FDelegateHandle Listening = Player->GetReviveEvent()->AddLambda([&Claims] { ++Claims; });
    const DamageResult Rescued = Hit(20.0f);
    EXPECT_EQ(Claims, 1);
    EXPECT_TRUE(Rescued.bIsIntercepted);
    // Without the rescue 10 - 20 would end below zero; with it the hit takes the player down to 1
    // and no further.
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f);
    EXPECT_EQ(Player->ReviveComp->GetChargesRemaining(), 0);
    EXPECT_EQ(Player->ReviveComp->RevivePhase, EPlayerRevivePhase::Claimed);
    EXPECT_FALSE(Player->CanTakeHitPointDamage()) << "immune until the revive ends";
    // The last taken damage keeps the full 20 of the hit, although only 9 hit points were actually
    // lost.
    EXPECT_FLOAT_EQ(Player->GetLastTakenDamage().AttackDamage, 20.0f);
    Player->GetReviveEvent()->Remove(Listening);
}

// Starts below 1 hit point, where the two rules that keep the player alive part ways. The rule for
// a character that cannot die lifts 0.5 to 1, while the rescue leaves 0.5 as it is instead of
// raising it to 1.
TEST_F(PlayerOverridesTest, RescueNeverRaisesTheHitPointsAndNeedsACharacterThatCanDie)
{
    Player->SetHitPoint(0.5f);
    GiveReviveCharges(2);
    Player->SetCanDie(false);
    EXPECT_FALSE(Hit(5.0f).bIsIntercepted) << "a character that cannot die is not in danger";
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 1.0f) << "the hit-point rule keeps it at 1";
    // Sets 0.5 again because the previous hit left the player at 1, which would hide whether the
    // rescue raises the value.
    Player->SetHitPoint(0.5f);
    Player->SetCanDie(true);
    EXPECT_TRUE(Hit(5.0f).bIsIntercepted);
    EXPECT_FLOAT_EQ(Player->GetHitPoint(), 0.5f);
}

// Here bTaken means that the revive intercepts the hit. The hits of 1 are far from lethal for a
// player with 10 hit points, so an interception comes from the running phase and not from a new
// rescue.
TEST_F(PlayerOverridesTest, RunningReviveTakesHitsUnlessOnlyACutsceneHoldsIt)
{
    struct FCase
    {
        EPlayerRevivePhase Phase;
        const TCHAR* Hold;
        bool bTaken;
    };
    // The two waiting rows differ only in the hold's name: a fall still lets the revive take the
    // hit, a cutscene on its own does not. A claimed revive does not take it either.
    const FCase Cases[] = {
        {EPlayerRevivePhase::Confirming, nullptr, true},
        {EPlayerRevivePhase::Restoring, nullptr, true},
        {EPlayerRevivePhase::WaitingForHolds, TEXT("Fall"), true},
        {EPlayerRevivePhase::WaitingForHolds, TEXT("Cutscene"), false},
        {EPlayerRevivePhase::Claimed, nullptr, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Phase));
        UPlayerReviveComponent* Revive = Player->ReviveComp;
        Revive->RevivePhase = Case.Phase;
        // Clears the hold of the previous case. If Fall were still there, Cutscene would no longer
        // be the only hold and the fourth row would test something else.
        Revive->GetUpHolds.Reset();
        if (Case.Hold)
        {
            Revive->AddGetUpHold(FName(Case.Hold));
        }
        EXPECT_EQ(Hit(1.0f).bIsIntercepted, Case.bTaken);
    }
}

// Normal damage loses its fraction, so 10.7 becomes 10, while raw damage keeps it. The same
// property is reused and changed step by step, which means that the raw flag is still set for the
// zero damage at the end.
TEST_F(PlayerOverridesTest, IncomingDamageIsFlooredUnlessRaw)
{
    DamageProperty Damage;
    Damage.AttackDamage = 10.7f;
    EXPECT_FLOAT_EQ(Player->CalculateIncomingDamage(Damage), 10.0f);
    Damage.bIsRawHitPointDamage = true;
    EXPECT_FLOAT_EQ(Player->CalculateIncomingDamage(Damage), 10.7f);
    Damage.AttackDamage = 0.0f;
    EXPECT_FALSE(Player->PredictLethalDamage(Damage)) << "no damage is never lethal";
}

TEST_F(PlayerOverridesTest, EnemiesTrackThePlayerOnlyWhileItIsAlive)
{
    UPlayerTargetedByEnemiesComponent* Targeted = Player->TargetedByEnemiesComponent;
    // The hit points alone switch the tracking: writing 0 turns it off and the later 5 turns it
    // on, with no call to the component in between.
    Player->SetHitPoint(0.0f);
    EXPECT_FALSE(Targeted->IsTrackingEnabled());
    EXPECT_FALSE(Player->IsTargetableByEnemies());
    Player->SetHitPoint(5.0f);
    EXPECT_TRUE(Targeted->IsTrackingEnabled());
    // A plain actor will do as the enemy. It is registered after the player is alive again,
    // because tracking is off while the hit points are 0.
    auto* Enemy = Game.World()->SpawnActor<AActor>();
    Targeted->RegisterTargetingEnemy(Enemy);
    EXPECT_EQ(Player->GetTargetingEnemyCount(), 1);
    EXPECT_TRUE(Player->IsTargetedByEnemies());
}

// Puts the player into a state that a reset has to undo completely: dead, with the rescue armed
// and used, a blend flag set and a charm buff running. A new flag of this kind needs a line both
// before and after the call.
TEST_F(PlayerOverridesTest, ResetClearsTheDeathAndRescueFlags)
{
    Player->bIsDeadInCombat = true;
    Player->bIsPlayingDeadByTriggerBoxCutscene = true;
    Player->bPreventFatalArmed = true;
    Player->bPreventFatalUsed = true;
    Player->bIsPlayingBlendAnimation = true;
    Player->SetHitPoint(0.0f);
    // An end time far in the future, so the buff cannot simply have run out by itself. After the
    // reset the value is -1.
    Player->QiDrainCharmComponent->AttackBuffEndTime = 1.0e9;
    Player->ResetCharacter();
    EXPECT_FALSE(Player->bIsDeadInCombat);
    EXPECT_FALSE(Player->bIsPlayingDeadByTriggerBoxCutscene);
    EXPECT_FALSE(Player->bPreventFatalArmed);
    EXPECT_FALSE(Player->bPreventFatalUsed);
    EXPECT_FALSE(Player->bIsPlayingBlendAnimation);
    EXPECT_EQ(Player->QiDrainCharmComponent->AttackBuffEndTime, -1.0) << "the charm buffs end";
    // This test does not fix how many hit points a reset gives back. It asks only that tracking
    // agrees with them, being on exactly when they are above the minimum.
    EXPECT_EQ(Player->TargetedByEnemiesComponent->IsTrackingEnabled(),
              Player->GetHitPoint() > Player->HitPoint.MinValue);
}

// Adds the targets from the weakest to the strongest and leaves the earlier ones set. Each new
// answer therefore shows that the stronger source wins over those still present, and not just that
// it is used when alone.
TEST_F(PlayerOverridesTest, AttackingTargetPrefersTemporaryThenLockThenSoftLock)
{
    auto* Soft = Game.World()->SpawnActor<AActor>();
    auto* Locked = Game.World()->SpawnActor<AActor>();
    auto* Temporary = Game.World()->SpawnActor<AActor>();
    EXPECT_EQ(Player->GetAttackingTarget(), nullptr);
    EXPECT_FALSE(Player->HasAttackingTarget());
    Player->SoftLockPlayerComp->SoftLockTarget = Soft;
    EXPECT_EQ(Player->GetAttackingTarget(), Soft);
    EXPECT_TRUE(Player->HasAttackingTarget());
    Player->LockTargetComp->LockingTargetActor = Locked;
    EXPECT_EQ(Player->GetAttackingTarget(), Locked);
    Player->TemporaryLockTargetComp->SetLockingTarget(Temporary, 10.0f);
    EXPECT_EQ(Player->GetAttackingTarget(), Temporary);
}

TEST_F(PlayerOverridesTest, MovementInputOnlyWhenIdleOrSprinting)
{
    // Empties any input already pending, so the zero after the refused input really belongs to
    // that call.
    Player->ConsumeMovementInputVector();
    // The state is written directly, without running the state machine. While attacking the input
    // is dropped, not kept for later: the idle call afterwards yields exactly one unit and not
    // two.
    Player->CurrentStateType = EFSMPlayerStateType::Attacking;
    Player->TryAddMovementInput(FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(Player->GetPendingMovementInputVector(), FVector::ZeroVector);
    Player->CurrentStateType = EFSMPlayerStateType::Idle;
    Player->TryAddMovementInput(FVector(1.0, 0.0, 0.0));
    EXPECT_EQ(Player->GetPendingMovementInputVector(), FVector(1.0, 0.0, 0.0));
}

// Drives the player through the real input path over 30 frames. The camera yaw of 90 degrees turns
// forward into +Y, while a player that used the world axes would move along +X and fail both
// position checks.
TEST_F(PlayerOverridesTest, MovementInputWalksThePlayerAlongTheCameraYawWhenIdleOrSprinting)
{
    ASSERT_TRUE(Game.TickUntilGateFinished()) << "the player takes input once the level is up";
    // A floor under the player, and the camera turned to +Y.
    AActor* Floor = SpawnFloor();
    Player->GetController()->SetControlRotation(FRotator(0.0, 90.0, 0.0));
    struct FCase
    {
        const char* Name;
        EFSMPlayerStateType Type;
        bool bSprinting;
        bool bMoves;
    };
    // The last row keeps the attacking state and adds only sprinting, so it is the sprint that
    // lets the player move.
    const FCase Cases[] = {
        {"idle walks", EFSMPlayerStateType::Idle, false, true},
        {"an attack holds still", EFSMPlayerStateType::Attacking, false, false},
        {"sprinting moves in any state", EFSMPlayerStateType::Attacking, true, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // The actor's location is the centre of the capsule, so half its height plus 1 puts the
        // feet 1 cm above the floor. Each case starts again from this spot.
        Player->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
        // Takes away the speed left over from the case before, which would otherwise carry the
        // attacking player along without any input.
        Player->GetCharacterMovement()->StopMovementImmediately();
        Player->CurrentStateType = C.Type;
        Player->SetIsSprinting(C.bSprinting);
        // What the forward key's handler leaves in the buffer.
        Player->InputBufferComp->InputMoveForward = 1.0f;
        Game.TickFrames(30);
        Player->CurrentStateType = C.Type;
        const FVector Moved = Player->GetActorLocation() - FVector(0.0, 0.0, HalfHeight + 1.0);
        Player->InputBufferComp->InputMoveForward = 0.0f;
        if (C.bMoves)
        {
            EXPECT_GT(Moved.Y, 100.0) << "forward is the camera's yaw";
            EXPECT_NEAR(Moved.X, 0.0, 1.0);
            EXPECT_LE(Player->GetVelocity().Size(), Player->GetCharacterMovement()->MaxWalkSpeed + 1.0)
                << "at most the movement component's speed";
        }
        else
        {
            // Measured in the plane only, because the player may still settle over the small gap
            // to the floor.
            EXPECT_NEAR(Moved.Size2D(), 0.0, 1.0);
        }
    }
    Player->SetIsSprinting(false);
    Floor->Destroy();
}

// Compares the steady speed of a full push with that of a limited one. The floor is as large as it
// is so that the player does not run off it during the 120 frames.
TEST_F(PlayerOverridesTest, APushLimitedToAWalkWalksAtTheWalkingPace)
{
    ASSERT_TRUE(Game.TickUntilGateFinished());
    AActor* Floor = SpawnFloor();
    UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
    // The movement component does not let a slight analog push walk slower than this, so it
    // becomes the expected pace of the limited case.
    Movement->MinAnalogWalkSpeed = 150.0f;
    struct FCase
    {
        const char* Name;
        bool bLimited;
    };
    const FCase Cases[] = {
        {"a full push runs at the movement's speed", false},
        {"a push limited to a walk walks", true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        Player->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
        Movement->SetMovementMode(MOVE_Walking);
        Movement->StopMovementImmediately();
        Player->CurrentStateType = EFSMPlayerStateType::Idle;
        Player->SetLimitMovementToWalk(C.bLimited, true);
        // A push of 0.05 asks for 5 percent of the maximum speed. For any maximum below 3000 that
        // is less than 150, so the minimum walk speed takes over.
        Player->InputBufferComp->InputMoveForward = C.bLimited ? 0.05f : 1.0f;
        // A slight push also accelerates slightly: it takes a second and a half to the walk.
        Game.TickFrames(120);
        EXPECT_NEAR(Player->GetVelocity().Size2D(), C.bLimited ? 150.0 : double(Movement->GetMaxSpeed()),
                    1.0);
        Player->InputBufferComp->InputMoveForward = 0.0f;
    }
    // Lifts the limit again with the same second argument that was used to set it.
    Player->SetLimitMovementToWalk(false, true);
    Floor->Destroy();
}

// The smoke is ticked by hand, so the times add up exactly as written: after 0.1 + 0.1 the smoke
// of 0.3 s still runs, and the next 0.2 brings it to 0.4 and ends it.
TEST_F(PlayerOverridesTest, WalkSmokeHoldsTheWalkToggleUntilItEnds)
{
    UInputBufferComponent* Buffer = Player->InputBufferComp;
    ASSERT_NE(Buffer, nullptr);
    SmokedEffect Smoke;
    Smoke.SmokeType = ESmokeType::Walk;
    Smoke.Duration = 0.3f;
    Player->ApplySmokedEffect(Smoke);
    Player->TickSmokedEffect(0.1f);
    Player->TickSmokedEffect(0.1f);
    EXPECT_TRUE(Buffer->IsWalkToggle());
    EXPECT_EQ(Buffer->WalkToggleCount, 1) << "switched on once however long the smoke lasts";
    Player->TickSmokedEffect(0.2f);
    EXPECT_FALSE(Buffer->IsWalkToggle());
}

// The scale is the current arm length over the base length, here 450 / 300 = 1.5 on each axis. An
// effect that does not ask for it stays at 1.
TEST_F(PlayerOverridesTest, HitEffectsScaleWithTheCameraArmWhenAsked)
{
    AttackHitEffectData Effect;
    EXPECT_EQ(Player->GetHitEffectScale(Effect), FVector(1.0, 1.0, 1.0));
    Effect.bScaleByCameraSpringArmLength = true;
    Player->BaseCameraArmLength = 300.0f;
    Player->SpringArmCameraComp->TargetArmLength = 450.0f;
    EXPECT_EQ(Player->GetHitEffectScale(Effect), FVector(1.5, 1.5, 1.5));
    // A base length of 0 gives a scale of zero, not the infinite one that a plain division would
    // produce.
    Player->BaseCameraArmLength = 0.0f;
    EXPECT_EQ(Player->GetHitEffectScale(Effect), FVector::ZeroVector);
}

TEST_F(PlayerOverridesTest, TemporaryStatBonusReloadsOnlyWhenItChanges)
{
    UPlayerStatProgressionComponent* Progression = Player->PlayerStatProgressionComponent;
    // Read from the component before any bonus, so the test does not depend on the actual stat
    // values.
    const int32 Base = Progression->GetCurrentMaxHitPoint();
    Player->ApplyTemporaryStatBonus(0, 0);
    EXPECT_EQ(Progression->GetCurrentMaxHitPoint(), Base);
    Player->ApplyTemporaryStatBonus(20, 1);
    EXPECT_EQ(Progression->GetCurrentMaxHitPoint(), Base + 20);
    // The fixture had set the player's own maximum to 100. That it now equals the component's
    // value shows that the changed bonus was also loaded into the player.
    EXPECT_FLOAT_EQ(Player->GetMaxHitPoint(), static_cast<float>(Base + 20));
}

// Reads the values through the crowd interface, the way a crowd manager would, and not through the
// player's own type.
TEST_F(PlayerOverridesTest, CrowdSeesTheFeetTheCapsuleAndTheWalkSpeed)
{
    UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
    Capsule->SetCapsuleSize(30.0f, 90.0f);
    Player->SetActorLocation(FVector(100.0, 50.0, 200.0));
    Player->GetCharacterMovement()->Velocity = FVector(10.0, 0.0, 0.0);
    Player->GetCharacterMovement()->MaxWalkSpeed = 450.0f;
    const ICrowdAgentInterface& Agent = *Player;
    // Crowd agents are placed at their feet: the centre at 200 minus the half height of 90 gives
    // 110.
    EXPECT_EQ(Agent.GetCrowdAgentLocation(), FVector(100.0, 50.0, 110.0));
    EXPECT_EQ(Agent.GetCrowdAgentVelocity(), FVector(10.0, 0.0, 0.0));
    // Both outputs start at -1, a value no capsule has, so an output that was not written cannot
    // pass for a real size.
    float Radius = -1.0f;
    float HalfHeight = -1.0f;
    Agent.GetCrowdAgentCollisions(Radius, HalfHeight);
    EXPECT_FLOAT_EQ(Radius, 30.0f);
    EXPECT_FLOAT_EQ(HalfHeight, 90.0f);
    EXPECT_FLOAT_EQ(Agent.GetCrowdAgentMaxSpeed(), 450.0f);
    EXPECT_EQ(Agent.GetCrowdAgentAvoidanceGroup(), 1);
    // The groups are bit masks, so -1 has all bits set and means avoiding every group, while the 0
    // below ignores none.
    EXPECT_EQ(Agent.GetCrowdAgentGroupsToAvoid(), -1);
    EXPECT_EQ(Agent.GetCrowdAgentGroupsToIgnore(), 0);
}
