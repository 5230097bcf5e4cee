/*
 * Lays a chain along a spline and decides at each tick which of its points hang free. Registration
 * finds the spline, takes endPoint from it and builds the points; ticking then turns the weight
 * curve into free flags before handing over to the base step. SplineComponent is the switch: while
 * it is null, building and ticking fall through to UChainComponent.
 */
#include "SplineChainComponent.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SplineComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

namespace
{
// A point whose weight is at least this is simulated; below it the point is pinned.
constexpr float FollowThreshold = 0.5f;
} // namespace

IMPLEMENT_CLASS(USplineChainComponent, "/Script/ChainPlugin")
{
    USplineChainComponent::RegisterReflection(Class);
}

void USplineChainComponent::RegisterReflection(TClassBuilder<USplineChainComponent>& Class)
{
    REFLECT_PROPERTY(Class, SplineFollowWeight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SplineComponent);
}

USplineChainComponent::USplineChainComponent()
{
    SetDefaults();
}

USplineChainComponent::USplineChainComponent(const FObjectInitializer& ObjectInitializer)
    : UChainComponent(ObjectInitializer)
{
    SetDefaults();
}

void USplineChainComponent::SetDefaults()
{
    attachStart = false;
    attachEnd = false;
    FRichCurve& Weight = SplineFollowWeight.EditorCurveData;
    // Keys join linearly, so the weight crosses FollowThreshold at times 0.025 and 0.975: at 0.01
    // it is 0.2 and the point is pinned, at 0.04 it is 0.8 and the point is free.
    Weight.AddKey(0.0f, 0.0f);
    Weight.AddKey(0.05f, 1.0f);
    Weight.AddKey(0.95f, 1.0f);
    Weight.AddKey(1.0f, 0.0f);
}

USplineComponent* USplineChainComponent::FindSpline() const
{
    for (USceneComponent* Child : GetAttachChildren())
    {
        if (USplineComponent* Spline = Cast<USplineComponent>(Child))
        {
            return Spline;
        }
    }
    const AActor* Owner = GetOwner();
    return Owner ? Owner->FindComponentByClass<USplineComponent>() : nullptr;
}

void USplineChainComponent::OnRegister()
{
    UChainComponent::OnRegister();
    // A spline found at an earlier registration is kept; the search runs only while there is none.
    if (!SplineComponent)
    {
        SplineComponent = FindSpline();
    }
    if (!SplineComponent)
    {
        return;
    }
    endPoint = SplineComponent->GetLocationAtTime(
        1.0f, bIsLocal ? ESplineCoordinateSpace::Local : ESplineCoordinateSpace::World, false);
    // The base registration ran before endPoint was taken from the spline, so the chain is laid
    // again here.
    InitChain();
}

void USplineChainComponent::InitChain()
{
    if (!SplineComponent)
    {
        UChainComponent::InitChain();
        return;
    }
    startLocation = GetComponentLocation();
    endLocation = bIsLocal ? startLocation + endPoint : endPoint;
    // Clearing comes first, so segments of zero or less leaves no points, and the return keeps the
    // division below from seeing zero.
    if (!ResetPoints() || segments <= 0)
    {
        return;
    }
    // A spline of 1000 with 10 segments and chainLength 1.5 gives 150 per segment; points 7 to 9
    // ask for 1050, 1200 and 1350 and so land on the spline's end.
    segmentLength = SplineComponent->GetSplineLength() * (1.0f / static_cast<float>(segments)) * chainLength;
    for (int32 Index = 0; Index < segments; ++Index)
    {
        AddPoint(SplineComponent->GetLocationAtDistanceAlongSpline(static_cast<float>(Index) * segmentLength,
                                                                   ESplineCoordinateSpace::World),
                 0);
    }
}

void USplineChainComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                          FActorComponentTickFunction* ThisTickFunction)
{
    if (SplineComponent)
    {
        for (ChainPoint& Point : points)
        {
            // The flags must be set before the base tick, because its step reads them; evaluating
            // again at each tick lets a changed curve take effect at once.
            Point.free = SplineFollowWeight.Eval(Point.time, 0.0f) >= FollowThreshold;
        }
    }
    UChainComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
}
