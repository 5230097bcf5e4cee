// The montage data of the characters: the montage-info assets content fills in (one-shot, with a
// push-back, looping with an end part, moving to a target), the push configurations, the record of
// one montage play, the request of a loop montage and the play-rate capture of attack notifies.
//
// Rules a caller must know:
// - IsMontageInfoValid is each asset's own test: a montage is set, and a loop that can end by
//   itself names its end montage.
// - A play record has a fresh PlayID from construction; copies keep it. By default a record whose
//   play was replaced by a newer one does not report its end (bIsSkipPreviousMontageEndedEvent).
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "GameplayTagContainer.h"
#include "Math/Transform.h"
#include "Misc/Guid.h"
#include "UObject/WeakObjectPtr.h"

class UAnimInstance;
class UAnimMontage;
class UCharacterMoveToTargetConfig;
class UCurveFloat;

// What animation choosers read of the last played montage.
struct PRODUCTION_API AnimMontageMetadata
{
    DECLARE_STRUCT(AnimMontageMetadata)
    FGameplayTagContainer Tags;
    ESimpleDirection Direction = ESimpleDirection::None;
};

// How a loop montage ends: when its owner stops falling, on request (a call, the end event or
// the loop-end notify's passes), or never by itself.
enum class ELoopMontageEndTrigger : uint8
{
    OnLanded = 0,
    Manual = 1,
    Never = 2,
};
DECLARE_ENUM(ELoopMontageEndTrigger)

// The speed shape of pushes and moves over their duration.
struct PRODUCTION_API SpeedCurve
{
    DECLARE_STRUCT(SpeedCurve)
    EAlphaBlendOption SpeedOption = EAlphaBlendOption::Linear;
    bool bInvertSpeedOption = true;
    UCurveFloat* CustomSpeedCurve = nullptr;

    // The speed factor at Alpha (0..1): the blend of SpeedOption, 1 - blend when inverted.
    float GetSpeedFactor(float Alpha) const;
};

struct PRODUCTION_API CharacterPushConfiguration
{
    DECLARE_STRUCT(CharacterPushConfiguration)
    float PushDistance = 0.0f;
    ::SpeedCurve SpeedCurve;
    bool bOverridePushDuration = false;
    float OverriddenPushDuration = 0.0f;
};

class PRODUCTION_API UDACharacterPushConfigurations : public UDataAsset
{
    DECLARE_CLASS(UDACharacterPushConfigurations, UDataAsset)
public:
    TMap<FGameplayTag, CharacterPushConfiguration> PushConfigurations;
};

// A montage to play, from its start or from a section.
class PRODUCTION_API UAnimMontageInfo : public UDataAsset
{
    DECLARE_CLASS(UAnimMontageInfo, UDataAsset)
public:
    UAnimMontage* Montage = nullptr;
    FName SectionName;
    AnimMontageMetadata Metadata;
    bool bRotateToAttacker = true;

    virtual bool IsMontageInfoValid() const { return Montage != nullptr; }
};

// A montage that pushes its character: by the tagged configuration or its own.
class PRODUCTION_API UAnimMontageWithPushBack : public UAnimMontageInfo
{
    DECLARE_CLASS(UAnimMontageWithPushBack, UAnimMontageInfo)
public:
    FGameplayTag PushConfigurationTag;
    bool bOverrideConfiguration = false;
    CharacterPushConfiguration OverriddenConfiguration;
};

// A looping montage with the way it ends and the montage that plays then.
class PRODUCTION_API UAnimMontageLoopWithPushBack : public UAnimMontageWithPushBack
{
    DECLARE_CLASS(UAnimMontageLoopWithPushBack, UAnimMontageWithPushBack)
public:
    ELoopMontageEndTrigger EndTrigger = ELoopMontageEndTrigger::OnLanded;
    UAnimMontage* EndMontage = nullptr;
    FGameplayTag EndEventTag;

    bool IsMontageInfoValid() const override;
};

// A montage that moves its character up to a target, by its move configuration.
class PRODUCTION_API UAnimMontageMoveToTarget : public UAnimMontageInfo
{
    DECLARE_CLASS(UAnimMontageMoveToTarget, UAnimMontageInfo)
public:
    UCharacterMoveToTargetConfig* MoveToTargetConfig = nullptr;

    bool IsMontageInfoValid() const override;
};

DECLARE_DELEGATE_TwoParams(FOnCharacterMontageEnded, UAnimMontage* /*Montage*/, bool /*bInterrupted*/);

// The record of one montage play.
struct PRODUCTION_API CharacterPlayMontageInfo
{
    DECLARE_STRUCT(CharacterPlayMontageInfo)
    CharacterPlayMontageInfo() = default;
    // A transient montage info holding Montage (and SectionName when given).
    CharacterPlayMontageInfo(UAnimMontage* Montage, FName SectionName, float InPlayRate,
                             bool bInIsSkipPreviousMontageEndedEvent);

    UAnimMontageInfo* MontageInfo = nullptr;
    float PlayRate = 1.0f;
    FGuid PlayID = FGuid::NewGuid();
    bool bIsSkipPreviousMontageEndedEvent = true;
    FOnCharacterMontageEnded OnEnded;
    bool bIsPlaying = false;
    bool bIsRecovered = false;

    // MontageInfo's montage; null without a montage info.
    UAnimMontage* GetMontage() const { return MontageInfo ? MontageInfo->Montage : nullptr; }
};

DECLARE_DELEGATE_OneParam(FOnLoopMontageFinished, bool /*bInterrupted*/);

// The request of a loop montage.
struct PRODUCTION_API LoopMontagePlayParams
{
    DECLARE_STRUCT(LoopMontagePlayParams)
    CharacterPlayMontageInfo PlayInfo;
    UAnimMontage* EndMontage = nullptr;
    ELoopMontageEndTrigger EndTrigger = ELoopMontageEndTrigger::OnLanded;
    FGameplayTag EndEventTag;
    // Zero: no push.
    FVector PushDirection = FVector::ZeroVector;
    // None: the asset's own configuration.
    FGameplayTag PushConfigurationTag;
    FOnLoopMontageFinished OnLoopFinished;

    // The request for a loop asset: rate 1, no push, no callback; the end part from the asset
    // unless it never ends.
    static LoopMontagePlayParams MakeMontagePlayParams(UAnimMontageLoopWithPushBack* Asset);
};

// The play rate an attack notify changed, to put back when the next one captures.
struct PRODUCTION_API MontagePlayRateCapture
{
    DECLARE_STRUCT(MontagePlayRateCapture)
    TWeakObjectPtr<UAnimInstance> AnimInstance;
    TWeakObjectPtr<UAnimMontage> Montage;
    float CapturedPlayRate = 1.0f;
    float LastPlayRate = 1.0f;
    bool bActive = false;
};

// Puts the rate of the record's montage back when nobody changed it since, then captures the
// current rate of Montage on AnimInstance and returns it.
PRODUCTION_API float CaptureMontagePlayRate(MontagePlayRateCapture& Record, UAnimInstance* AnimInstance,
                                            UAnimMontage* Montage);

// The request of a montage forced through a character's state machine.
struct PRODUCTION_API ForcePlayAnimMontageParams
{
    DECLARE_STRUCT(ForcePlayAnimMontageParams)
    UAnimMontage* AnimMontage = nullptr;
    FName SectionName;
    int32 Priority = 0;
    bool bSetTransform = false;
    FTransform Transform = FTransform::Identity;
};
