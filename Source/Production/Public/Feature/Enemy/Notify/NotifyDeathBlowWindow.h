// UNotifyDeathBlowWindow: a window of an enemy's montage in which the player may deal it a death
// blow: the enemy's death-blow capsule answers queries. It opens only while the player has the
// "Passive_DeathBlow" passive (or there is no skill manager). The notify object is shared by every
// enemy that plays the montage, so the end closes exactly the windows its begin opened, per enemy,
// even when the passive was unequipped meanwhile.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;

class PRODUCTION_API UNotifyDeathBlowWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyDeathBlowWindow, UAnimNotifyState)
public:
    static constexpr const TCHAR* DeathBlowPassive = TEXT("Passive_DeathBlow");

    // Whether the enemy's windows open: no skill manager, or the passive is active.
    static bool IsDeathBlowAllowed(const ACharacterAIBase& Enemy);

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    // The enemies whose window this notify opened.
    TSet<TWeakObjectPtr<ACharacterAIBase>> OpenWindows;
};
