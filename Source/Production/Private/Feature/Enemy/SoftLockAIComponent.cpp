/*
 * Turns an enemy toward its attacking target on each tick while at least one soft lock request is
 * held. Requests are counted, so overlapping callers can each enable and disable the lock, and it
 * ends when the count returns to zero.
 */
#include "Feature/Enemy/SoftLockAIComponent.h"

#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogSoftLockAI, Log, All);

IMPLEMENT_CLASS(USoftLockAIComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, EnableSoftLock, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DisableSoftLock, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsActiveSoftLock, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetSoftLockSpeed, {"Speed"}, FUNC_BlueprintCallable);
}

USoftLockAIComponent::USoftLockAIComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = true;
}

USoftLockAIComponent::USoftLockAIComponent(const FObjectInitializer& ObjectInitializer)
    : USoftLockAIComponent()
{
    (void)ObjectInitializer;
}

void USoftLockAIComponent::EnableSoftLock()
{
    // At 255 another increment would wrap the counter to 0 and drop the lock for everyone.
    if (SoftLockCount == std::numeric_limits<uint8>::max())
    {
        UE_LOG(LogSoftLockAI, Warning, TEXT("%s: soft lock already holds %d requests; the enable is ignored"),
               *GetNameSafe(GetOwner()), int32(SoftLockCount));
        return;
    }
    ++SoftLockCount;
}

void USoftLockAIComponent::DisableSoftLock()
{
    // A surplus disable does nothing; decrementing from 0 would wrap to 255 and hold the lock on.
    if (SoftLockCount > 0)
    {
        --SoftLockCount;
    }
}

void USoftLockAIComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                         FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!IsActiveSoftLock() || !GetWorld())
    {
        return;
    }
    ACharacterAIBase* Enemy = GetOwner<ACharacterAIBase>();
    const AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr;
    if (!Target)
    {
        return;
    }
    const FVector ToTarget = Target->GetActorLocation() - Enemy->GetActorLocation();
    // Only the yaw follows the target. Pitch and roll are aimed at zero, so a height difference
    // does not tilt the enemy, and any existing tilt is eased out.
    const FRotator Wanted(0.0, ToTarget.Rotation().Yaw, 0.0);
    const float Speed = SoftLockSpeed * UGameplayStatics::GetGlobalTimeDilation(this);
    Enemy->SetActorRotation(FMath::RInterpTo(Enemy->GetActorRotation(), Wanted, DeltaTime, Speed));
}
