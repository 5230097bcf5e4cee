/*
 * Holds behaviour tree tasks that make an enemy, a combat room or the player react. The rotation
 * and the falling state return InProgress and are ended from TickTaskAI; the rest do their work
 * and report a result within ExecuteTaskAI. The rotation keeps its progress in node memory,
 * whereas the falling state uses a node instance with members. A missing pawn, room or target is
 * reported as Failed, so the tree can move on to another branch.
 */
#include "Feature/EnemyBehavior/Task/BTTActionTasks.h"

#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandFallingState.h"
#include "Feature/EnemyBehavior/BlackboardKeyResolve.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
} // namespace

// ==== Rotate align =========================================================================================

IMPLEMENT_CLASS(UBTTRotateAlignActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RefActorKey, Edit);
    REFLECT_PROPERTY(Class, InterpSpeed, Edit);
    REFLECT_PROPERTY(Class, Timeout, Edit);
}

UBTTRotateAlignActor::UBTTRotateAlignActor()
{
    NodeName = TEXT("Rotate Align Actor");
    RefActorKey.AddObjectFilter(AActor::StaticClass());
}

// The base class runs first, since the key is resolved against the asset it sets up.
void UBTTRotateAlignActor::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    EnemyBehavior::ResolveNamedKeys(*this, {&RefActorKey});
}

void UBTTRotateAlignActor::InitializeMemory(UBehaviorTreeComponent&, uint8* NodeMemory,
                                            EBTMemoryInit::Type InitType) const
{
    InitializeNodeMemory<FMemory>(NodeMemory, InitType);
}

// Starts a turn to the reference actor's own rotation, not a turn to face it. The rotation is
// copied once, so later movement of the reference has no effect and it may even be destroyed
// meanwhile.
EBTNodeResult::Type UBTTRotateAlignActor::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                        AAIController*, APawn* ControlledPawn)
{
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    const AActor* Reference = Blackboard && !RefActorKey.SelectedKeyName.IsNone()
                                  ? Cast<AActor>(Blackboard->GetValueAsObject(RefActorKey.SelectedKeyName))
                                  : nullptr;
    if (!NodeMemory || !ControlledPawn || !Reference)
    {
        return EBTNodeResult::Failed;
    }
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    Memory.AlignRotation = Reference->GetActorRotation();
    Memory.TimeLeft = Timeout;
    return EBTNodeResult::InProgress;
}

void UBTTRotateAlignActor::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, AAIController*,
                                      APawn* ControlledPawn, float DeltaSeconds)
{
    if (!ControlledPawn)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    // The rate is constant, in degrees per second for each axis: at a speed of 90, a tick of 0.1
    // seconds turns at most 9 degrees.
    const FRotator Now = FMath::RInterpConstantTo(ControlledPawn->GetActorRotation(), Memory.AlignRotation,
                                                  DeltaSeconds, InterpSpeed);
    ControlledPawn->SetActorRotation(Now);
    // Tested before the time limit, so a tick that arrives just as time runs out still succeeds.
    // It also means a Timeout of 0 allows one step before failing.
    if (Now.Equals(Memory.AlignRotation, AlignedTolerance))
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
        return;
    }
    Memory.TimeLeft -= DeltaSeconds;
    if (Memory.TimeLeft <= 0.0f)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
    }
}

FString UBTTRotateAlignActor::GetStaticDescription() const
{
    return FString::Printf(TEXT("Rotate Align Actor\nRef Actor: %s\nInterp Speed: %f\nTimeout: %f"),
                           RefActorKey.SelectedKeyName.IsNone() ? TEXT("None")
                                                                : *RefActorKey.SelectedKeyName.ToString(),
                           InterpSpeed, Timeout);
}

// ==== Closest weapon =======================================================================================

IMPLEMENT_CLASS(UBTTFindClosestWeapon, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TraceQueries, Edit);
    REFLECT_PROPERTY(Class, DetectingRadius, Edit);
    REFLECT_PROPERTY(Class, WeaponKey, Edit);
}

UBTTFindClosestWeapon::UBTTFindClosestWeapon()
{
    NodeName = TEXT("Find Closest Pick Weapon");
    TraceQueries = {ECC_WorldDynamic};
    WeaponKey.AddObjectFilter(APickableWeapon::StaticClass());
}

// Puts the nearest weapon this enemy can pick up on the blackboard. Candidates come from a sphere
// overlap around the enemy, then pass CanPickWeapon and the distance comparison.
EBTNodeResult::Type UBTTFindClosestWeapon::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                         AAIController*, APawn* ControlledPawn)
{
    UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    const UWorld* World = Enemy ? Enemy->GetWorld() : nullptr;
    if (!Blackboard || !Enemy || !World)
    {
        return EBTNodeResult::Failed;
    }
    APickableWeapon* Closest = nullptr;
    // An empty list skips the search but not the write below, so the key is still cleared.
    if (!TraceQueries.IsEmpty())
    {
        TArray<FOverlapResult> Overlaps;
        World->OverlapMultiByObjectType(Overlaps, Enemy->GetActorLocation(), FQuat::Identity,
                                        FCollisionObjectQueryParams(TraceQueries),
                                        FCollisionShape::MakeSphere(DetectingRadius),
                                        FCollisionQueryParams(FName(TEXT("FindClosestWeapon"))));
        // Starting at MaxDistance also sets a limit: a weapon at or beyond it isn't chosen. The
        // strict comparison below keeps the first of two equally distant weapons, and an actor
        // reported twice changes nothing.
        double Nearest = MaxDistance;
        for (const FOverlapResult& Overlap : Overlaps)
        {
            auto* Weapon = Cast<APickableWeapon>(Overlap.GetActor());
            if (!Weapon || !Enemy->CanPickWeapon(Weapon))
            {
                continue;
            }
            const double Distance = FVector::Dist(Weapon->GetActorLocation(), Enemy->GetActorLocation());
            if (Distance < Nearest)
            {
                Nearest = Distance;
                Closest = Weapon;
            }
        }
    }
    // Written even when nothing was found, so a weapon from an earlier run doesn't linger in the
    // key.
    if (!WeaponKey.SelectedKeyName.IsNone())
    {
        Blackboard->SetValueAsObject(WeaponKey.SelectedKeyName, Closest);
    }
    return Closest ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
}

FString UBTTFindClosestWeapon::GetStaticDescription() const
{
    return TEXT("Find Closest Pick Weapon");
}

// ==== Kill members =========================================================================================

IMPLEMENT_CLASS(UBTTKillEnemiesInCombatRoom, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bFilterByEnemyRank, Edit);
    REFLECT_PROPERTY(Class, EnemyRankFlags, Edit);
    REFLECT_PROPERTY(Class, bForce, Edit);
}

UBTTKillEnemiesInCombatRoom::UBTTKillEnemiesInCombatRoom()
{
    NodeName = TEXT("Kill Enemies In Combat Room");
}

// Works on the room the player is in, whatever room the enemy running the tree belongs to. It
// succeeds once a room is found, even if no member was alive or matched the ranks.
EBTNodeResult::Type UBTTKillEnemiesInCombatRoom::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                               AAIController*, APawn*)
{
    const auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(&OwnerComp, 0));
    const ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr;
    if (!Room)
    {
        return EBTNodeResult::Failed;
    }
    // A copy: every death takes its member out of the room's list.
    const TArray<ACharacterAIBase*> Members = Room->GetCombatRoomMember();
    // Weak pointers, because one death may destroy other members before their turn, and the plain
    // pointers in the copy would then dangle.
    TArray<TWeakObjectPtr<ACharacterAIBase>> Alive;
    for (ACharacterAIBase* Member : Members)
    {
        Alive.Add(Member);
    }
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : Alive)
    {
        ACharacterAIBase* Member = Entry.Get();
        // Checked at each member's turn rather than up front, since an earlier kill may have ended
        // this one too.
        if (!Member || Member->IsDead())
        {
            continue;
        }
        // The rank's number selects a bit. Rank 2 gives 1 << 2 = 4, so flags of 5 (ranks 0 and 2)
        // let it through, while rank 1 gives 2 and is skipped.
        const uint32 RankBit = 1u << uint32(Member->GetEnemyRank());
        if (bFilterByEnemyRank && (uint32(EnemyRankFlags) & RankBit) == 0)
        {
            continue;
        }
        if (bForce)
        {
            // Both permissions are granted before the damage below, so that neither setting can
            // keep the member alive. They aren't put back here.
            Member->SetCanDie(true);
            Member->SetCanTakeHitPointDamage(true);
        }
        Member->AITakeHitPointDamage(Member->HitPoint.Value, true);
    }
    return EBTNodeResult::Succeeded;
}

FString UBTTKillEnemiesInCombatRoom::GetStaticDescription() const
{
    FString Text = TEXT("Kill Enemies In Combat Room");
    if (bFilterByEnemyRank)
    {
        FString Ranks;
        // Walks the same bits as the kill filter, so the text lists the ranks it lets through;
        // with none set it shows a dash.
        for (int32 Rank = 0; Rank < int32(EEnemyRank::Max); ++Rank)
        {
            if ((uint32(EnemyRankFlags) & (1u << uint32(Rank))) != 0)
            {
                Ranks += Ranks.IsEmpty() ? TEXT("") : TEXT(", ");
                Ranks += StaticEnum<EEnemyRank>()->GetNameStringByValue(Rank);
            }
        }
        Text += FString::Printf(TEXT("\nRank: %s"), Ranks.IsEmpty() ? TEXT("-") : *Ranks);
    }
    if (bForce)
    {
        Text += TEXT("\nForce: true");
    }
    return Text;
}

// ==== Next wave, guard points ==============================================================================

IMPLEMENT_CLASS(UBTTSpawnNextWaveCombatRoom, "/Script/Production") {}

UBTTSpawnNextWaveCombatRoom::UBTTSpawnNextWaveCombatRoom()
{
    NodeName = TEXT("Spawn Next Wave Combat Room");
}

// Uses the enemy's own room reference, unlike the kill task, and passes on the room's answer: a
// false from SpawnNextWaveCombatRoom fails the task.
EBTNodeResult::Type UBTTSpawnNextWaveCombatRoom::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*,
                                                               AAIController*, APawn* ControlledPawn)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    ACombatRoom* Room = Enemy ? Cast<ACombatRoom>(Enemy->GetCombatRoomReference()) : nullptr;
    return Room && Room->SpawnNextWaveCombatRoom() ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
}

IMPLEMENT_CLASS(UBTTForcePlayerHurt, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HurtTag, Edit);
    REFLECT_PROPERTY(Class, KnockbackLevel, Edit);
    REFLECT_PROPERTY(Class, AttackType, Edit);
    REFLECT_PROPERTY(Class, StaggerLevel, Edit);
}

UBTTForcePlayerHurt::UBTTForcePlayerHurt()
{
    NodeName = TEXT("Force Player Hurt");
}

// Gives the enemy's attacking target a hurt reaction by feeding the enemy's hit handling a made-up
// trace result.
EBTNodeResult::Type UBTTForcePlayerHurt::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                       APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr;
    IAttackableInterface* Attacker = Cast<IAttackableInterface>(Enemy);
    if (!Target || !Attacker)
    {
        return EBTNodeResult::Failed;
    }
    DamageCalculation Calculation;
    // Damage is overridden to 0, which leaves the attack type, knockback, stagger and hurt tag to
    // shape the reaction.
    Calculation.bOverrideAttackDamage = true;
    Calculation.AttackDamageOverrideAmount = 0.0f;
    Calculation.AttackType = AttackType;
    Calculation.KnockbackLevel = KnockbackLevel;
    Calculation.StaggerLevel = StaggerLevel;
    Calculation.SpecialMontageDamageData.Target = ESpecialMontageTarget::Player;
    Calculation.SpecialMontageDamageData.bOverrideHurt = true;
    Calculation.SpecialMontageDamageData.Hurt.Tag = HurtTag;

    // No trace took place, so the fields a real one would fill are set by hand: the contact point
    // is the target's location and the normal points straight up.
    FHitResult Hit;
    Hit.HitActor = Target;
    Hit.bBlockingHit = true;
    Hit.Location = Hit.ImpactPoint = Target->GetActorLocation();
    Hit.Normal = Hit.ImpactNormal = FVector(0.0, 0.0, 1.0);
    Attacker->OnAttackTraceHit(Hit, Calculation);
    return EBTNodeResult::Succeeded;
}

FString UBTTForcePlayerHurt::GetStaticDescription() const
{
    return FString::Printf(TEXT("Force Player Hurt: %s"),
                           HurtTag.IsValid() ? *HurtTag.ToString() : TEXT("None"));
}

IMPLEMENT_CLASS(UBTTResetGuardPoint, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bResetToMax, Edit);
}

UBTTResetGuardPoint::UBTTResetGuardPoint()
{
    NodeName = TEXT("Reset Guard Point");
}

EBTNodeResult::Type UBTTResetGuardPoint::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                       APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    // Success here only means there was an enemy to ask; the outcome of the reset isn't examined.
    Enemy->ResetGuardPoint(bResetToMax);
    return EBTNodeResult::Succeeded;
}

// ==== Falling ==============================================================================================

IMPLEMENT_CLASS(UBTTaskExecuteFallingState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnimMontage, Edit);
    REFLECT_PROPERTY(Class, EndSection, Edit);
    // Registered without the edit flags, since the object is made at run time in OnInstanceCreated
    // and not chosen by a designer.
    REFLECT_PROPERTY(Class, CommandFallingState, CPF_InstancedReference);
}

UBTTaskExecuteFallingState::UBTTaskExecuteFallingState()
{
    NodeName = TEXT("Execute Falling State");
    // Each tree component gets its own instance of the node, so bFallingDone and
    // CommandFallingState can be plain members without trees sharing them.
    bCreateNodeInstance = true;
}

void UBTTaskExecuteFallingState::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    CommandFallingState = NewObject<UCommandFallingState>(this);
}

// Hands the falling command to the enemy and then waits. There is no time limit here: unless
// aborted, the task stays in progress until OnFallingStateEnd fires.
EBTNodeResult::Type UBTTaskExecuteFallingState::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                              APawn* ControlledPawn)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy || !CommandFallingState)
    {
        return EBTNodeResult::Failed;
    }
    // Cleared before the broadcast, as a fall that ends during it would otherwise have its signal
    // wiped and leave the task waiting.
    bFallingDone = false;
    // The callback only raises a flag, so the task isn't finished from inside a broadcast that may
    // still be running. The weak binding keeps it from running on a destroyed node.
    CommandFallingState->OnFallingStateEnd.BindWeakLambda(this, [this] { bFallingDone = true; });
    UAnimMontage* Montage = AnimMontage.Get();
    // Loads only if an asset is set but not yet in memory, and blocks until that is done. With no
    // asset set, the command is initialised with a null montage.
    if (!Montage && !AnimMontage.IsNull())
    {
        Montage = Cast<UAnimMontage>(AnimMontage.LoadSynchronous());
    }
    CommandFallingState->Initialize(Montage, EndSection);
    Enemy->OnExecuteCommand.Broadcast(CommandFallingState);
    return EBTNodeResult::InProgress;
}

// The tree learns of the end here, on the first task tick after the flag was raised.
void UBTTaskExecuteFallingState::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*,
                                            float)
{
    if (bFallingDone)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}
