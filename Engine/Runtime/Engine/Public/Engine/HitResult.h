// FHitResult: what a trace, sweep or overlap reports about one contact. The actor and component
// are held weakly: a hit kept across frames answers null once its target is gone.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UPrimitiveComponent;

struct ENGINE_API FHitResult
{
    DECLARE_STRUCT(FHitResult)

    FHitResult() = default;
    FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLocation,
               const FVector& HitNormal);

    int32 FaceIndex = INDEX_NONE;
    // 0..1 along the trace where the contact happened; 1 without a hit.
    float Time = 1.0f;
    float Distance = 0.0f;
    FVector Location = FVector::ZeroVector;
    FVector ImpactPoint = FVector::ZeroVector;
    FVector Normal = FVector::ZeroVector;
    FVector ImpactNormal = FVector::ZeroVector;
    FVector TraceStart = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;
    float PenetrationDepth = 0.0f;
    int32 Item = INDEX_NONE;
    FName BoneName;
    FName MyBoneName;
    bool bBlockingHit = false;
    bool bStartPenetrating = false;
    TWeakObjectPtr<AActor> HitActor;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
    void Reset(float InTime = 1.0f, bool bPreserveTraceData = true);

    bool operator==(const FHitResult& Other) const;
};
