// ADialogueTriggerBox: a volume that starts its owner's conversation when the player walks in.
//
// Rules a caller must know:
// - Only the player character counts; DialogueOwner must be alive and implement
//   UDialogueInterface, and ConditionQuery, when set, must hold with it. Otherwise the box ignores
//   the player.
// - The player's input goes off at once; the conversation starts on the first tick at which the
//   player has settled (idle, not jumping, not sprinting, on the ground), and the input comes back
//   then.
// - A pending start is dropped, and the input given back, when the player dies meanwhile or the
//   box ends play.
// - The box can start the conversation each time the player enters it.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UConditionQueryBase;

class PRODUCTION_API ADialogueTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ADialogueTriggerBox, ATriggerBox)
public:
    ADialogueTriggerBox();

    static constexpr const TCHAR* TriggerProfile = TEXT("TriggerBoxPreset");

    // The actor whose conversation starts.
    TWeakObjectPtr<AActor> DialogueOwner;
    UConditionQueryBase* ConditionQuery = nullptr;

    bool IsPending() const { return bPending; }

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;

protected:
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    // Drops the pending start and gives the player's input back.
    void CancelPending();

    bool bPending = false;
    // The player whose input the pending start took.
    TWeakObjectPtr<ACharacterPlayerBase> PendingPlayer;
};
