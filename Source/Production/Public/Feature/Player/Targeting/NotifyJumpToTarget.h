// UNotifyJumpToTarget ("Jump To Target"): a window of the player's montage over which the player
// leaps to a landing point in front of (or behind) its target along an arc. The player's jump
// component computes the landing, the arc's height and the montage's rate from Settings when the
// window begins, and ends the jump this window started when it ends.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"

class UCurveFloat;

enum class EJumpLandingSide : uint8
{
    Front = 0,
    Behind = 1,
};
DECLARE_ENUM(EJumpLandingSide)

// How a jump to a target lands, rises and plays. Distances in cm.
struct PRODUCTION_API JumpToTargetSettings
{
    DECLARE_STRUCT(JumpToTargetSettings)

    EJumpLandingSide LandingSide = EJumpLandingSide::Front;
    // How far from the target's capsule the player lands.
    float LandingDistance = 100.0f;
    float MaxJumpDistance = 1200.0f;
    // A jump of ReferenceDistance rises ReferenceHeight and plays at the montage's own rate.
    float ReferenceDistance = 400.0f;
    float ReferenceHeight = 200.0f;
    float MinPlayRate = 0.7f;
    float MaxPlayRate = 1.4f;
    float MinHeight = 100.0f;
    float MaxHeight = 400.0f;
    // How far above the target's top a jump over it stays.
    float ClearanceMargin = 30.0f;
    EAlphaBlendOption ProgressBlend = EAlphaBlendOption::Linear;
    UCurveFloat* ProgressCurve = nullptr;
    bool bReverseProgressBlend = false;
    EAlphaBlendOption HeightBlend = EAlphaBlendOption::Linear;
    UCurveFloat* HeightCurve = nullptr;
    bool bReverseHeightBlend = false;

    // The arc's height over a horizontal Distance, before any clearance.
    float ArcHeight(double Distance) const;
    // The factor on the montage's rate for a horizontal Distance.
    float PlayRateFactor(double Distance) const;
};

class PRODUCTION_API UNotifyJumpToTarget : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyJumpToTarget, UAnimNotifyState)
public:
    JumpToTargetSettings Settings;

    FString GetNotifyName() const override { return TEXT("Jump To Target"); }
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};
