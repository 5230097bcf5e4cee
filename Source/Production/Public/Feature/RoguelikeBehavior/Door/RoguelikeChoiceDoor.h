// ARoguelikeChoiceDoor: a door between two rooms of the run. Using it opens the door (as any door)
// and then the door-choice widget with the run's door choices, or with the fixed list of the
// door's own injected reward component when that has one (the pick then goes to that component
// and nothing is committed to the run).
//
// Rules a caller must know:
// - No subsystem, no choices, a missing or wrong widget class or a controller that is not the
//   game's: no widget opens and nothing is committed (one log line).
// - The widget's binding is removed at the pick and at end of play. It never saves its passage.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/Door.h"
#include "UObject/WeakObjectPtr.h"

class URoguelikeInjectedRewardComponent;
class UWidgetRoguelikeChoiceDoor;

class PRODUCTION_API ARoguelikeChoiceDoor : public ADoor
{
    DECLARE_CLASS(ARoguelikeChoiceDoor, ADoor)
public:
    ARoguelikeChoiceDoor();

    TWeakObjectPtr<UWidgetRoguelikeChoiceDoor> BoundChoiceWidget;
    TWeakObjectPtr<URoguelikeInjectedRewardComponent> CachedInjectedRewardComp;
    bool bUsingOverrideChoices = false;

    // Bound by name to the widget's OnChoiceSelected.
    void OnChoiceSelected(int32 ChoiceIndex);
    // Content's event after a pick from the override choices.
    void OnOverrideChoiceSelected(int32 ChoiceIndex);

    void OnBeginInteract(AActor* Interactor) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};
