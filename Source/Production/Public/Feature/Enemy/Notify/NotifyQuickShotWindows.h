// Windows on enemy montages for quick-shot reactions: UNotifyShotStunTiming holds the enemy's
// CanStunByGetShot notify counter while active, UNotifyFirstPriorityQuickShot its
// AlwaysGetQuickShot counter. Both act only on enemies; content reads the counters.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/EnemyTypes.h"

// Raises one of the enemy's notify counters for the window.
class PRODUCTION_API UNotifyEnemyCounterWindow : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyEnemyCounterWindow, UAnimNotifyState)
public:
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

protected:
    EAINotifyType CounterType = EAINotifyType::CanStunByGetShot;
};

class PRODUCTION_API UNotifyShotStunTiming : public UNotifyEnemyCounterWindow
{
    DECLARE_CLASS(UNotifyShotStunTiming, UNotifyEnemyCounterWindow)
public:
    UNotifyShotStunTiming() { CounterType = EAINotifyType::CanStunByGetShot; }
};

class PRODUCTION_API UNotifyFirstPriorityQuickShot : public UNotifyEnemyCounterWindow
{
    DECLARE_CLASS(UNotifyFirstPriorityQuickShot, UNotifyEnemyCounterWindow)
public:
    UNotifyFirstPriorityQuickShot() { CounterType = EAINotifyType::AlwaysGetQuickShot; }
};
