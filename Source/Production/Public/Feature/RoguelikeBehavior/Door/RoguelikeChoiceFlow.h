// RoguelikeChoiceFlow: the steps the choice door and the choice component share: finding the
// choices (the owner's injected reward component's override list, else the run's door choices),
// opening the door-choice widget and binding the binder's "OnChoiceSelected" to it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeChoiceDoor.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UObject;
class URoguelikeInjectedRewardComponent;
class UWidgetRoguelikeChoiceDoor;

namespace RoguelikeChoiceFlow
{
// The choices to show (false: none, logged), with bOutUsingOverride and the cached component set.
PRODUCTION_API bool GatherChoices(const UObject& Context, AActor* Owner,
                                  TWeakObjectPtr<URoguelikeInjectedRewardComponent>& InOutCached,
                                  bool& bOutUsingOverride, TArray<RoguelikeDoorChoiceData>& OutChoices);
// Opens the widget through the first player controller (null when refused, logged).
PRODUCTION_API UWidgetRoguelikeChoiceDoor* OpenWidget(const UObject& Context);

// The whole opening: choices, the widget, the binder's handler bound and the choices handed over.
template <class TBinder>
void Open(TBinder& Binder, AActor* Owner)
{
    TArray<RoguelikeDoorChoiceData> Choices;
    if (!GatherChoices(Binder, Owner, Binder.CachedInjectedRewardComp, Binder.bUsingOverrideChoices, Choices))
    {
        return;
    }
    UWidgetRoguelikeChoiceDoor* Widget = OpenWidget(Binder);
    if (!Widget)
    {
        return;
    }
    Widget->OnChoiceSelected.AddUniqueDynamic(&Binder, &TBinder::OnChoiceSelected);
    Widget->SetChoices(Choices);
    Binder.BoundChoiceWidget = Widget;
}

// Removes the binder's handler from its widget and forgets the widget.
template <class TBinder> void Release(TBinder& Binder)
{
    if (UWidgetRoguelikeChoiceDoor* Widget = Binder.BoundChoiceWidget.Get())
    {
        Widget->OnChoiceSelected.RemoveDynamic(&Binder, &TBinder::OnChoiceSelected);
    }
    Binder.BoundChoiceWidget.Reset();
}
} // namespace RoguelikeChoiceFlow
