// UNotifyCustomAttackCollisionWindow: a box or capsule on a bone that hurts what it overlaps while
// the notify runs, optionally blending from a start shape to its end shape over TransformShapeTime.
// A victim that takes the damage stops the sweeping: for good (the window is finished), or for
// MultipleHitDelay seconds with bDoMultipleHit. UNotifyGrabWindow: a capsule on a bone that
// collects the actors it overlaps.
//
// Rules a caller must know: the notify objects are shared by every character playing the montage,
// so their run-time state (and the take-damage bindings) is kept per mesh.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Engine/CollisionShape.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Math/Rotator.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;
class UCurveFloat;

enum class ECollisionType : uint8
{
    Box = 0,
    Capsule = 1,
};
DECLARE_ENUM(ECollisionType)

class PRODUCTION_API UNotifyCustomAttackCollisionWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCustomAttackCollisionWindow, UAnimNotifyState)
public:
    TArray<FName> AttackHitNames;
    FName AttackSlotName;
    ::DamageCalculation DamageCalculation;
    bool bDoMultipleHit = false;
    bool bCallFinishEventAfterHit = true;
    float MultipleHitDelay = 0.3f;
    bool bIsDrawDebug = false;
    ECollisionType CollisionType = ECollisionType::Box;
    FName BoneReference = FName(TEXT("Cog_Jnt"));
    bool bTransformShapeOvertime = false;
    UCurveFloat* TransformShapeCurve = nullptr;
    float TransformShapeTime = 1.0f;
    float StartRadius = 25.0f;
    float StartLength = 25.0f;
    FVector StartBoxHalfExtent = FVector(1.0, 1.0, 1.0);
    FRotator StartRotation = FRotator(0.0, 0.0, 90.0);
    FVector StartOffset = FVector::ZeroVector;
    float Radius = 25.0f;
    float Length = 25.0f;
    FVector BoxHalfExtent = FVector(1.0, 1.0, 1.0);
    FRotator Rotation = FRotator(0.0, 0.0, 90.0);
    FVector Offset = FVector::ZeroVector;
    ECollisionChannel CollisionChannel = ECC_WorldStatic;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // A victim took damage from an owner of this notify (bound to its take-damage event).
    void OnTargetGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                        const DamageResult& Result);
    // Marks the window of every owner finished (callable from content).
    void OnCustomAttackCollisionFinished();

    // The blend weight at Time: 1 when the blend takes no time (no division by zero).
    static float BlendWeight(const UCurveFloat* Curve, float Time, float Duration);
    // From + W x the shortest turn to To, per axis.
    static FRotator BlendRotation(const FRotator& From, const FRotator& To, float W);
    bool IsFinished(const USkeletalMeshComponent* MeshComp) const;

private:
    struct OwnerState
    {
        FCollisionShape Shape;
        FTransform WorldTransform;
        bool bHasPreviousLocation = false;
        FVector PreviousLocation = FVector::ZeroVector;
        bool bWaiting = false;
        float MultipleHitTimer = 0.0f;
        bool bFinished = false;
        float BlendTime = 0.0f;
        TArray<FHitResult> Hits;
        TArray<TWeakObjectPtr<AActor>> BoundVictims;
    };
    void Unbind(OwnerState& State, AActor* Victim);

    TMap<TWeakObjectPtr<USkeletalMeshComponent>, OwnerState> States;
};

class PRODUCTION_API UNotifyGrabWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyGrabWindow, UAnimNotifyState)
public:
    bool bIsDrawDebug = false;
    FName BoneReference = FName(TEXT("Cog_Jnt"));
    float Radius = 25.0f;
    float Length = 25.0f;
    FRotator Rotation = FRotator(0.0, 0.0, 90.0);
    FVector Offset = FVector::ZeroVector;
    ECollisionChannel CollisionChannel = ECC_WorldStatic;
    UAnimMontage* AnimMontage = nullptr;
    UAnimMontage* PairMontage = nullptr;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

    // What the owner's capsule overlapped so far in this occurrence.
    TArray<FHitResult> GetGrabbedHits(const USkeletalMeshComponent* MeshComp) const;

private:
    struct OwnerState
    {
        int32 Ticks = 0;
        TArray<FHitResult> Hits;
    };
    TMap<TWeakObjectPtr<USkeletalMeshComponent>, OwnerState> States;
};
