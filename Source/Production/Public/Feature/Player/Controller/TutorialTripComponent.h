// UTutorialTripComponent: the player controller's tutorial tips, in three slots (regular,
// one-time event, action list) that each show one tip at a time. A slot loads its tip widget
// class on its first request and shows the request once the widget is made.
//
// Rules a caller must know:
// - A request is dropped while its slot waits for its widget or shows a tip, when tutorials are
//   switched off (unless it ignores the setting) and, with check-before, when the current level
//   already saved its flag.
// - Closing needs the slot's flag unless forced; a close of the shown tip with save records the
//   flag in the current save.
// - The owner is a player controller; without one nothing happens. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialTip.h"
#include "Templates/SharedPointer.h"
#include "UObject/SoftObjectPtr.h"

class APlayerController;
class FStreamableHandle;

enum class ETutorialTipKind : uint8
{
    Regular = 0,
    OneTimeEvent = 1,
    ActionList = 2,
};
DECLARE_ENUM(ETutorialTipKind)

struct PRODUCTION_API TutorialTipRequest
{
    DECLARE_STRUCT(TutorialTipRequest)
    FName TutorialFlag;
    ::TutorialTextData TutorialTextData;
    bool bShouldSaveAfterTriggered = false;
    bool bShouldCheckBeforeTriggered = false;
    bool bIgnoreTutorialSetting = false;
    float Duration = 0.0f;
};

struct PRODUCTION_API TutorialTipSlot
{
    DECLARE_STRUCT(TutorialTipSlot)
    UWidgetTutorialTip* Widget = nullptr;
    // The flag of the tip shown.
    FName TutorialFlag;
    // A tip was shown (and may record its flag when it closes).
    bool bHasShownTip = false;
    bool bIsLoading = false;
    bool bIsPending = false;
    TutorialTipRequest PendingRequest;
    float TimeRemaining = 0.0f;
};

class PRODUCTION_API UTutorialTripComponent : public UActorComponent
{
    DECLARE_CLASS(UTutorialTripComponent, UActorComponent)
public:
    TSoftClassPtr<UWidgetTutorialTip> WidgetTutorialTipClass;
    TSoftClassPtr<UWidgetTutorialTip> WidgetOneTimeEventTutorialTipClass;
    TSoftClassPtr<UWidgetTutorialTip> WidgetActionListTutorialTipClass;
    // The z-order the tip widgets go on screen at.
    int32 TipWidgetZOrder = 3;

    TutorialTipSlot RegularSlot;
    TutorialTipSlot OneTimeEventSlot;
    TutorialTipSlot ActionListSlot;

    void RequestTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request);
    void CloseTutorialTipSlot(ETutorialTipKind Kind, FName Flag, bool bShouldSave, bool bForce);
    void ShowTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request);

    TutorialTipSlot& GetSlot(ETutorialTipKind Kind);
    // The slot's widget when it exists and shows a tip, else null.
    UWidgetTutorialTip* GetShowingTipWidget(ETutorialTipKind Kind);

    static constexpr ETutorialTipKind Kinds[] = {ETutorialTipKind::Regular, ETutorialTipKind::OneTimeEvent,
                                                 ETutorialTipKind::ActionList};

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    APlayerController* GetController() const;
    const TSoftClassPtr<UWidgetTutorialTip>& GetTipClass(ETutorialTipKind Kind) const;
    void LoadTipWidgetClass(ETutorialTipKind Kind);
    void HandleTipWidgetClassLoaded(ETutorialTipKind Kind);

    TArray<TSharedPtr<FStreamableHandle>> LoadHandles;
};
