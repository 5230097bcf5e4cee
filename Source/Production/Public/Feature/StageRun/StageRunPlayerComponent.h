// UStageRunPlayerComponent: the player's half of the stage run. It attaches the player to the
// stage run, binds the charm-pick input, opens and closes the run's three menus (the level-up
// charm pick, the stage's charm reward and the run summary) and the no-charm popup that stands in
// for a pick or a reward with nothing to offer, and turns a death in combat during a run into a
// failed run. The run's rules are the stage-run subsystem's; the component follows its flags and
// events and drives the widgets, the player's input and the pause.
//
// Rules a caller must know:
// - The player makes it as one of its own components and calls BindCharmPickInput from its input
//   set-up; its sources are in StageRunBehavior/.
// - One charm pick is open at a time; after a pick with more owed the player's input stays off
//   until the old pick has left the viewport and 3 more frames have passed.
// - Menus open in the order summary, end presentation, reward; none opens while the loading gate
//   holds the level, nor before the frame a closing menu deferred to.
// - A missing subsystem, player, controller or class, or a widget of the wrong class, makes an
//   operation do nothing (false where it answers).
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class AControllerPlayerBase;
class ACharacterPlayerBase;
class UChooseCharmWidget;
class UStageRewardCharmWidget;
class UStageRunEndScreenWidget;
class UUINavWidget;
struct FInputActionValue;

class PRODUCTION_API UStageRunPlayerComponent : public UActorComponent
{
    DECLARE_CLASS(UStageRunPlayerComponent, UActorComponent)
public:
    UStageRunPlayerComponent();

    static constexpr int32 CharmPickZOrder = 100;
    static constexpr int32 RunMenuZOrder = 5;
    static constexpr int32 MenuDeferFrames = 3;

    // Binds the charm-pick input on the owning player's enhanced input and adds the run's
    // mapping context; counted for the player's tests.
    void BindCharmPickInput();
    int32 CharmPickInputBindCount = 0;
    // The player's deaths in the current stage run (the run counts them).
    int32 RunDeathCount = 0;
    // A stage run is in progress and exactly one death is recorded: the player's second death
    // plays its own cutscene.
    bool ShouldUseSecondDeathCutscene() const;

    // ---- Reflected operations -----------------------------------------------------------------
    bool OpenCharmPick();
    void HandleCharmPicked(FGameplayTag ChosenOptionId);
    void HandleCharmWidgetClosed();
    void HandleRunStateChanged();
    void HandleStageRewardPending();
    void HandleRunSummaryReady();
    void HandleSummaryMenuClosed();
    void HandleRewardMenuClosed();
    void HandleDeadInCombat();

    // ---- Native operations --------------------------------------------------------------------
    void OnCharmPickInput(const FInputActionValue& Value);
    void CloseCharmPick(bool bKeepInputDisabled);
    bool OpenRewardMenu();
    bool OpenSummaryMenu();
    void OpenNoCharmPopup(AControllerPlayerBase* Controller);
    void CloseSummaryMenu();
    void StartRunStatePoll();
    void StopCharmPickReopen();
    void TickCharmPickWatch();
    void TickCharmPickReopen();
    // True ("must wait") while a run menu has to wait for the frame deferred to; the wait then
    // retries the dispatcher from a per-frame core ticker.
    bool DeferMenuOpen();

    // ---- State, for the run's widgets and tests -----------------------------------------------
    UChooseCharmWidget* GetCharmPickWidget() const;
    UUINavWidget* GetNoCharmPopupWidget() const;
    UStageRewardCharmWidget* GetRewardMenuWidget() const;
    UStageRunEndScreenWidget* GetSummaryMenuWidget() const;
    bool IsInputDisabledByCharmPick() const { return bInputDisabledByCharmPick; }
    bool IsCharmPickReopenPending() const;
    bool IsRunStatePollActive() const;
    bool ShouldPauseRewardMenu() const { return bPauseRewardMenu; }
    uint64 GetDeferUntilFrame() const { return DeferUntilFrame; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    ACharacterPlayerBase* GetPlayer() const;
    AControllerPlayerBase* GetController() const;
    bool IsGateUnfinished() const;
    void DeferAtLeast(uint64 Frames);

    TWeakObjectPtr<UChooseCharmWidget> CharmPickWidget;
    TWeakObjectPtr<UUINavWidget> NoCharmPopupWidget;
    bool bNoCharmPopupShown = false;
    bool bInputDisabledByCharmPick = false;
    FTimerHandle CharmPickWatchTimer;
    FTimerHandle CharmPickReopenTimer;
    TWeakObjectPtr<UChooseCharmWidget> PreviousCharmPickWidget;
    bool bReopenFrameArmed = false;
    TWeakObjectPtr<UStageRewardCharmWidget> RewardMenuWidget;
    bool bInputDisabledByRewardMenu = false;
    bool bPauseRewardMenu = false;
    FTimerHandle RunStatePollTimer;
    TWeakObjectPtr<UStageRunEndScreenWidget> SummaryMenuWidget;
    bool bInputDisabledBySummary = false;
    bool bKeepDeadWidgetSet = false;
    uint64 DeferUntilFrame = 0;
    FTSTicker::FDelegateHandle DeferTicker;
};
