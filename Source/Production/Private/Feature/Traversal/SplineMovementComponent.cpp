/*
 * Moves its owner along a spline found on another actor, at a constant speed. Ticks advance
 * DistanceAlongSpline, wrap it when looping, and place the owner at that distance, optionally
 * turned to follow the curve. The spline is looked up in BeginPlay or SetAttachSplineActor and
 * held as a reference that may become empty, in which case the owner stays where it is.
 */
#include "Feature/Traversal/SplineMovementComponent.h"

#include "Components/SplineComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USplineMovementComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SplineActor, Edit);
    REFLECT_PROPERTY(Class, Speed, Edit);
    REFLECT_PROPERTY(Class, bLoop, Edit);
    REFLECT_PROPERTY(Class, bOrientToSpline, Edit);
    REFLECT_FUNCTION(Class, SetAttachSplineActor, {"TargetActor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetPercent, {"Percent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetSpeed, {"NewSpeed"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetSpeed, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

USplineMovementComponent::USplineMovementComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void USplineMovementComponent::SetAttachSplineActor(AActor* TargetActor)
{
    SplineActor = TargetActor;
    // Cleared first, so a null target detaches the owner from the old spline. The distance
    // travelled is kept across the change.
    SplineComponentRef.Reset();
    if (TargetActor)
    {
        SplineComponentRef = TargetActor->FindComponentByClass<USplineComponent>();
    }
}

USplineComponent* USplineMovementComponent::GetSplineComponent() const
{
    return SplineComponentRef.Get();
}

void USplineMovementComponent::SetPercent(float Percent)
{
    if (const USplineComponent* Spline = SplineComponentRef.Get())
    {
        // Percent is a fraction, not a number out of 100: 0.25 on a spline 800 long gives distance
        // 200. Attach the spline first, as the call does nothing without one.
        DistanceAlongSpline = Spline->GetSplineLength() * Percent;
    }
}

void USplineMovementComponent::BeginPlay()
{
    Super::BeginPlay();
    if (AActor* Actor = SplineActor.Get())
    {
        SplineComponentRef = Actor->FindComponentByClass<USplineComponent>();
    }
}

void USplineMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    DistanceAlongSpline += DeltaTime * Speed;
    const USplineComponent* Spline = SplineComponentRef.Get();
    AActor* Owner = GetOwner();
    const float Length = Spline ? Spline->GetSplineLength() : 0.0f;
    // The length test also keeps Fmod from dividing by zero on a degenerate spline.
    if (!Spline || !Owner || Length <= 1e-4f)
    {
        return;
    }
    if (bLoop)
    {
        // Backwards as forwards: a remainder below 0 would stay clamped to the start.
        DistanceAlongSpline = FMath::Fmod(DistanceAlongSpline, Length);
        // With length 100, a distance of -30 stays -30 after Fmod and becomes 70 here.
        if (DistanceAlongSpline < 0.0f)
        {
            DistanceAlongSpline += Length;
        }
    }
    // Without looping, a distance past either end is clamped by the spline, so the owner rests at
    // that end.
    const FVector Location =
        Spline->GetLocationAtDistanceAlongSpline(DistanceAlongSpline, ESplineCoordinateSpace::World);
    if (bOrientToSpline)
    {
        Owner->SetActorLocationAndRotation(Location, Spline->GetRotationAtDistanceAlongSpline(
                                                         DistanceAlongSpline, ESplineCoordinateSpace::World));
        return;
    }
    Owner->SetActorLocation(Location);
}
