// UKnockbackResistanceComponent: the enemy's knock-down resistance. A knock-down that goes
// through opens a window, as long as the configured cooldown of the owner's rank; further
// knock-downs inside the window are resisted (the hit decision lowers them to Heavy).
//
// Rules a caller must know:
// - One window at a time; it ends by its timer, by ResetResistance or when the owner goes back
//   to its pool. The owner enemy hears OnKnockdownResistanceBegin / End.
// - No tick; game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"

class PRODUCTION_API UKnockbackResistanceComponent : public UActorComponent
{
    DECLARE_CLASS(UKnockbackResistanceComponent, UActorComponent)
public:
    UKnockbackResistanceComponent();
    explicit UKnockbackResistanceComponent(const FObjectInitializer& ObjectInitializer);

    // True while a window runs (this knock-down is resisted). Otherwise opens the window of the
    // owner's rank, when its duration is positive, and answers false (this one goes through).
    bool TryConsume();
    // Ends a running window and forgets its end time.
    void ResetResistance();

    bool IsResistanceActive() const { return bResistanceActive; }
    // World seconds at which the running window ends; 0 without one.
    float GetResistanceEndTime() const { return ResistanceEndTime; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void EndResistanceWindow();

    float ResistanceEndTime = 0.0f;
    bool bResistanceActive = false;
    FTimerHandle ResistanceTimer;
};
