// UStageRunEndScreenWidget: the screen of a finished stage run: outcome, stage, experience banked
// and lost, time, collection progress, unlocked stages and the skill drops. Its layout is content
// that reacts to its events; the native part takes the data from the stage run once, runs a
// skill-drop panel with a details widget and its preview video, and confirms the summary.
//
// Rules a caller must know:
// - The data is built once, when the widget initialises (none without a stage run).
// - The skill-drop key only opens the panel (never on a repeat); back closes only the panel,
//   never the screen; the video key toggles the details video while the panel is open.
// - CloseMenu runs once (back to the parent menu, then OnMenuClosed); Confirm closes first, then
//   confirms the summary with the stage run, on every call.
// - While content locks the input, the screen ignores its own keys and back, and menu
//   navigation and select are off.
// - Game thread only.
#pragma once

#include "Containers/Ticker.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/StageRunEndScreenTypes.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "Feature/StageRunBehavior/Widget/StageRunSkillDropEntryWidget.h"
#include "InputCoreTypes.h"
#include "UObject/WeakObjectPtr.h"

class USkillDescriptionWidget;
class UEnhancedInputLocalPlayerSubsystem;

DECLARE_MULTICAST_DELEGATE(FOnStageRunEndScreenClosed);

class PRODUCTION_API UStageRunEndScreenWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UStageRunEndScreenWidget, UUINavWidgetBase)
public:
    // Raised once, when the screen closes.
    FOnStageRunEndScreenClosed OnMenuClosed;
    StageRunEndScreenData EndScreenData;
    int32 InputMappingPriority = 2;
    USkillDescriptionWidget* SkillDetails = nullptr;

    bool AreSkillDropsOpen() const { return bSkillDropsOpen; }
    UStageRunSkillDropEntryWidget* GetFocusedSkillDrop() const { return FocusedDropEntry.Get(); }
    void SetSkillDropsOpen(bool bOpen);
    void SetInputLocked(bool bLocked);
    bool IsInputLocked() const { return bInputLocked; }
    bool IsClosing() const { return bClosing; }
    void Confirm();
    void CloseMenu();
    const TArray<FKey>& GetSkillDropKeys() const { return SkillDropKeys; }
    const TArray<FKey>& GetVideoToggleKeys() const { return VideoToggleKeys; }

    // Content's events.
    void OnEndScreenDataReceived(const StageRunEndScreenData& Data);
    void OnSkillDropsOpenChanged(bool bOpen);
    void OnSkillDropFocused(UStageRunSkillDropEntryWidget* Entry, const StageRunSkillDrop& Drop);
    void OnDetailVideoToggled(bool bShown, bool bHasVideo);
    void RefreshDropNavigation();

    void OnNavigate_Implementation(UUINavComponent* FromComponent, UUINavComponent* ToComponent) override;
    void OnReturn_Implementation() override;
    FString DescribeForDump() const override;

protected:
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeDestruct() override;
    FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
    FReply NativeOnAnalogValueChanged(const FGeometry& InGeometry, const FAnalogInputEvent& InAnalogEvent) override;
    void NativeOnFocusLost(const FFocusEvent& InFocusEvent) override;

    // The keys mapped to the skill-drop and video actions when the screen was constructed.
    TArray<FKey> SkillDropKeys;
    TArray<FKey> VideoToggleKeys;

private:
    UEnhancedInputLocalPlayerSubsystem* GetInputSubsystem() const;
    void HideDetailVideo();
    void CloseDropsToDefaultFocus();
    void FocusDefaultTarget();
    bool RestoreFocus();

    bool bSkillDropsOpen = false;
    bool bClosing = false;
    bool bInputLocked = false;
    FTSTicker::FDelegateHandle FocusRestoreTicker;
    TWeakObjectPtr<UStageRunSkillDropEntryWidget> FocusedDropEntry;
};
