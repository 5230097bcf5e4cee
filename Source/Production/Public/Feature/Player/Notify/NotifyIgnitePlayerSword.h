// UNotifyIgnitePlayerSword: ignites the player's sword during an attack: spends ConsumeIgniteStacks
// ignite stacks and starts the Cindervane buff (or refreshes it when it burns already). With
// bIgniteSwordEvenNotHit it ignites at the window's begin; otherwise on the first hit of the
// window that lands (not a miss) while the player owns "PassiveBurningState" and holds enough
// stacks, once per window and wearer.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
struct DamageResult;

class PRODUCTION_API UNotifyIgnitePlayerSword : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyIgnitePlayerSword, UAnimNotifyState)
public:
    static constexpr const TCHAR* BurningStatePassive = TEXT("PassiveBurningState");

    int32 ConsumeIgniteStacks = 1;
    bool bIgniteSwordEvenNotHit = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
    // Bound by name to the wearer's outgoing damage results during the window.
    void HandleDamageResult(const DamageResult& Result);

private:
    void Ignite(ACharacterPlayerBase& Player) const;
    void Unbind(ACharacterPlayerBase& Player);

    // The wearers whose damage results this notify listens to (one asset serves every wearer).
    TArray<TWeakObjectPtr<ACharacterPlayerBase>> BoundPlayers;
};
