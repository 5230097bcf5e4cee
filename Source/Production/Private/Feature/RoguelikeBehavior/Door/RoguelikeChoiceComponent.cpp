/*
 * Lets an actor offer a door choice through a widget and handles the pick. OpenChoiceWidget shows
 * the widget, and OnChoiceSelected releases it and routes the index. Choices injected on the owner
 * take priority and end in a script event, while the others are committed to the run subsystem.
 */
#include "Feature/RoguelikeBehavior/Door/RoguelikeChoiceComponent.h"

#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/RoguelikeBehavior/Door/RoguelikeChoiceFlow.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeInjectedRewardComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(URoguelikeChoiceComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUsingOverrideChoices, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OpenChoiceWidget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnChoiceSelected, {"ChoiceIndex"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnOverrideChoiceSelected, {"ChoiceIndex"}, FUNC_BlueprintEvent | FUNC_Event);
}

void URoguelikeChoiceComponent::OpenChoiceWidget()
{
    if (const UWidgetRoguelikeChoiceDoor* Widget = BoundChoiceWidget.Get())
    {
        // A widget already on screen is left alone, so repeated interaction does not stack a
        // second one. A bound widget that is off screen is released first, so that its binding
        // does not linger beside the new one.
        if (Widget->IsInViewport())
        {
            return;
        }
        RoguelikeChoiceFlow::Release(*this);
    }
    RoguelikeChoiceFlow::Open(*this, GetOwner());
}

void URoguelikeChoiceComponent::OnChoiceSelected(int32 ChoiceIndex)
{
    RoguelikeChoiceFlow::Release(*this);
    URoguelikeInjectedRewardComponent* Injected = CachedInjectedRewardComp.Get();
    // The cached pointer is weak and may be empty or stale, so the owner is searched again when
    // needed.
    if (!Injected && GetOwner())
    {
        Injected = GetOwner()->FindComponentByClass<URoguelikeInjectedRewardComponent>();
        CachedInjectedRewardComp = Injected;
    }
    // Worked out again at the pick, since the injected choices may have changed while the widget
    // was open.
    bUsingOverrideChoices = Injected && !Injected->GetOverrideChoices().IsEmpty();
    if (!bUsingOverrideChoices)
    {
        URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
        // The index is checked against the current offer, so a stale pick is dropped without an
        // effect.
        if (Subsystem && Subsystem->GetDoorChoices().IsValidIndex(ChoiceIndex))
        {
            Subsystem->CommitChoice(ChoiceIndex);
        }
        return;
    }
    if (Injected->GetOverrideChoices().IsValidIndex(ChoiceIndex))
    {
        // Stored before the event is sent, so script handling the event can read the picked
        // choice.
        Injected->SetPickedChoice(ChoiceIndex);
        OnOverrideChoiceSelected(ChoiceIndex);
    }
}

void URoguelikeChoiceComponent::OnOverrideChoiceSelected(int32 ChoiceIndex)
{
    DispatchScriptEvent(this, TEXT("OnOverrideChoiceSelected"), ChoiceIndex);
}

void URoguelikeChoiceComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Released before the base teardown, so the widget does not stay bound to a component that is
    // going away.
    RoguelikeChoiceFlow::Release(*this);
    Super::EndPlay(EndPlayReason);
}
