/*
 * Traces a weapon as a row of sample points along the component's local X axis. Opening a window
 * builds the sample distances and stores the current transform. Each tick then draws line traces
 * from where every moved sample was to where it is now, in several steps if the weapon turned far.
 * The collected hits go to ProcessHits of the base class.
 */
#include "Feature/HitModel/AttackTraceLineComponent.h"

#include "Engine/World.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackTraceLineComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DebugLineThickness, Edit);
    REFLECT_PROPERTY(Class, TraceLength, Edit);
    REFLECT_PROPERTY(Class, TraceOffset, Edit);
    REFLECT_PROPERTY(Class, TraceSampleGap, Edit);
}

// Returns the multiples of Gap below Length, then Length itself, so the tip is always sampled.
// Length 100 and Gap 30 give 0, 30, 60, 90 and 100. A negative length counts as 0, and the lower
// bound on the gap avoids a division by zero.
TArray<double> UAttackTraceLineComponent::BuildSampleDistances(float Length, float Gap)
{
    const double L = FMath::Max(static_cast<double>(Length), 0.0);
    const double G = FMath::Max(static_cast<double>(Gap), 0.0001);
    const int32 Count = FMath::Max(1, static_cast<int32>(std::ceil(L / G)));
    TArray<double> Distances;
    Distances.Reserve(Count + 1);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Distances.Add(Index * G);
    }
    Distances.Add(L);
    return Distances;
}

void UAttackTraceLineComponent::OnAttackWindowOpened(AttackWindow& Window,
                                                     const FGameplayTagContainer& ShapeTags)
{
    (void)ShapeTags;
    SampleDistances = BuildSampleDistances(TraceLength, TraceSampleGap);
    PreviousTransforms.Add(Window.WindowId, GetComponentTransform());
}

void UAttackTraceLineComponent::OnAttackWindowClosed(AttackWindow& Window)
{
    PreviousTransforms.Remove(Window.WindowId);
}

void UAttackTraceLineComponent::TraceAttackWindow(AttackWindow& Window, float DeltaTime)
{
    (void)DeltaTime;
    const UWorld* World = GetWorld();
    FTransform* Stored = PreviousTransforms.Find(Window.WindowId);
    if (!World || !Stored)
    {
        return;
    }
    OutHitResults.Reset();
    HitResults.Reset();
    SetRelativeLocation(TraceOffset);
    const FTransform Current = GetComponentTransform();
    // Stored keeps its old value on this path, so movements too small to trace add up until they
    // pass the tolerance.
    if (IsSameTransform(*Stored, Current))
    {
        return;
    }
    // Copied before the stored transform is overwritten. Stored is not used after that, which
    // matters because callbacks in ProcessHits may close the window and remove its map entry.
    const FTransform Previous = *Stored;
    *Stored = Current;
    const int32 Steps = CalculateSubSteps(Previous.GetRotation(), Current.GetRotation(), MaxAnglePerStep);
    SamplePoints.Reset();
    for (const double Distance : SampleDistances)
    {
        SamplePoints.Add(Previous.GetLocation() +
                         Previous.GetRotation().RotateVector(FVector(Distance, 0.0, 0.0)));
    }
    for (int32 Step = 1; Step <= Steps; ++Step)
    {
        // Three steps give alphas of 1/3, 2/3 and 1, so the last step ends exactly at the current
        // transform.
        const double Alpha = static_cast<double>(Step) / Steps;
        const FQuat Rotation = InterpolateRotation(Previous.GetRotation(), Current.GetRotation(), Alpha);
        const FVector Location = FMath::Lerp(Previous.GetLocation(), Current.GetLocation(), Alpha);
        for (int32 Index = 0; Index < SampleDistances.Num(); ++Index)
        {
            const FVector Next = Location + Rotation.RotateVector(FVector(SampleDistances[Index], 0.0, 0.0));
            const FVector Moved = Next - SamplePoints[Index];
            // A sample can stand still while the others move, such as the one at distance 0 in a
            // pure turn, and then needs no trace.
            if (FMath::Abs(Moved.X) > 0.0001 || FMath::Abs(Moved.Y) > 0.0001 || FMath::Abs(Moved.Z) > 0.0001)
            {
                World->LineTraceMultiByChannel(OutHitResults, SamplePoints[Index], Next, CollisionChannel,
                                               QueryParams);
                HitResults.Append(OutHitResults);
            }
            // The next step starts where this one ended, which leaves no gap along the path.
            SamplePoints[Index] = Next;
        }
    }
    ProcessHits(Window);
}
