// The commands that make an enemy act through its state machine: attack with a montage, play its
// spawn montage, and walk along a curve to a waypoint (or stop doing so). The sender fills the
// command and broadcasts it on the enemy's OnExecuteCommand; the state that serves it copies what
// it needs, callbacks included, so the sender may refill the same object for its next send.
#pragma once

#include "Animation/AnimMontage.h"
#include "CoreMinimal.h"
#include "Data/CurveFloat.h"
#include "Data/CurveVector.h"
#include "Delegates/Delegate.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Math/Vector.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UCommandAttack : public UCommandBase
{
    DECLARE_CLASS(UCommandAttack, UCommandBase)
public:
    UAnimMontage* AnimationMontage = nullptr;
    FName AttackName;
    ::DamageCalculation DamageCalculation;

    UAnimMontage* GetAnimationMontage() const { return AnimationMontage; }
    FName GetAttackName() const { return AttackName; }
    ::DamageCalculation GetDamageCalculation() const { return DamageCalculation; }

    // "Animation Montage: <montage or None>\nAttack Name: <name>".
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandSpawnState : public UCommandBase
{
    DECLARE_CLASS(UCommandSpawnState, UCommandBase)
public:
    void Initialize(UAnimMontage* InAnimMontage) { AnimMontage = InAnimMontage; }
    UAnimMontage* GetAnimMontage() const { return AnimMontage.Get(); }

    TWeakObjectPtr<UAnimMontage> AnimMontage;
};

// How the enemy turns before it moves to the waypoint.
enum class EDirectionTransformType : uint8
{
    None = 0,
    RotateToTargetDirection = 1,
    RotateToOppositeDirection = 2,
};
DECLARE_ENUM(EDirectionTransformType)

class PRODUCTION_API UCommandRepositionToLocation : public UCommandBase
{
    DECLARE_CLASS(UCommandRepositionToLocation, UCommandBase)
public:
    // Called by the reposition state whenever the reposition ends.
    FSimpleDelegate OnRepositionFinished;
    TWeakObjectPtr<UAnimMontage> AnimMontage;
    // 0 or less: no time-out.
    float TimeOutTime = 0.0f;
    float RepositionTime = 0.0f;
    FVector WaypointLocation = FVector::ZeroVector;
    FName StartSection;
    FName RepositionSection;
    FName EndSection;
    float EarlyEndTime = 0.0f;
    EDirectionTransformType DirectionTransformType = EDirectionTransformType::None;
    TWeakObjectPtr<UCurveFloat> StartAnimTurnCurve;
    TWeakObjectPtr<UCurveVector> CurveVector;
    bool bEnableRootMotionOnEndSection = false;

    // Stores every argument; OnRepositionFinished is left as it is.
    void Initialize(const FVector& InWaypointLocation, UCurveVector* InCurveVector,
                    UAnimMontage* InAnimMontage, UCurveFloat* InStartAnimTurnCurve, FName InStartSection,
                    FName InRepositionSection, FName InEndSection, float InEarlyEndTime, float InTimeOutTime,
                    float InRepositionTime, EDirectionTransformType InDirectionTransformType,
                    bool bInEnableRootMotionOnEndSection);

    FVector GetWaypointLocation() const { return WaypointLocation; }
    UCurveVector* GetCurveVector() const { return CurveVector.Get(); }
    UAnimMontage* GetAnimMontage() const { return AnimMontage.Get(); }
    UCurveFloat* GetStartAnimTurnCurve() const { return StartAnimTurnCurve.Get(); }
    FName GetStartSection() const { return StartSection; }
    FName GetRepositionSection() const { return RepositionSection; }
    FName GetEndSection() const { return EndSection; }
    float GetEarlyEndTime() const { return EarlyEndTime; }
    float GetTimeOutTime() const { return TimeOutTime; }
    float GetRepositionTime() const { return RepositionTime; }
    EDirectionTransformType GetDirectionTransformType() const { return DirectionTransformType; }
    bool GetEnableRootMotionOnEndSection() const { return bEnableRootMotionOnEndSection; }

    // "Reposition to X=.. Y=.. Z=.." followed at once by the vector curve's name (or "None").
    FString GetSummary() const override;
};

class PRODUCTION_API UCommandStopRepositionToLocation : public UCommandBase
{
    DECLARE_CLASS(UCommandStopRepositionToLocation, UCommandBase)
};
