// URoguelikeChoiceComponent: the choice door's behaviour for any actor content wires to an
// interaction: OpenChoiceWidget shows the door-choice widget (never twice while it is shown), and
// a pick commits the run's door choice of that index (out of range: nothing) or hands it to the
// owner's injected reward component when that shows its own choices.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class URoguelikeInjectedRewardComponent;
class UWidgetRoguelikeChoiceDoor;

class PRODUCTION_API URoguelikeChoiceComponent : public UActorComponent
{
    DECLARE_CLASS(URoguelikeChoiceComponent, UActorComponent)
public:
    TWeakObjectPtr<UWidgetRoguelikeChoiceDoor> BoundChoiceWidget;
    TWeakObjectPtr<URoguelikeInjectedRewardComponent> CachedInjectedRewardComp;
    bool bUsingOverrideChoices = false;

    void OpenChoiceWidget();
    void OnChoiceSelected(int32 ChoiceIndex);
    void OnOverrideChoiceSelected(int32 ChoiceIndex);

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};
