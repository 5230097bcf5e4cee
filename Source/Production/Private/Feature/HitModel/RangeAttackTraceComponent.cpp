/*
 * Fires a straight line trace during an attack window and reports the first victim it accepts.
 * Opening the window sets the line, each TraceAttackWindow call recomputes it and walks the hits
 * until an obstacle or a victim ends the walk, and closing broadcasts the line with its outcome.
 * TraceStart and TraceEnd carry the line between these calls. Once the window has a hit, further
 * traces return at once, which leaves the line as it was.
 */
#include "Feature/HitModel/RangeAttackTraceComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/HitModel/AttackingTargetInterface.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URangeAttackTraceComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DebugLineThickness, Edit);
    REFLECT_PROPERTY(Class, TraceLength, Edit);
    REFLECT_PROPERTY(Class, TraceOffset, Edit);
    REFLECT_PROPERTY(Class, ObstacleLineTraceQuery, Edit);
    REFLECT_PROPERTY(Class, OnRangeAttackTrace, CPF_BlueprintAssignable);
}

FVector URangeAttackTraceComponent::CalculateTraceEnd(const FVector& Start) const
{
    const AActor* Owner = GetOwner();
    FVector Direction = FVector::ZeroVector;
    // The player is the owner that carries the player's camera.
    const UPlayerCameraComponent* Camera =
        Owner ? Owner->FindComponentByClass<UPlayerCameraComponent>() : nullptr;
    // Aiming comes before the attacking target, and both count only for an owner with this camera.
    // Other owners shoot along their root's forward vector.
    if (Camera)
    {
        const auto* Attacker = Cast<IAttackingTargetInterface>(const_cast<AActor*>(Owner));
        const AActor* Target = Attacker ? Attacker->GetAttackingTarget() : nullptr;
        if (Camera->IsAiming())
        {
            Direction = (Camera->ResolveAimTarget() - Start).GetSafeNormal();
        }
        else if (Target)
        {
            Direction = (Target->GetActorLocation() - Start).GetSafeNormal();
        }
    }
    // Also reached when the aim point or target coincides with Start, because GetSafeNormal then
    // returns zero.
    if (Direction.IsNearlyZero())
    {
        const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
        Direction = Root ? Root->GetForwardVector() : FVector::XAxisVector;
    }
    // Direction has unit length, so TraceLength is the reach in world units.
    return Start + Direction * TraceLength;
}

void URangeAttackTraceComponent::OnAttackWindowOpened(AttackWindow& Window,
                                                      const FGameplayTagContainer& ShapeTags)
{
    (void)Window;
    (void)ShapeTags;
    // Setting the line here gives the closing broadcast valid ends even if no trace runs in
    // between.
    TraceStart = GetComponentLocation();
    TraceEnd = CalculateTraceEnd(TraceStart);
}

void URangeAttackTraceComponent::TraceAttackWindow(AttackWindow& Window, float DeltaTime)
{
    (void)DeltaTime;
    const UWorld* World = GetWorld();
    if (Window.bHasHit || !World)
    {
        return;
    }
    OutHitResults.Reset();
    HitResults.Reset();
    // The offset must be applied before the location is read, since the trace starts from the
    // moved component.
    SetRelativeLocation(TraceOffset);
    TraceStart = GetComponentLocation();
    TraceEnd = CalculateTraceEnd(TraceStart);
    // The hits come back ordered from near to far, and the early returns below rely on that.
    World->LineTraceMultiByChannel(OutHitResults, TraceStart, TraceEnd, CollisionChannel, QueryParams);
    for (const FHitResult& Hit : OutHitResults)
    {
        AActor* HitActor = Hit.GetActor();
        if (!HitActor)
        {
            continue;
        }
        const UPrimitiveComponent* HitComponent = Hit.GetComponent();
        // Tested before the victim check, so a component of an obstacle type stops the shot even
        // if its actor would be accepted. TraceEnd then keeps its full length.
        if (HitComponent && ObstacleLineTraceQuery.Contains(HitComponent->GetCollisionObjectType()))
        {
            return; // blocked: nothing is reported
        }
        // A shot hits only hostile actors, whatever the window's tags say.
        if (AActor* Victim = AcceptVictim(Window, HitActor, true))
        {
            // Shortened before the report, so the line ends at the victim both there and in the
            // closing broadcast.
            TraceEnd = Hit.ImpactPoint;
            ReportHit(Window, Victim, Hit);
            return;
        }
    }
}

void URangeAttackTraceComponent::OnAttackWindowClosed(AttackWindow& Window)
{
    if (!OnRangeAttackTrace.IsBound())
    {
        return;
    }
    // The passive's tag comes from the skill tag table of the configuration.
    const UConfigGame* Config = UConfigGame::Get();
    const FGameplayTag Tag =
        Config ? Config->GetSkillTagData(FName(EnhancedShotPassive)).SkillTag : FGameplayTag();
    // The exact match means that a parent or child of the tag does not count. Without a
    // configuration the tag is invalid and the shot is not enhanced.
    const bool bIsEnhanced =
        Tag.IsValid() && Window.DamageCalculation.PassiveSkillDamageMultiplierTags.HasTagExact(Tag);
    OnRangeAttackTrace.Broadcast(TraceStart, TraceEnd, Window.bHasHit, bIsEnhanced);
}
