// UBTTWaitForAnimationCancel: waits until the enemy's current animation may be cancelled. Here:
// the enemy it watches and the latch that the enemy's animation-cancel window sets.
//
// Rules a caller must know:
// - With AnimationToCancel set, a window report counts only while the enemy plays that montage.
// - The latch follows the window: an open window allows the cancel, a closing one withdraws it.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;

class UBTTWaitForAnimationCancel : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTWaitForAnimationCancel, UBTTaskNodeBase)
public:
    // When set, only this montage counts.
    UAnimMontage* AnimationToCancel = nullptr;
    // Which events allow the cancel (bit 1 << mode).
    uint32 AnimationCancelMode = 0;
    FName CancelEventName;
    bool bIsCancelOnAnimationEnd = true;
    bool bCancelOnLoopAnimation = true;
    // Limit of the wait in seconds; at most 2^-23 means none.
    float Timeout = 3.0f;

    // Watches the enemy's animation-cancel window (once; a watched enemy is replaced).
    void WatchAnimationCancelWindow(ACharacterBase* Enemy);
    void StopWatchingAnimationCancelWindow();
    void HandleAnimationCancelWindowChanged(bool bOpen);

    bool IsCancelAllowed() const { return bCancelAllowed; }
    ACharacterBase* GetWatchedCharacter() const { return Character.Get(); }

private:
    // Whether the watched character plays AnimationToCancel, or true without one.
    bool IsWatchedAnimationPlaying(const ACharacterBase& Enemy) const;

    TWeakObjectPtr<ACharacterBase> Character;
    bool bCancelAllowed = false;
    FDelegateHandle CancelWindowHandle;
};
