// UAttackTraceLineComponent: an attack trace along a blade. Sample points lie on the component's X
// axis every TraceSampleGap up to TraceLength (the tip always included); each frame every point
// that moved is traced from where it was to where it is, in sub-steps by the blade's turn, so a
// fast swing misses nothing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/AttackTraceComponent.h"

class PRODUCTION_API UAttackTraceLineComponent : public UAttackTraceComponent
{
    DECLARE_CLASS(UAttackTraceLineComponent, UAttackTraceComponent)
public:
    float DebugLineThickness = 1.0f;
    // The blade's length along X.
    float TraceLength = 100.0f;
    // The component's relative location, applied again before every sweep.
    FVector TraceOffset = FVector::ZeroVector;
    float TraceSampleGap = 25.0f;

    // The sample distances: 0, gap, 2 gap, ... and the length last (at least two points).
    static TArray<double> BuildSampleDistances(float Length, float Gap);
    const TArray<double>& GetSampleDistances() const { return SampleDistances; }

protected:
    void OnAttackWindowOpened(AttackWindow& Window, const FGameplayTagContainer& ShapeTags) override;
    void OnAttackWindowClosed(AttackWindow& Window) override;
    void TraceAttackWindow(AttackWindow& Window, float DeltaTime) override;

private:
    TArray<double> SampleDistances;
    TArray<FVector> SamplePoints;
    // The component's transform at the previous sweep, per open window.
    TMap<int32, FTransform> PreviousTransforms;
};
