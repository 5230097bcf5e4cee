// UWidgetTutorialCheckActionElement: a line of an action-list tip that ticks itself off while the
// player performs its action, as its entry's check says, and unticks CooldownCheckTime seconds
// after the check last passed (0 or less: it stays ticked).
//
// Rules a caller must know:
// - The line watches its check only after SetCheckAction(true) (the layout decides when); a line
//   nobody activates, or whose check does not resolve, never ticks.
// - The check is asked each frame while the line is on screen. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTipElement.h"
#include "UObject/SoftObjectPtr.h"

class UTutorialCheckActionBase;
class UWidgetTutorialCheckActionElement;

// A check line became ticked (true) or unticked (false).
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnTutorialLineChecked, const UWidgetTutorialCheckActionElement&, bool);

class PRODUCTION_API UWidgetTutorialCheckActionElement : public UWidgetTutorialActionTipElement
{
    DECLARE_CLASS(UWidgetTutorialCheckActionElement, UWidgetTutorialActionTipElement)
public:
    // The entry's check (its ActionType).
    TSoftObjectPtr<UTutorialCheckActionBase> CheckAction;
    float CooldownCheckTime = 0.0f;
    // Seconds since the check last passed while ticked.
    float ElapsedTime = 0.0f;
    bool bCheckActive = false;
    bool bIsChecked = false;

    void SetActionData(const TutorialActionData& Action) override;
    void SetCheckAction(bool bCheck);

    // Every check line's ticks and unticks, as they happen.
    static FOnTutorialLineChecked& OnAnyLineChecked();

    // " watching" while the line watches its check, " checked" while it is ticked.
    FString DescribeForDump() const override;

    // Content's events: the line became ticked; it became unticked.
    void OnExecuteAction();
    void OnReset();

protected:
    virtual void OnExecuteAction_Implementation() {}
    virtual void OnReset_Implementation() {}

    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;

private:
    bool IsCheckPassed() const;
};
