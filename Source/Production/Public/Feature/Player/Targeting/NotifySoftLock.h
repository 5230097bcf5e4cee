// UNotifySoftLock ("Soft Lock"): a montage window inside which the wearer turns to its soft-lock
// target. On the player it opens a window of the soft-lock component with this notify's values (or
// those of the SoftLock row SoftLockConfigID) and chooses the target; on an enemy it asks its
// soft-lock component to turn at SoftLockRotateSpeed. The notify object is shared by every use of
// its montage, so the row is read into a copy for each window and the notify never changes.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UNotifySoftLock : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifySoftLock, UAnimNotifyState)
public:
    bool bIsOverrideSoftLockData = false;
    FName SoftLockConfigID;
    float SoftLockRotateSpeed = 40.0f;
    bool bRotateToTargetOnly = false;
    float SoftLockRadius = 300.0f;
    // Degrees.
    float SoftLockAngle = 60.0f;
    bool bIsFallbackToTargetOutside = false;
    bool bUseCameraForward = false;
    bool bIsOldTargetFirstPriority = false;
    bool bIsBackward = false;
    FGameplayTagContainer PriorityCharacterTypes;

    // This notify's values, overwritten by the SoftLock row SoftLockConfigID unless overridden.
    SoftLockWindowSettings ResolveSettings() const;

    FString GetNotifyName() const override { return TEXT("Soft Lock"); }
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};
