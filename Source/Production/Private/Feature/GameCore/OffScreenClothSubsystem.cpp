/*
 * Suspends cloth simulation on skeletal meshes that have not been drawn for a while and resumes it
 * once they are drawn again. Tick drives this: about once a second it has Rebuild collect the
 * components with cloth, then it weighs each one's last on-screen render time against
 * OffScreenSeconds. SuspendedComponents remembers which suspensions were made here, so that one
 * made by other code is not lifted, and VisibleSince holds the time from which a running component
 * has been watched.
 */
#include "Feature/GameCore/OffScreenClothSubsystem.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

#include <limits>

IMPLEMENT_CLASS(UOffScreenClothSubsystem, "/Script/Production") {}

namespace
{
bool IsFeatureOn()
{
    // Looked up on each tick, so the feature can be switched during play. A variable that is not
    // registered counts as on.
    const IConsoleVariable* Variable =
        IConsoleManager::Get().FindConsoleVariable(TEXT("Cloth.SuspendOffScreen"));
    return !Variable || Variable->GetInt() != 0;
}
} // namespace

bool UOffScreenClothSubsystem::DoesSupportWorldType(const EWorldType::Type WorldType) const
{
    return WorldType == EWorldType::Game || WorldType == EWorldType::PIE;
}

void UOffScreenClothSubsystem::ClearVisibleSince(USkeletalMeshComponent* Component)
{
    VisibleSince.Remove(Component);
}

void UOffScreenClothSubsystem::ResumeEverything()
{
    for (const TWeakObjectPtr<USkeletalMeshComponent>& Weak : SuspendedComponents)
    {
        USkeletalMeshComponent* Component = Weak.Get();
        if (Component && Component->IsClothingSimulationSuspended())
        {
            Component->ResumeClothingSimulation();
            // The cloth stood still while its mesh may have moved far; the teleport makes it start
            // at the new pose instead of swinging there.
            Component->ForceClothNextUpdateTeleport();
        }
    }
    SuspendedComponents.Reset();
    VisibleSince.Reset();
}

void UOffScreenClothSubsystem::Rebuild()
{
    TrackedComponents.Reset();
    UWorld* World = GetWorld();
    for (TObjectIterator<USkeletalMeshComponent> It; It; ++It)
    {
        USkeletalMeshComponent* Component = *It;
        // The object iterator walks class defaults and other worlds' components too, so both must
        // be filtered out.
        if (Component->HasAnyFlags(RF_ClassDefaultObject) || !IsValid(Component) ||
            Component->GetWorld() != World || !Component->IsRegistered() ||
            Component->GetNumClothingSimulations() <= 0)
        {
            continue;
        }
        TrackedComponents.Add(Component);
    }
    TSet<TWeakObjectPtr<USkeletalMeshComponent>> Alive;
    for (const TWeakObjectPtr<USkeletalMeshComponent>& Weak : SuspendedComponents)
    {
        if (Weak.IsValid())
        {
            Alive.Add(Weak);
        }
    }
    SuspendedComponents = MoveTemp(Alive);
    TArray<TWeakObjectPtr<USkeletalMeshComponent>> Gone;
    for (const auto& Pair : VisibleSince)
    {
        if (!Pair.Key.IsValid())
        {
            Gone.Add(Pair.Key);
        }
    }
    // Removal waits for a second pass because the map must not change while it is being iterated.
    for (const auto& Key : Gone)
    {
        VisibleSince.Remove(Key);
    }
}

void UOffScreenClothSubsystem::Tick(float DeltaTime)
{
    if (!IsFeatureOn())
    {
        ResumeEverything();
        return;
    }
    RefreshCountdown -= DeltaTime;
    if (RefreshCountdown <= 0.0f)
    {
        Rebuild();
        RefreshCountdown = 1.0f;
    }
    const UWorld* World = GetWorld();
    const double Now = World ? World->GetTimeSeconds() : 0.0;
    for (const TWeakObjectPtr<USkeletalMeshComponent>& Weak : TrackedComponents)
    {
        USkeletalMeshComponent* Component = Weak.Get();
        if (!Component || !Component->IsRegistered())
        {
            continue;
        }
        if (const AActor* Owner = Component->GetOwner(); Owner && Owner->IsHidden())
        {
            SuspendedComponents.Remove(Weak);
            VisibleSince.Remove(Weak);
            continue;
        }
        const bool bSuspended = Component->IsClothingSimulationSuspended();
        const bool bOurs = SuspendedComponents.Contains(Weak);
        // Infinity takes the watch time out of the minimum below, so a suspended component is
        // judged by its render time alone.
        double Watched = std::numeric_limits<double>::infinity();
        if (bSuspended)
        {
            VisibleSince.Remove(Weak);
        }
        else
        {
            SuspendedComponents.Remove(Weak);
            const double* Since = VisibleSince.Find(Weak);
            Watched = Now - (Since ? *Since : VisibleSince.Add(Weak, Now));
        }
        // The smaller value gives a newly watched component its full grace time. At time 12, last
        // drawn at 3 but watched since 11, it counts as 1 second off screen, not 9.
        const double OffScreen = FMath::Min(Now - double(Component->GetLastRenderTimeOnScreen()), Watched);
        if (OffScreen <= OffScreenSeconds)
        {
            if (bSuspended && bOurs)
            {
                Component->ResumeClothingSimulation();
                Component->ForceClothNextUpdateTeleport();
                SuspendedComponents.Remove(Weak);
            }
        }
        else if (!bSuspended)
        {
            Component->SuspendClothingSimulation();
            SuspendedComponents.Add(Weak);
            VisibleSince.Remove(Weak);
        }
    }
}
