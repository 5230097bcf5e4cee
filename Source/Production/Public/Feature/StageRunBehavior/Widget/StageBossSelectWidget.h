// UStageBossSelectWidget: the hub's stage picker: one row per stage of the stage data with its
// boss, status and record, and a details panel for the focused row. Holding confirm on a row for
// the stage run's BossSelectHoldDuration chooses its stage (a locked stage refuses with the Denied
// sound); the menu then locks its input, waits FadeOutDelay seconds of real time (it runs while
// the game is paused), announces the stage through OnStageChosen and closes when the level travel
// to it is about to open the level (at once without a pending travel).
//
// Rules a caller must know:
// - A hold advances by at most 0.1 s a frame, lasts at least 0.0001 s and is cancelled by the
//   release (of the confirm key, or of the left mouse button pressed on the focused row), the
//   cursor leaving that row, a focus move, the menu leaving the focus path, the application losing
//   focus and the menu's destruction. A left press on another row only focuses it.
// - Back does nothing once a stage was chosen; the back entry exists only when there are no stages.
// - Game thread only.
#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "Feature/StageRunBehavior/Widget/StageRunListEntryWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"
#include "GameplayTagContainer.h"

class UAudioComponent;
class UImage;
class UStageRunSubsystem;
struct StageDefinition;

// What one stage row (and the details panel) shows.
struct PRODUCTION_API StageBossEntryView
{
    DECLARE_STRUCT(StageBossEntryView)

    FGameplayTag StageId;
    UObject* Image = nullptr;
    bool bAvailable = false;
    int32 ClearCount = 0;
    float BestTime = 0.0f;
    int32 RemainingCharms = 0;
    int32 TotalCharms = 0;
    bool bCleared = false;
    TArray<FText> MissingPrereqNames;
    FText Label;
    FText BossName;
    FText Nickname;
    FText Detail;
    FText StatusText;
    FText CharmsGainedText;
    FText BestTimeText;
    FText RequirementText;
    FText Description;
    int32 Difficulty = 0;
    FText ClearCountText;
    StageProgression Progression;
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnStageBossHoldRequested, bool /*bFromMouse*/);
DECLARE_MULTICAST_DELEGATE(FOnStageBossHoldReleased);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnStageChosen, FGameplayTag /*StageId*/);

class PRODUCTION_API UStageBossEntryWidget : public UStageRunListEntryWidget
{
    DECLARE_CLASS(UStageBossEntryWidget, UStageRunListEntryWidget)
public:
    UImage* StageImage = nullptr;
    UWidget* LockedOverlay = nullptr;
    UWidget* ClearedBadge = nullptr;
    UWidget* FocusFrame = nullptr;
    StageBossEntryView View;
    // A left press on the focused row holds until the button is let go or the cursor leaves it.
    bool bMouseHolding = false;
    FOnStageBossHoldRequested OnHoldRequested;
    FOnStageBossHoldReleased OnHoldReleased;

    void SetView(const StageBossEntryView& InView);
    StageBossEntryView GetView() const { return View; }
    void HandleNavButtonPressed();
    void HandleNavButtonReleased();

    // The menu's calls into content's events.
    void NotifyHoldStarted();
    void NotifyHoldProgress(float Progress);
    void NotifyHoldCancelled();
    void NotifySelectConfirmed();
    void NotifySelectRefused();

    void OnNavigatedTo_Implementation() override;
    void OnNavigatedFrom_Implementation() override;

protected:
    void NativeOnInitialized() override;
    // The mouse: a left press (heard before the widgets inside the row) on the focused row asks
    // for the hold; on another row it clicks the row, which moves the focus there. A left double
    // click on the focused row counts as such a press. Letting go of the held button releases the
    // hold and clicks the row's button; the cursor leaving the row releases it too.
    FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
    void NativeOnMouseLeave(const FPointerEvent& InMouseEvent) override;

private:
    void BeginMouseHold();
};

class PRODUCTION_API UStageBossSelectWidget : public UStageRunMenuWidget
{
    DECLARE_CLASS(UStageBossSelectWidget, UStageRunMenuWidget)
public:
    UStageBossSelectWidget();

    FOnStageChosen OnStageChosen;
    UTextBlock* StatusText = nullptr;
    UTextBlock* BossNameText = nullptr;
    UTextBlock* BossNicknameText = nullptr;
    UTextBlock* ClearTimeText = nullptr;
    UTextBlock* CharmsGainedText = nullptr;
    UTextBlock* RequirementText = nullptr;
    UTextBlock* ClearCountText = nullptr;
    UTextBlock* DescriptionText = nullptr;
    TArray<StageBossEntryView> EntryViews;
    FLinearColor LockedDetailTextColor = FLinearColor(0.35f, 0.35f, 0.35f, 1.0f);
    UAudioComponent* HoldSound = nullptr;
    float FadeOutDelay = 0.0f;

    // Each details text's colour as first seen.
    TMap<UTextBlock*, FLinearColor> DetailBaseColors;
    int32 HoldEntryIndex = INDEX_NONE;
    float HoldElapsed = 0.0f;
    float RequiredHoldTime = 0.0001f;
    bool bHoldActive = false;
    bool bStageChosen = false;

    // The view of one stage as the stage run has it.
    static StageBossEntryView BuildEntryView(const UStageRunSubsystem& StageRun, const StageDefinition& Stage);
    // The label's boss part and nickname: split at the first " - ", each trimmed; without a
    // separator, or with an empty boss part, the whole label and no nickname.
    static void SplitStageLabel(const FText& Label, FText& OutBossName, FText& OutNickname);
    // "%02d:%02d:%02d" of the whole seconds, or "--" for no (or no finite) time.
    static FText FormatBestTime(float Seconds);

    void HandleRunStateChanged();
    void HandleHoldRequested(bool bFromMouse);
    void BeginHold();
    void CancelHold();
    void ConfirmStage(int32 Index);
    void StartChosenStage(FGameplayTag StageId);
    void ShowDetails(const StageBossEntryView& InView);
    // Content's events.
    void OnDetailsChanged(const StageBossEntryView& InView);
    void OnStageRefused(const StageBossEntryView& InView);

    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;
    void OnReturn_Implementation() override;
    // The confirm key pressed and released on a stage row: the same as its button's press and
    // release. While the key is down, the row button's own release (the navigation kit clicks it
    // when the key selects) does not cancel the hold: the key's release does.
    void OnStartSelect_Implementation(UUINavComponent* Component) override;
    void OnStopSelect_Implementation(UUINavComponent* Component) override;

protected:
    void PopulateEntries() override;
    void OnEntryChosen(int32 Index) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent) override;

private:
    UStageBossEntryWidget* GetBossEntry(int32 Index) const;
    void StopHoldSound();
    void ApplyDetailColor(UTextBlock* Text, bool bAvailable);
    void StopWaitingForTravel();
    void CloseChosenMenu();

    TWeakObjectPtr<UStageRunSubsystem> BoundStageRun;
    FDelegateHandle ActivationHandle;
    FTSTicker::FDelegateHandle FadeOutTicker;
    FDelegateHandle TravelWaitHandle;
    bool bWaitingForTravel = false;
    // The confirm key is down (between its start-select and stop-select).
    bool bSelectKeyDown = false;
};
