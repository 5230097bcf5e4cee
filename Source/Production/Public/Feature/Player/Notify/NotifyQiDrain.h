// The notifies of the player's drain montages:
// UNotifyQiDrain: the drain hit; tells the player's drain state with the notify's hit tags.
// UNotifyQiDrainChain: the chain window; the drain state decides whether to chain.
// UNotifyRotatingCharacterDuringQiDrain: the window in which the drain state turns the player; it
// lists itself among the player's active notify states and keeps its length per wearer.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UNotifyQiDrain : public UAnimNotify
{
    DECLARE_CLASS(UNotifyQiDrain, UAnimNotify)
public:
    FGameplayTagContainer HitTags;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    FString GetNotifyName() const override { return TEXT("Qi Drain"); }
};

class PRODUCTION_API UNotifyQiDrainChain : public UAnimNotify
{
    DECLARE_CLASS(UNotifyQiDrainChain, UAnimNotify)
public:
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
    FString GetNotifyName() const override { return TEXT("Qi Drain Chain"); }
};

class PRODUCTION_API UNotifyRotatingCharacterDuringQiDrain : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyRotatingCharacterDuringQiDrain, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
    // The length of the window open on Player (0 when none is).
    float GetWindowLength(const ACharacterPlayerBase* Player) const;

private:
    struct FOpenWindow
    {
        TWeakObjectPtr<ACharacterPlayerBase> Player;
        float Length = 0.0f;
    };
    // One asset serves every wearer: each keeps its own length.
    TArray<FOpenWindow> OpenWindows;
};
