// URangeAttackTraceComponent: an attack trace that shoots one straight line of TraceLength towards
// the aim point and reports the first hostile victim. A player aims where its camera aims while
// aiming, else at its attacking target; other owners shoot straight ahead. An obstacle-typed hit
// before the victim ends the shot. When the window closes, OnRangeAttackTrace tells where the shot
// went and whether it hit.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/HitModel/AttackTraceComponent.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FOnRangeAttackTrace, FVector, TraceStartPosition, FVector,
                                              TraceEndPosition, bool, bWasHit, bool, bIsEnhanced);

class PRODUCTION_API URangeAttackTraceComponent : public UAttackTraceComponent
{
    DECLARE_CLASS(URangeAttackTraceComponent, UAttackTraceComponent)
public:
    float DebugLineThickness = 1.0f;
    float TraceLength = 0.0f;
    FVector TraceOffset = FVector::ZeroVector;
    // Object types that stop the shot.
    TArray<ECollisionChannel> ObstacleLineTraceQuery;
    FOnRangeAttackTrace OnRangeAttackTrace;

    // The passive whose tag marks an enhanced shot.
    static constexpr const TCHAR* EnhancedShotPassive = TEXT("Passive_PSV_B_5_3");

    const FVector& GetTraceStart() const { return TraceStart; }
    const FVector& GetTraceEnd() const { return TraceEnd; }

protected:
    void OnAttackWindowOpened(AttackWindow& Window, const FGameplayTagContainer& ShapeTags) override;
    void OnAttackWindowClosed(AttackWindow& Window) override;
    void TraceAttackWindow(AttackWindow& Window, float DeltaTime) override;

private:
    // The end of a shot from Start: TraceLength towards the aim point.
    FVector CalculateTraceEnd(const FVector& Start) const;

    FVector TraceStart = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;
};
