// URoguelikeChoiceDoorMenu: the door-choice screen as the host lays it out: one navigable entry
// per door in a column ("ChoiceList"), the first focused; selecting an entry picks its door
// (SelectChoice with its index).
#pragma once

#include "CoreMinimal.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeChoiceDoor.h"

class UPanelWidget;
class UUINavComponent;

class PRODUCTION_API URoguelikeChoiceDoorMenu : public UWidgetRoguelikeChoiceDoor
{
    DECLARE_CLASS(URoguelikeChoiceDoorMenu, UWidgetRoguelikeChoiceDoor)
public:
    UPanelWidget* ChoiceList = nullptr;

    // The entries, one per door in the doors' order.
    TArray<UUINavComponent*> Entries;

    void OnSelect_Implementation(UUINavComponent* Component) override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnChoicesUpdated() override;
};
