/*
 * Shared steps behind the choice door and the choice component. GatherChoices decides where the
 * offer comes from, and OpenWidget puts the widget on the player's screen. Both work from a plain
 * object context, so an actor and a component can use them alike. Failure is logged and returned
 * as false or null.
 */
#include "Feature/RoguelikeBehavior/Door/RoguelikeChoiceFlow.h"

#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeInjectedRewardComponent.h"
#include "GameFramework/Actor.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeDoors, Log, All);

bool RoguelikeChoiceFlow::GatherChoices(const UObject& Context, AActor* Owner,
                                        TWeakObjectPtr<URoguelikeInjectedRewardComponent>& InOutCached,
                                        bool& bOutUsingOverride, TArray<RoguelikeDoorChoiceData>& OutChoices)
{
    URoguelikeInjectedRewardComponent* Injected =
        Owner ? Owner->FindComponentByClass<URoguelikeInjectedRewardComponent>() : nullptr;
    // Overwritten on each call, even with null, so the caller never keeps a component from an
    // earlier owner.
    InOutCached = Injected;
    // Injected choices replace the run's offer entirely; the two are not merged. A component with
    // an empty list counts as no override, and the run's choices are used.
    if (Injected && !Injected->GetOverrideChoices().IsEmpty())
    {
        bOutUsingOverride = true;
        OutChoices = Injected->GetOverrideChoices();
        return true;
    }
    bOutUsingOverride = false;
    const URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(&Context);
    if (Subsystem)
    {
        OutChoices = Subsystem->GetDoorChoices();
    }
    // Having nothing to offer is a normal state, so it is logged at Log level and not as a
    // warning. The text tells an empty offer from a missing subsystem.
    if (OutChoices.IsEmpty())
    {
        UE_LOG(LogRoguelikeDoors, Log, TEXT("%s: %s, no door choice to show"), *Context.GetName(),
               Subsystem ? TEXT("no door choices on offer") : TEXT("no roguelike subsystem"));
        return false;
    }
    return true;
}

UWidgetRoguelikeChoiceDoor* RoguelikeChoiceFlow::OpenWidget(const UObject& Context)
{
    UClass* WidgetClass = URoguelikeSettings::Get()->GetChoiceDoorWidgetClass();
    const URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(&Context);
    AControllerPlayerBase* Controller =
        Subsystem ? Cast<AControllerPlayerBase>(Subsystem->GetPlayerController()) : nullptr;
    // The class comes from settings, so its type is tested before use; a widget of another type
    // could not be bound as a door choice. If both the controller and the class are missing, the
    // log names the controller.
    if (!WidgetClass || !WidgetClass->IsChildOf(UWidgetRoguelikeChoiceDoor::StaticClass()) || !Controller)
    {
        UE_LOG(LogRoguelikeDoors, Warning, TEXT("%s: %s, the door choice does not open"), *Context.GetName(),
               !Controller ? TEXT("no game player controller") : TEXT("no door-choice widget class"));
        return nullptr;
    }
    // The cast gives null if GoToWidget returns nothing or a widget of another type, so callers
    // must test the result.
    return Cast<UWidgetRoguelikeChoiceDoor>(Controller->GoToWidget(WidgetClass, false, false, 0));
}
