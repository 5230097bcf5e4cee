// UPendingTutorialGuideComponent: the base of the components that owe the player a first-time
// tutorial guide. A guide that cannot show when its cause happens (a menu open, input in UI mode,
// the scene loading) becomes pending: its flag followed by "_Pending" is saved, and the component
// checks every 0.1 s until the guide pop-up can open. Once shown, the guide's own flag is saved
// and the pending flag dropped; a save still carrying the pending flag resumes the guide.
//
// Rules a caller must know:
// - MarkPending schedules the check; the first check comes at least three frames later.
// - RetryPendingGuide does nothing while no guide is pending; the controller calls it when input
//   returns to game mode.
// - A guide asked for and not on screen within 3 s of world time is asked for again.
// - A guide whose cause no longer holds drops its pending state in memory; its saved pending flag
//   stays for the next run of the game.
// - An unresolved data table stops the attempt; the next check tries again.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "UObject/SoftObjectPtr.h"

class AControllerPlayerBase;
class IProductionGameInstance;
class UDataTable;
class UMainSaveGame;
class UWidgetTutorialDetail;

class PRODUCTION_API UPendingTutorialGuideComponent : public UActorComponent
{
    DECLARE_CLASS(UPendingTutorialGuideComponent, UActorComponent)
public:
    static constexpr float CheckIntervalSeconds = 0.1f;
    static constexpr float WidgetWaitSeconds = 3.0f;
    static constexpr uint64 FramesBeforeFirstCheck = 3;

    FName TutorialFlag;
    TSoftObjectPtr<UDataTable> TutorialDataTable;
    TArray<::TutorialGuideData> TutorialGuideData;

    // The flag F + "_Pending" that says the guide is owed.
    static FName GetPendingFlagName(FName Flag);

    virtual AControllerPlayerBase* GetPlayerController() const { return nullptr; }
    virtual void OnTutorialShown() {}
    virtual bool IsGuideConditionMet() const { return true; }

    void SchedulePendingGuideCheck();
    void RetryPendingGuide();
    void StopPendingGuideCheck();
    bool IsReadyToShowGuide() const;
    bool HasGuideData() const;
    void MarkPending();
    void CheckPendingGuide();
    void TryShowPendingGuide();
    void OnGuideWidgetShown(UWidgetTutorialDetail* Widget);
    bool CanShowPendingGuide() const;

    bool IsPending() const { return bPending; }
    bool IsShown() const { return bShown; }
    bool IsAwaitingWidget() const { return bAwaitingWidget; }
    bool IsPendingGuideCheckScheduled() const;

    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

protected:
    IProductionGameInstance* GetProductionGameInstanceFromComponent() const;
    bool IsTutorialDisplayEnabled() const;
    UMainSaveGame* GetCurrentSaveFromComponent() const;
    // Saves the current slot; false without a game instance.
    bool SaveCurrentSlot() const;

    bool bPending = false;
    bool bShown = false;
    bool bAwaitingWidget = false;

private:
    FTimerHandle CheckTimer;
    uint64 EarliestCheckFrame = 0;
    double WidgetDeadline = 0.0;
};
