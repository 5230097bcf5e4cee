// The notifies that let a held or repeated input extend a player's attack loop.
//
// UNotifyStatePlayerRepeatAttack: while the window runs, each press of InputAction counts on the
// player (RepeatAttackInputCount). At its end the montage loops once more (jump to
// LoopSectionName, play rate LoopPlayRateScale^(loops so far + 1)) while the loops played stay
// below min(InitialLoopCount + presses / InputRequire, MaxLoopCount); otherwise it goes on at rate
// 1.0. An InputRequire of 0 or below earns no loops by presses (logged).
// UNotifyResetPlayerRepeatAttack: both counters back to 0.
// UNotifyPerformLightChargeAttack: a marker window ("Perform Light Charge Attack") without
// behaviour.
//
// Rules a caller must know:
// - They act on the player only; on any other mesh owner they do nothing.
// - The window's input subscription lives from its begin to its end.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "InputTrigger.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
struct FInputActionInstance;

class PRODUCTION_API UNotifyStatePlayerRepeatAttack : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStatePlayerRepeatAttack, UAnimNotifyState)
public:
    ETriggerEvent TriggerEvent = ETriggerEvent::Started;
    EPlayerInputAction InputAction = EPlayerInputAction::Jump;
    int32 InputRequire = 2;
    int32 InitialLoopCount = 1;
    int32 MaxLoopCount = 3;
    float LoopPlayRateScale = 1.1f;
    FName LoopSectionName = FName(TEXT("Loop"));
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;

    // How many loops the window allows for that many presses.
    int32 GetLoopLimit(int32 InputCount) const;
    void OnTriggered(const FInputActionInstance& InputActionInstance);

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    FInputHandlerId InputHandle;
};

class PRODUCTION_API UNotifyResetPlayerRepeatAttack : public UAnimNotify
{
    DECLARE_CLASS(UNotifyResetPlayerRepeatAttack, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifyPerformLightChargeAttack : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyPerformLightChargeAttack, UAnimNotifyState)
public:
    FString GetNotifyName() const override { return TEXT("Perform Light Charge Attack"); }
};
