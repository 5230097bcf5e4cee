// UTutorialTripComponent: the player controller's tutorial tips, in three slots (regular,
// one-time event, action list) that each show one tip at a time. A slot loads its tip widget
// class on its first request and shows the request once the widget is made; it ticks every 0.1 s
// to close a tip with a duration when its time is up.
//
// Rules a caller must know:
// - A request is dropped while its slot waits for its widget or shows a tip (no queue), when
//   tutorials are switched off (unless it ignores the setting) and, with check-before, when the
//   current level's object list already holds its flag. Save-after adds the flag to that list and
//   saves all game data the first time the tip shows.
// - Closing needs the slot's flag unless forced; a close with save of the tip shown records the
//   flag in the current save's tutorial flags. An expired one-time event tip records its flag, the
//   other kinds do not.
// - While the controller hides all widgets a tip's time stands still.
// - The owner is the game's player controller; without it nothing happens. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class AControllerPlayerBase;
class FStreamableHandle;
class UWidgetTutorialActionTip;
class UWidgetTutorialTip;

enum class ETutorialTipKind : uint8
{
    Regular = 0,
    OneTimeEvent = 1,
    ActionList = 2,
};
DECLARE_ENUM(ETutorialTipKind)

// What became of a tip on screen.
enum class ETutorialTipStep : uint8
{
    Shown,
    Closed,
    // Its duration ran out.
    Expired,
};

class UTutorialTripComponent;
// A slot's tip shown, closed or run out: its flag, and whether that step saved the flag (the
// level's object list at its showing with save-after, the save's tutorial flags at its close).
DECLARE_MULTICAST_DELEGATE_FiveParams(FOnTutorialTipStep, const UTutorialTripComponent&, ETutorialTipKind,
                                      FName, ETutorialTipStep, bool);

struct PRODUCTION_API TutorialTipRequest
{
    DECLARE_STRUCT(TutorialTipRequest)
    FName TutorialFlag;
    ::TutorialTextData TextData;
    bool bShouldSaveAfterTriggered = false;
    bool bShouldCheckBeforeTriggered = false;
    bool bIgnoreTutorialSetting = false;
    // Seconds the tip stays up; 0: until it is closed.
    float Duration = 0.0f;
};

struct PRODUCTION_API TutorialTipSlot
{
    DECLARE_STRUCT(TutorialTipSlot)
    // Made on the slot's first request.
    UWidgetTutorialTip* Widget = nullptr;
    // The flag of the tip shown.
    FName CurrentFlag;
    // Seconds until the tip shown closes; 0: no time limit.
    float RemainingTime = 0.0f;
    // The tip was shown while widgets were not all hidden (a close with save may record its flag).
    bool bDisplayed = false;
    bool bIsLoading = false;
    // PendingRequest waits for the widget class to load.
    bool bHasPending = false;
    TutorialTipRequest PendingRequest;
};

class PRODUCTION_API UTutorialTripComponent : public UActorComponent
{
    DECLARE_CLASS(UTutorialTripComponent, UActorComponent)
public:
    UTutorialTripComponent();

    static constexpr float TickIntervalSeconds = 0.1f;
    // The z-order the tip widgets go on screen at.
    static constexpr int32 TipWidgetZOrder = 5;
    static constexpr ETutorialTipKind Kinds[] = {ETutorialTipKind::Regular, ETutorialTipKind::OneTimeEvent,
                                                 ETutorialTipKind::ActionList};

    TSoftClassPtr<UWidgetTutorialTip> WidgetTutorialTipClass;
    TSoftClassPtr<UWidgetTutorialTip> WidgetOneTimeEventTutorialTipClass;
    TSoftClassPtr<UWidgetTutorialActionTip> WidgetActionListTutorialTipClass;

    TutorialTipSlot RegularSlot;
    TutorialTipSlot OneTimeEventSlot;
    TutorialTipSlot ActionListSlot;

    // The owner, set at begin play.
    TWeakObjectPtr<AControllerPlayerBase> PlayerController;

    void RequestTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request);
    void CloseTutorialPopup(ETutorialTipKind Kind, FName Flag, bool bSave, bool bForce);
    void ShowTutorialTip(ETutorialTipKind Kind, const TutorialTipRequest& Request);

    // Every tip component's tips as they show, close and run out.
    static FOnTutorialTipStep& OnAnyTipStep();

    TutorialTipSlot& GetSlot(ETutorialTipKind Kind);
    const TutorialTipSlot& GetSlot(ETutorialTipKind Kind) const;
    // The slot's widget when it exists and shows a tip, else null.
    UWidgetTutorialTip* GetShowingTipWidget(ETutorialTipKind Kind) const;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void LoadTipWidgetClass(ETutorialTipKind Kind);
    void OnTipWidgetClassLoaded(ETutorialTipKind Kind);
    void TickTipSlot(ETutorialTipKind Kind, float DeltaTime, bool bSave);
    void CloseSlot(ETutorialTipKind Kind, FName Flag, bool bSave, bool bForce, ETutorialTipStep Step);
    const FSoftObjectPtr& GetTipClass(ETutorialTipKind Kind) const;
    // The loaded class of the slot when it is of the slot's kind of tip, else null.
    UClass* GetLoadedTipClass(ETutorialTipKind Kind) const;

    TArray<TSharedPtr<FStreamableHandle>> LoadHandles;
};
