// UFirstLoadoutGainTutorialComponent: a pending guide raised the first time the player's loadout
// gains something (HasGainCondition turning true). It lives on the player controller and listens
// to the skill manager's loadout changes.
//
// Rules a caller must know:
// - Several loadout changes in one frame are evaluated once, on the next tick.
// - Only a rising edge of HasGainCondition raises the guide: a second gain while the first holds
//   raises nothing, and nothing once the guide's flag is saved.
// - A gain that ConsumeGainTrigger reports as suppressed raises nothing, and the edge is spent.
// - A save owing the guide from an earlier run resumes it at begin play.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/PendingTutorialGuideComponent.h"
#include "UObject/WeakObjectPtr.h"

class USkillManagerSubsystem;

class PRODUCTION_API UFirstLoadoutGainTutorialComponent : public UPendingTutorialGuideComponent
{
    DECLARE_CLASS(UFirstLoadoutGainTutorialComponent, UPendingTutorialGuideComponent)
public:
    AControllerPlayerBase* GetPlayerController() const override { return PlayerController.Get(); }
    void OnTutorialShown() override;

    virtual bool HasGainCondition() const { return false; }
    // Returns and clears a one-shot suppression of the next gain.
    virtual bool ConsumeGainTrigger() { return false; }

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

    void HandleLoadoutChanged();
    void EvaluateGainCondition();

protected:
    USkillManagerSubsystem* GetSkillManager() const;

private:
    TWeakObjectPtr<AControllerPlayerBase> PlayerController;
    FTimerHandle NextTickTimer;
    bool bHadGainCondition = false;
};
