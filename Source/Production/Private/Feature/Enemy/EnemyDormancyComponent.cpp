/*
 * Puts quiet enemies to sleep by switching off ticking on the enemy and its AI controller and
 * pausing the brain, then wakes them when they matter again. A looping timer runs CheckDormancy,
 * which asks ShouldStayAwake for a reason: any reason wakes the enemy, while enough quiet checks
 * in a row put it to sleep. Whatever was switched off is recorded in SuspendedActors,
 * SuspendedComponents and PausedBrain, and WakeUp works from that record before clearing it.
 * Commands, state changes and montage starts wake a sleeper at once, without waiting for the
 * timer.
 */
#include "Feature/Enemy/EnemyDormancyComponent.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BrainComponent.h"
#include "Components/AudioComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Perception/AISenseConfig_Beside.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AISenseConfig_Hearing.h"
#include "Perception/AISenseConfig_Sight.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyDormancy, Log, All);

IMPLEMENT_ENUM(DormancyWakeReason, "/Script/Production")
{
    // None is the one value that lets an enemy sleep. The strings are the names DumpWorld prints.
    Enum.Value(DormancyWakeReason::None, "None");
    Enum.Value(DormancyWakeReason::Disabled, "Disabled");
    Enum.Value(DormancyWakeReason::Busy, "Busy");
    Enum.Value(DormancyWakeReason::InCombat, "InCombat");
    Enum.Value(DormancyWakeReason::NearPlayer, "NearPlayer");
    Enum.Value(DormancyWakeReason::OnScreen, "OnScreen");
}

IMPLEMENT_CLASS(UEnemyDormancyComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CheckInterval, Edit);
    REFLECT_PROPERTY(Class, SleepDelay, Edit);
    REFLECT_PROPERTY(Class, OnScreenGrace, Edit);
    REFLECT_PROPERTY(Class, WakeRangeMargin, Edit);
    REFLECT_PROPERTY(Class, MinWakeRange, Edit);
    // The three handlers are bound to dynamic delegates, which find their target by reflected
    // function name, so they have to be registered here.
    REFLECT_FUNCTION(Class, HandleCommand, {"Command"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleStateTypeChanged, {"StateType"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleMontageStarted, {"Montage"}, FUNC_BlueprintCallable);
}

namespace
{
constexpr int32 SightPointCount = 5;
constexpr int32 TracesPerPoint = 5;
constexpr double SamplePointScale = 0.8;

bool IsDormancyEnabled()
{
    const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("AI.Dormancy.Enable"));
    // A console variable that cannot be found counts as enabled.
    return !Variable || Variable->GetBool();
}

// The box the mesh stands in: its character's capsule (meshes carry no bounds of their own here),
// else the point where the mesh is.
FBox MeshBounds(const UPrimitiveComponent* Mesh)
{
    const ACharacter* Character = Cast<ACharacter>(Mesh->GetOwner());
    if (const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr)
    {
        return Capsule->CalcWorldBounds();
    }
    const FVector Location = Mesh->GetComponentLocation();
    return FBox(Location, Location);
}

void IgnoreWithAttached(FCollisionQueryParams& Params, AActor* Actor)
{
    // The caller passes the player's pawn straight in, and a controller may have none.
    if (!Actor)
    {
        return;
    }
    Params.AddIgnoredActor(Actor);
    TArray<AActor*> Attached;
    Actor->GetAttachedActors(Attached);
    Params.AddIgnoredActors(Attached);
}

bool KeepsTickingWhileDormant(const UActorComponent* Component)
{
    // The brain is left out because it is paused through PauseLogic instead. Particle and audio
    // components keep ticking so that running effects and sounds carry on during sleep.
    return Component->IsA<UBrainComponent>() || Component->IsA<UNiagaraComponent>() ||
           Component->IsA<UAudioComponent>();
}
} // namespace

// ---- Lifecycle ----------------------------------------------------------------------------------

void UEnemyDormancyComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(GetOwner()))
    {
        Enemy->OnAIStateTypeChangedEvent.AddUniqueDynamic(this,
                                                          &UEnemyDormancyComponent::HandleStateTypeChanged);
        Enemy->OnExecuteCommand.AddUniqueDynamic(this, &UEnemyDormancyComponent::HandleCommand);
        UAnimInstance* AnimInstance = Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
        if (AnimInstance)
        {
            AnimInstance->OnMontageStarted.AddUniqueDynamic(this,
                                                            &UEnemyDormancyComponent::HandleMontageStarted);
            // Remembered so that EndPlay unbinds from this same instance, even if the mesh has
            // been given another one by then.
            BoundAnimInstance = AnimInstance;
        }
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // SetTimer with a rate of zero or less starts no timer, so the enemy would never be checked.
    // The corrected value is stored back because CheckDormancy also adds CheckInterval to
    // IdleTime.
    if (CheckInterval <= 0.0f)
    {
        UE_LOG(LogEnemyDormancy, Warning, TEXT("%s: CheckInterval %g is not above 0; %g is used"),
               *GetNameSafe(GetOwner()), CheckInterval, DefaultCheckInterval);
        CheckInterval = DefaultCheckInterval;
    }
    // The random first delay, between zero and one interval, spreads the checks of enemies that
    // spawn together over different frames.
    World->GetTimerManager().SetTimer(CheckTimer, this, &UEnemyDormancyComponent::CheckDormancy,
                                      CheckInterval, true, CheckInterval * FMath::FRand());
}

void UEnemyDormancyComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(CheckTimer);
    }
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(GetOwner()))
    {
        Enemy->OnAIStateTypeChangedEvent.RemoveDynamic(this,
                                                       &UEnemyDormancyComponent::HandleStateTypeChanged);
        Enemy->OnExecuteCommand.RemoveDynamic(this, &UEnemyDormancyComponent::HandleCommand);
    }
    if (UAnimInstance* AnimInstance = BoundAnimInstance.Get())
    {
        AnimInstance->OnMontageStarted.RemoveDynamic(this, &UEnemyDormancyComponent::HandleMontageStarted);
    }
    BoundAnimInstance.Reset();
    // Only forgets the records; nothing is switched back on here, unlike in WakeUp.
    ResetDormantState();
    Super::EndPlay(EndPlayReason);
}

void UEnemyDormancyComponent::ResetDormantState()
{
    bIsDormant = false;
    SuspendedActors.Reset();
    SuspendedComponents.Reset();
    PausedBrain.Reset();
}

// ---- The check ----------------------------------------------------------------------------------

void UEnemyDormancyComponent::CheckDormancy()
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(GetOwner());
    if (!Enemy || bDormancyDisabled)
    {
        return;
    }
    LastWakeReason = ShouldStayAwake(Enemy);
    if (LastWakeReason != DormancyWakeReason::None)
    {
        // One reason to stay awake restarts the whole countdown, so the quiet time has to be
        // unbroken.
        IdleTime = 0.0f;
        if (bIsDormant)
        {
            WakeUp();
        }
        return;
    }
    // Time is counted in whole intervals. With CheckInterval 0.5 and SleepDelay 2, three quiet
    // checks give 1.5 and the enemy stays awake; the fourth gives 2.0 and it falls asleep.
    IdleTime += CheckInterval;
    if (IdleTime < SleepDelay)
    {
        // Reached by a sleeper when SleepDelay has grown beyond the time counted so far.
        if (bIsDormant)
        {
            WakeUp();
        }
        return;
    }
    // Suspending twice is avoided: the records already hold what has to be restored.
    if (bIsDormant)
    {
        return;
    }
    bIsDormant = true;
    SuspendTicking(Enemy);
    if (AAIController* Controller = Cast<AAIController>(Enemy->GetController()))
    {
        SuspendTicking(Controller);
        UBrainComponent* Brain = Controller->GetBrainComponent();
        // A brain that is stopped or already paused is not recorded, so WakeUp will not resume a
        // pause that was made elsewhere before the sleep.
        if (Brain && Brain->IsRunning() && !Brain->IsPaused())
        {
            Brain->PauseLogic(PauseReason);
            PausedBrain = Brain;
        }
    }
}

// Returns the first reason that applies. The plain state tests come first and the line traces
// last, so the costly visibility test runs only for enemies that nothing else keeps awake.
DormancyWakeReason UEnemyDormancyComponent::ShouldStayAwake(ACharacterAIBase* Enemy)
{
    if (!IsDormancyEnabled())
    {
        return DormancyWakeReason::Disabled;
    }
    AController* Controller = Enemy->GetController();
    if (!Controller || Enemy->IsDead())
    {
        return DormancyWakeReason::Busy;
    }
    const EFSMAIStateType State = Enemy->GetCurrentStateType();
    // Idle and Relax may sleep. Action may too, but only while the current montage is one of those
    // configured for the relax behaviour with the weapons in hand; any other state or montage
    // counts as busy.
    if (State != EFSMAIStateType::Idle && State != EFSMAIStateType::Relax)
    {
        bool bRelaxing = false;
        if (State == EFSMAIStateType::Action)
        {
            const UDACharacterFSM* Montages = Enemy->bOverrideAnimMontages
                                                  ? Enemy->OverrideConfigAIAnimMontages
                                                  : Enemy->ConfigAIAnimMontages;
            TArray<UAnimMontage*> RelaxMontages;
            UAnimMontage* Current = Enemy->GetCurrentMontage();
            bRelaxing = Current && Montages &&
                        Montages->GetExternalMontageData(TAG_Behavior_Relax, Enemy->WeaponTypeLeftHanded,
                                                         Enemy->WeaponTypeRightHanded, RelaxMontages) &&
                        RelaxMontages.Contains(Current);
        }
        if (!bRelaxing)
        {
            return DormancyWakeReason::Busy;
        }
    }
    const UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
    // Movement is among the ticks that get switched off, so an enemy put to sleep in mid-air would
    // hang there.
    if (Movement && Movement->IsFalling())
    {
        return DormancyWakeReason::Busy;
    }
    if (Enemy->GetAttackingTarget())
    {
        return DormancyWakeReason::InCombat;
    }
    const IEnemyCombatRoomInterface* Room = Cast<IEnemyCombatRoomInterface>(Enemy->GetCombatRoomReference());
    if (Room && Room->IsInProgress())
    {
        return DormancyWakeReason::InCombat;
    }
    // The range is worked out once per controller. Changing the sense settings, MinWakeRange or
    // WakeRangeMargin later has no effect until the enemy gets a different controller.
    if (CachedWakeRangeController.Get() != Controller)
    {
        CachedWakeRange = ComputeWakeRange(Controller);
        CachedWakeRangeController = Controller;
    }
    if (const ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0))
    {
        // Squared distances spare a square root, and the range is widened to double before it is
        // multiplied. A player at exactly the wake range does not count as near.
        if (FVector::DistSquared(FGameCoreLibrary::ActorLocation(Enemy),
                                 FGameCoreLibrary::ActorLocation(Player)) <
            double(CachedWakeRange) * double(CachedWakeRange))
        {
            return DormancyWakeReason::NearPlayer;
        }
    }
    if (Enemy->GetMesh() && IsVisibleToPlayer(Enemy->GetMesh()))
    {
        return DormancyWakeReason::OnScreen;
    }
    return DormancyWakeReason::None;
}

// Takes the farthest reach of the sight, hearing and beside senses, so that an enemy is awake
// before the player comes within reach of its perception. Other senses are ignored, and without a
// perception component the reach is 0.
float UEnemyDormancyComponent::ComputeWakeRange(const AController* Controller) const
{
    float Largest = 0.0f;
    const UAIPerceptionComponent* Perception =
        Controller ? Controller->FindComponentByClass<UAIPerceptionComponent>() : nullptr;
    if (Perception)
    {
        for (const UAISenseConfig* Sense : Perception->SensesConfig)
        {
            if (const UAISenseConfig_Sight* Sight = Cast<UAISenseConfig_Sight>(Sense))
            {
                Largest = FMath::Max(Largest, FMath::Max(Sight->SightRadius, Sight->LoseSightRadius));
            }
            else if (const UAISenseConfig_Hearing* Hearing = Cast<UAISenseConfig_Hearing>(Sense))
            {
                Largest = FMath::Max(Largest, Hearing->HearingRange);
            }
            else if (const UAISenseConfig_Beside* Beside = Cast<UAISenseConfig_Beside>(Sense))
            {
                Largest = FMath::Max(Largest, Beside->Radius);
            }
        }
    }
    // With sight 1500, lose-sight 2000, hearing 1000 and a margin of 500 the sum is 2500; a
    // MinWakeRange of 3000 would raise that to 3000.
    return FMath::Max(MinWakeRange, Largest + WakeRangeMargin);
}

// Works in two stages: the mesh must have been rendered on screen within OnScreenGrace seconds,
// then at least one of five points on its body must have a clear line from the player's view
// point.
bool UEnemyDormancyComponent::IsVisibleToPlayer(UPrimitiveComponent* Mesh) const
{
    const UWorld* World = GetWorld();
    if (!Mesh || !World)
    {
        return false;
    }
    const double Now = World->GetTimeSeconds();
    if (Now - Mesh->GetLastRenderTimeOnScreen() > OnScreenGrace)
    {
        return false;
    }
    APlayerController* PlayerController = World->GetFirstPlayerController();
    // With no view point to trace from, a recently rendered mesh is taken as visible, which errs
    // towards staying awake.
    if (!PlayerController)
    {
        return true;
    }
    FCollisionQueryParams Params(FName(SightTraceTag), true);
    // The enemy, the player's pawn and what is attached to them must not block the traces, or the
    // enemy's own capsule would hide it.
    IgnoreWithAttached(Params, Mesh->GetOwner());
    IgnoreWithAttached(Params, PlayerController->GetPawn());
    FVector Eye;
    FRotator EyeRotation;
    PlayerController->GetPlayerViewPoint(Eye, EyeRotation);

    const FBox Bounds = MeshBounds(Mesh);
    const FVector Center = Bounds.GetCenter();
    const FVector Extent = Bounds.GetExtent();
    // Sample points are pulled in to 0.8 of the box to stay inside it. For half-extents of 40, 40
    // and 90 they lie 72 above and below the center and 32 to each side.
    const FVector Up(0.0, 0.0, SamplePointScale * Extent.Z);
    FVector Side = FVector::ZeroVector;
    const FVector Toward(Center.X - Eye.X, Center.Y - Eye.Y, 0.0);
    // Side is the horizontal direction to the enemy turned by 90 degrees, so the points spread
    // across the view: looking along X, they move along Y. With the eye exactly above or below the
    // center there is no such direction, and Side stays zero.
    if (Toward.SizeSquared() > 0.0)
    {
        Side = FVector(-Toward.Y, Toward.X, 0.0).GetSafeNormal() *
               (SamplePointScale * FMath::Min(Extent.X, Extent.Y));
    }
    const FVector Points[SightPointCount] = {Center, Center + Up, Center - Up, Center + Side, Center - Side};
    for (const FVector& Point : Points)
    {
        // Each point starts from the shared ignore list, so blockers skipped for one point are
        // tested again for the next.
        FCollisionQueryParams PointParams = Params;
        for (int32 Trace = 0; Trace < TracesPerPoint; ++Trace)
        {
            FHitResult Hit;
            if (!World->LineTraceSingleByChannel(Hit, Eye, Point, ECC_Visibility, PointParams))
            {
                // Nothing lies between the eye and this point, and one clear point is enough.
                return true;
            }
            UPrimitiveComponent* Blocker = Hit.GetComponent();
            // A blocker that was itself drawn recently really hides the point. One that was not
            // drawn cannot be what the player sees in front of the enemy, so it is ignored and the
            // trace repeated, at most five times per point.
            if (!Blocker || Now - Blocker->GetLastRenderTimeOnScreen() <= OnScreenGrace)
            {
                break;
            }
            PointParams.AddIgnoredComponent(Blocker);
        }
    }
    return false;
}

// ---- Sleeping and waking ------------------------------------------------------------------------

void UEnemyDormancyComponent::SuspendTicking(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    // Only ticks that are on now are switched off and recorded. Recording one that was already off
    // would make WakeUp enable something that was meant to stay off.
    if (Actor->IsActorTickEnabled())
    {
        Actor->SetActorTickEnabled(false);
        SuspendedActors.Add(Actor);
    }
    for (UActorComponent* Component : Actor->GetComponents())
    {
        if (Component && Component != this && Component->IsComponentTickEnabled() &&
            !KeepsTickingWhileDormant(Component))
        {
            Component->SetComponentTickEnabled(false);
            SuspendedComponents.Add(Component);
        }
    }
}

// Must run while the records are still filled; it clears them last, so a second call finds nothing
// to restore.
void UEnemyDormancyComponent::WakeUp()
{
    for (const TWeakObjectPtr<AActor>& Actor : SuspendedActors)
    {
        // The records are weak pointers, because an actor or component can be destroyed while the
        // enemy sleeps.
        if (Actor.IsValid())
        {
            Actor->SetActorTickEnabled(true);
        }
    }
    for (const TWeakObjectPtr<UActorComponent>& Component : SuspendedComponents)
    {
        if (Component.IsValid())
        {
            Component->SetComponentTickEnabled(true);
        }
    }
    UBrainComponent* Brain = PausedBrain.Get();
    // The brain may have been resumed by other code during the sleep.
    if (Brain && Brain->IsPaused())
    {
        Brain->ResumeLogic(PauseReason);
    }
    ResetDormantState();
}

// ---- Handlers -----------------------------------------------------------------------------------

void UEnemyDormancyComponent::HandleCommand(UCommandBase* Command)
{
    (void)Command;
    // Reset for an awake enemy as well, so after every command a full SleepDelay has to pass
    // again.
    IdleTime = 0.0f;
    if (bIsDormant)
    {
        WakeUp();
    }
}

void UEnemyDormancyComponent::HandleStateTypeChanged(EFSMAIStateType StateType)
{
    (void)StateType;
    // An awake enemy needs nothing here, since the next timed check reads the state itself.
    if (bIsDormant)
    {
        IdleTime = 0.0f;
        WakeUp();
    }
}

void UEnemyDormancyComponent::HandleMontageStarted(UAnimMontage* Montage)
{
    (void)Montage;
    // Relax montages wake a sleeper too; it can fall asleep again once SleepDelay has passed.
    if (bIsDormant)
    {
        IdleTime = 0.0f;
        WakeUp();
    }
}

// Wakes the enemy whichever way the switch is set, and the countdown starts from zero when
// dormancy is allowed again.
void UEnemyDormancyComponent::SetDormancyDisabled(bool bDisabled)
{
    // A sleeping enemy would otherwise keep its ticks and its logic switched off with nobody left
    // to switch them back on.
    if (bIsDormant)
    {
        WakeUp();
    }
    bDormancyDisabled = bDisabled;
    IdleTime = 0.0f;
}

// ---- Console ------------------------------------------------------------------------------------

void UEnemyDormancyComponent::DumpWorld(UWorld* World)
{
    if (!World)
    {
        UE_LOG(LogEnemyDormancy, Display, TEXT("AI.Dormancy.Dump: no world"));
        return;
    }
    int32 Count = 0;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        const UEnemyDormancyComponent* Dormancy = It->FindComponentByClass<UEnemyDormancyComponent>();
        // Enemies without this component are neither listed nor counted.
        if (!Dormancy)
        {
            continue;
        }
        ++Count;
        // A sleeper shows None as its reason, because that was the result of the check that let it
        // sleep.
        UE_LOG(LogEnemyDormancy, Display, TEXT("%s: %s, last kept awake by %s"), *It->GetName(),
               Dormancy->bIsDormant ? TEXT("dormant") : TEXT("awake"),
               *StaticEnum<DormancyWakeReason>()->GetNameStringByValue(int64(Dormancy->LastWakeReason)));
    }
    UE_LOG(LogEnemyDormancy, Display, TEXT("AI.Dormancy.Dump: %d enemies"), Count);
}
