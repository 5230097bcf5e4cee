// URoguelikeEndScreenMenu: the run's end screen as the host lays it out: one navigable entry,
// "Continue"; selecting it (or leaving the screen) tells the roguelike subsystem the screen is
// done, which ends the run and opens the hub.
#pragma once

#include "CoreMinimal.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeEndScreen.h"

class UUINavComponent;

class PRODUCTION_API URoguelikeEndScreenMenu : public UWidgetRoguelikeEndScreen
{
    DECLARE_CLASS(URoguelikeEndScreenMenu, UWidgetRoguelikeEndScreen)
public:
    UUINavComponent* ContinueEntry = nullptr;

    void OnSelect_Implementation(UUINavComponent* Component) override;
    void OnReturn_Implementation() override;
    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void NativeConstruct() override;

private:
    void Finish();
    bool bFinished = false;
};
