// UCharacterPlayMontageComponent: plays the character's one-shot montages and keeps the record of
// the last play, with the recovery point at which that montage stops counting as playing.
// Characters create it in their constructor; it never ticks.
//
// Rules a caller must know:
// - A play replaces the last record. The replaced play reports its end only when its record asked
//   for it (bIsSkipPreviousMontageEndedEvent false: OnEnded(true) at once when it is interrupted);
//   the current play reports once, with the engine's interrupted flag.
// - The recovery notify parks the montage at its recovery point (the engine instance and the
//   section it was in): IsPlayingMontage is false while it stays there, and StopMontage acts only
//   on it.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

class PRODUCTION_API UCharacterPlayMontageComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterPlayMontageComponent, UActorComponent)
public:
    UCharacterPlayMontageComponent();
    explicit UCharacterPlayMontageComponent(const FObjectInitializer& ObjectInitializer);

    UDACharacterPushConfigurations* DACharacterPushConfigurations = nullptr;
    TWeakObjectPtr<ACharacterBase> CharacterOwner;
    CharacterPlayMontageInfo LastPlayMontageInfo;
    int32 RecoveryMontageInstanceID = INDEX_NONE;
    FName RecoverySectionName;

    // Each returns the length the engine's play returned (0 when nothing played). A non-zero
    // direction then starts the montage's push-back.
    float PlayMontage(const CharacterPlayMontageInfo& PlayInfo, const FVector& PushDirection);
    float PlayMontageWithPushBackTag(const CharacterPlayMontageInfo& PlayInfo, const FVector& PushDirection,
                                     const FGameplayTag& PushTag);
    float InternalPlayMontage(const CharacterPlayMontageInfo& PlayInfo);
    // With the flags as they are now; a default record without an owner or a montage.
    CharacterPlayMontageInfo GetLastPlayMontageInfo() const;
    bool GetPushConfiguration(const UAnimMontageInfo* MontageInfo, const FGameplayTag& PushTag,
                              CharacterPushConfiguration& OutConfiguration, float& OutDuration) const;
    bool GetMontagePushConfiguration(const UAnimMontageWithPushBack* MontageInfo,
                                     CharacterPushConfiguration& OutConfiguration, float& OutDuration) const;
    bool IsPlayingMontage() const;
    void StopMontage();
    void SetRecoveryPoint(int32 MontageInstanceID, FName SectionName);
    void OnAnimationRecovery();

    void OnRegister() override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted, CharacterPlayMontageInfo Record);
    float PushDuration(const CharacterPushConfiguration& Configuration,
                       const UAnimMontageInfo* MontageInfo) const;
};
