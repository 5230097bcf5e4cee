/*
 * Enemy states that decide which montage an enemy performs and when that performance is over. The
 * simpler ones leave their choice in AnimMontage, taken from a received command, a random pick or
 * the owning enemy. The montage-list and run-attack states play montages themselves and count time
 * down in OnStateUpdate. Completion is signalled through NotifyAnimationEnded, or through
 * bEndRunAttack for the run attack. States that copy OwnerCharacter into AICharacter do so in
 * OnStateInitialized, which therefore has to run before their begin, update and end.
 */
#include "Feature/Enemy/FSM/FSMAIActionStates.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/EnemyAI/Command/CommandReactJumpOverlap.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Character.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyActionState, Log, All);

namespace
{
// Tolerates a null character and a character without a mesh; the result can be null, so callers
// have to check it.
UAnimInstance* AnimInstanceOf(const ACharacter* Character)
{
    return Character && Character->GetMesh() ? Character->GetMesh()->GetAnimInstance() : nullptr;
}

} // namespace

IMPLEMENT_STRUCT(AnimationMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnimMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, DelayPlayNextAnimation, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_ENUM(EAIDistanceType, "/Script/Production")
{
    Enum.Value(EAIDistanceType::StaffWalkRange, "StaffWalkRange");
    Enum.Value(EAIDistanceType::AttackRange, "AttackRange");
    Enum.Value(EAIDistanceType::Max, "Max");
}

IMPLEMENT_CLASS(UFSMAILocomotionState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAIPauseState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAIPlayExternalMontageState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAICommandAttackState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAISpawn, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMAIRandomMontageState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnimMontages, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAIMultipleAnimMontageState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AnimationList, Edit);
    REFLECT_PROPERTY(Class, bStopMontageOnExitState, Edit);
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMAIRunAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AnimMontages, Edit);
    REFLECT_PROPERTY(Class, LoopSection, Edit);
    REFLECT_PROPERTY(Class, AttackSection, Edit);
    REFLECT_PROPERTY(Class, bEndRunAttack, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DistanceType, Edit);
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMAITurnToAttackingTarget, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMAIJumpReactOverlapPLayer, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AICharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Attacker, CPF_BlueprintVisible);
}

// ---- Locomotion, pause, external montage ---------------------------------------------------------

void UFSMAILocomotionState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    const ACharacterAIBase* Enemy = OwnerCharacter.Get();
    AIStateType = Enemy && Enemy->CanNormallyBlock() ? EFSMAIStateType::GuardUp : EFSMAIStateType::Idle;
}

UFSMAIPauseState::UFSMAIPauseState()
{
    AIStateType = EFSMAIStateType::Pause;
}

UFSMAIPlayExternalMontageState::UFSMAIPlayExternalMontageState()
{
    AIStateType = EFSMAIStateType::Action;
    bShouldReceiveCommands = true;
}

// ---- Command attack and spawn ---------------------------------------------------------------------

UFSMAICommandAttackState::UFSMAICommandAttackState()
{
    bShouldReceiveCommands = true;
}

// The montage travels with the attack command. Commands of another type fail the cast and leave
// AnimMontage as it was.
void UFSMAICommandAttackState::OnReceiveCommand(UCommandBase* Command)
{
    if (const UCommandAttack* Attack = Cast<UCommandAttack>(Command))
    {
        AnimMontage = Attack->GetAnimationMontage();
    }
}

UFSMAISpawn::UFSMAISpawn()
{
    AIStateType = EFSMAIStateType::Spawn;
    bShouldReceiveCommands = true;
}

// Whoever issues the spawn command picks the montage; other commands change nothing.
void UFSMAISpawn::OnReceiveCommand(UCommandBase* Command)
{
    if (const UCommandSpawnState* Spawn = Cast<UCommandSpawnState>(Command))
    {
        AnimMontage = Spawn->GetAnimMontage();
    }
}

// ---- Random montage -------------------------------------------------------------------------------

void UFSMAIRandomMontageState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    if (!AnimMontages.IsEmpty())
    {
        // RandRange includes both ends, hence the minus one: three montages yield 0, 1 or 2. The
        // check above keeps the range from becoming 0 to -1, and an empty list leaves AnimMontage
        // unchanged.
        AnimMontage = AnimMontages[FMath::RandRange(0, AnimMontages.Num() - 1)];
    }
}

// ---- Multiple montages ----------------------------------------------------------------------------

void UFSMAIMultipleAnimMontageState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    CurrentIndex = 0;
    TimeLeft = 0.0f;
    // Clears the flag left by an earlier run; otherwise OnStateUpdate would return at once and the
    // list would stop after its first entry.
    ClearAnimationEnded();
    AICharacter = OwnerCharacter;
}

void UFSMAIMultipleAnimMontageState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (AnimationList.IsEmpty())
    {
        // An empty list has nothing to count down, so the end is reported here. PlayCurrentEntry
        // must not run in that case, because it indexes the list without a check.
        NotifyAnimationEnded();
        return;
    }
    PlayCurrentEntry();
}

void UFSMAIMultipleAnimMontageState::PlayCurrentEntry()
{
    const ::AnimationMontage& Entry = AnimationList[CurrentIndex];
    ACharacterAIBase* Enemy = AICharacter.Get();
    // A montage that cannot play has no length: the entry's delay alone separates it from the next.
    const float Length =
        Enemy && Entry.AnimMontage ? Enemy->PlayAnimMontage(Entry.AnimMontage, 1.0f, NAME_None) : 0.0f;
    // A 2.0 s montage with a 0.5 s delay holds the entry for 2.5 s; with no montage the same entry
    // holds for 0.5 s.
    TimeLeft = Length + Entry.DelayPlayNextAnimation;
}

// Counts the current entry down and advances by at most one entry per update. Overshoot is not
// carried over, since PlayCurrentEntry overwrites TimeLeft: with 0.01 s left and a 0.03 s frame,
// the next entry still gets its full time.
void UFSMAIMultipleAnimMontageState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    if (IsAnimationEnded())
    {
        return;
    }
    TimeLeft -= DeltaSeconds;
    if (TimeLeft > 0.0f)
    {
        return;
    }
    ++CurrentIndex;
    if (CurrentIndex >= AnimationList.Num())
    {
        NotifyAnimationEnded();
        return;
    }
    PlayCurrentEntry();
}

void UFSMAIMultipleAnimMontageState::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    // Once the last entry has run out, CurrentIndex equals the list's size, so the index check
    // prevents an out-of-range read and nothing is stopped. On an early exit the index still
    // points at the entry last started.
    if (Enemy && bStopMontageOnExitState && AnimationList.IsValidIndex(CurrentIndex) &&
        AnimationList[CurrentIndex].AnimMontage)
    {
        Enemy->StopAnimMontage(AnimationList[CurrentIndex].AnimMontage);
    }
}

// ---- Run attack -----------------------------------------------------------------------------------

void UFSMAIRunAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // Both flags must be down before a new run: a leftover bAttackStarted would make the update
    // skip the approach and count down a strike that never began.
    bAttackStarted = false;
    bEndRunAttack = false;
    PickedMontage.Reset();
    AttackSectionLength = 0.0f;
    AttackTimeLeft = 0.0f;
    AICharacter = OwnerCharacter;
}

// Picks one montage at random and starts it, then measures its attack section for the later
// countdown. Each early return leaves PickedMontage null, which makes the first update raise
// bEndRunAttack.
void UFSMAIRunAttack::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (!Enemy || AnimMontages.IsEmpty())
    {
        return;
    }
    UAnimMontage* Montage = AnimMontages[FMath::RandRange(0, AnimMontages.Num() - 1)];
    PickedMontage = Montage;
    if (!Montage)
    {
        return;
    }
    Enemy->PlayAnimMontage(Montage, 1.0f, NAME_None);
    const int32 AttackIndex = Montage->GetSectionIndex(AttackSection);
    // A montage without the attack section gets length zero, so the run ends on the first update
    // after the strike is triggered.
    AttackSectionLength = AttackIndex == INDEX_NONE ? 0.0f : Montage->GetSectionLength(AttackIndex);
}

// Distance at which the run turns into the strike. An unhandled type, Max included, gives 0, so
// the strike would start only with both actors at the same location.
float UFSMAIRunAttack::StrikeRange(const ACharacterAIBase& Enemy) const
{
    switch (DistanceType)
    {
    case EAIDistanceType::StaffWalkRange:
        return Enemy.GetStaffWalkRange();
    case EAIDistanceType::AttackRange:
        return Enemy.GetAttackRange();
    default:
        return 0.0f;
    }
}

// Works in two phases: until the target is within StrikeRange it only watches the distance, then
// it counts the attack section down and raises bEndRunAttack.
void UFSMAIRunAttack::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    ACharacterAIBase* Enemy = AICharacter.Get();
    ACharacter* Target = Enemy ? Cast<ACharacter>(Enemy->GetAttackingTarget()) : nullptr;
    UAnimMontage* Montage = PickedMontage.Get();
    // Losing the target or the montage ends the run in either phase. A non-null Target also
    // implies a non-null Enemy, which the code below relies on.
    if (!Target || !Montage)
    {
        bEndRunAttack = true;
        return;
    }
    if (bAttackStarted)
    {
        AttackTimeLeft -= DeltaSeconds;
        if (AttackTimeLeft <= 0.0f)
        {
            bEndRunAttack = true;
        }
    }
    else if (FVector::Dist(Enemy->GetActorLocation(), Target->GetActorLocation()) <= StrikeRange(*Enemy))
    {
        if (UAnimInstance* AnimInstance = AnimInstanceOf(Enemy))
        {
            // Relinks the sections so that the loop runs on into the attack instead of repeating.
            // This does not jump: the section now playing continues to its end.
            AnimInstance->Montage_SetNextSection(LoopSection, AttackSection, Montage);
        }
        // The countdown begins with the next update: a 1.0 s section and 0.25 s frames raise
        // bEndRunAttack on the fourth update from here.
        AttackTimeLeft = AttackSectionLength;
        bAttackStarted = true;
    }
    // Reached in both phases, so the enemy keeps facing the target during the strike as well as
    // the run.
    Enemy->ForceLookAtActor(Target);
}

void UFSMAIRunAttack::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (UAnimMontage* Montage = PickedMontage.Get(); Enemy && Montage)
    {
        Enemy->StopAnimMontage(Montage);
    }
}

// ---- Turn to the attacking target ------------------------------------------------------------------

UFSMAITurnToAttackingTarget::UFSMAITurnToAttackingTarget()
{
    bShouldReceiveCommands = true;
}

// Stores the command's settings for OnStateInitialized, which uses them to choose the turn, so the
// command has to arrive first.
void UFSMAITurnToAttackingTarget::OnReceiveCommand(UCommandBase* Command)
{
    const UCommandTurnToAttackingTarget* Turn = Cast<UCommandTurnToAttackingTarget>(Command);
    if (!Turn)
    {
        return;
    }
    OnTurnFailed = Turn->OnTurnFailed;
    OnTurnSucceeded = Turn->OnTurnFinished;
    // An empty tag stands for a turn without a specific animation, and replaces a tag left by an
    // earlier command.
    TurnTag = Turn->bSpecificWithGameplayTag ? Turn->AnimationTag : FGameplayTag();
    bUseCustomAngles = Turn->bUseCustomAngles;
    // Angles from an earlier command may remain when this is false, but the direction calculation
    // then ignores them.
    if (bUseCustomAngles)
    {
        AngleFrontLeft = Turn->AngleFrontLeft;
        AngleFrontRight = Turn->AngleFrontRight;
        AngleBackLeft = Turn->AngleBackLeft;
        AngleBackRight = Turn->AngleBackRight;
        bShowAngleDebug = Turn->bShowAngleDebug;
    }
}

// Shared exit for a missing target and a missing turn montage. bTurned is still false here, so
// OnStateEnd does not report success afterwards.
void UFSMAITurnToAttackingTarget::Fail()
{
    OnTurnFailed.Broadcast();
    NotifyAnimationEnded();
}

void UFSMAITurnToAttackingTarget::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    bTurned = false;
    AnimMontage = nullptr;
    const ACharacterAIBase* Enemy = OwnerCharacter.Get();
    const AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr;
    if (!Target)
    {
        Fail();
        return;
    }
    const ESimpleDirection Direction =
        bUseCustomAngles ? FGameCoreLibrary::CalculateCustomHitDirection(
                               Target, Enemy, AngleFrontLeft, AngleFrontRight, AngleBackLeft, AngleBackRight)
                         : FGameCoreLibrary::CalculateHitDirection(Target, Enemy);
    // The target is already in front: success is reported without a montage, and bTurned stays
    // false so that OnStateEnd does not broadcast it a second time.
    if (Direction == ESimpleDirection::Forward)
    {
        OnTurnSucceeded.Broadcast();
        NotifyAnimationEnded();
        return;
    }
    UAnimMontage* TurnMontage = nullptr;
    if (!Enemy->GetTurnMontage(Direction, TurnTag, TurnMontage))
    {
        Fail();
        return;
    }
    AnimMontage = TurnMontage;
    // Hands the success report over to OnStateEnd, since the turn still has to be performed.
    bTurned = true;
}

void UFSMAITurnToAttackingTarget::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (bTurned)
    {
        OnTurnSucceeded.Broadcast();
    }
}

// ---- Reacting to a jump over ------------------------------------------------------------------------

UFSMAIJumpReactOverlapPLayer::UFSMAIJumpReactOverlapPLayer()
{
    bShouldReceiveCommands = true;
}

void UFSMAIJumpReactOverlapPLayer::OnReceiveCommand(UCommandBase* Command)
{
    if (const UCommandReactJumpOverlap* React = Cast<UCommandReactJumpOverlap>(Command))
    {
        // An issuer that is not an ACharacterBase leaves Attacker null, and OnStateBegin then
        // skips the facing.
        Attacker = Cast<ACharacterBase>(React->Issuer.Get());
    }
}

void UFSMAIJumpReactOverlapPLayer::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    AICharacter = OwnerCharacter;
    if (const ACharacterAIBase* Enemy = AICharacter.Get())
    {
        AnimMontage = Enemy->GetReactJumpOverlapMontage();
    }
}

void UFSMAIJumpReactOverlapPLayer::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = AICharacter.Get();
    if (ACharacterBase* Jumper = Attacker.Get(); Enemy && Jumper)
    {
        Enemy->ForceLookAtActor(Jumper);
    }
}
