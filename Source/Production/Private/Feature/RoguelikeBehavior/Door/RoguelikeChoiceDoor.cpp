/*
 * A door that opens a choice widget on interaction and passes the pick on. With injected choices
 * the pick is stored on the injected component and sent to script; otherwise it is committed to
 * the run subsystem. The widget is released on a pick and when the door leaves play.
 */
#include "Feature/RoguelikeBehavior/Door/RoguelikeChoiceDoor.h"

#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/RoguelikeBehavior/Door/RoguelikeChoiceFlow.h"
#include "Feature/RoguelikeBehavior/World/RoguelikeInjectedRewardComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ARoguelikeChoiceDoor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUsingOverrideChoices, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnChoiceSelected, {"ChoiceIndex"});
    REFLECT_FUNCTION(Class, OnOverrideChoiceSelected, {"ChoiceIndex"}, FUNC_BlueprintEvent | FUNC_Event);
}

ARoguelikeChoiceDoor::ARoguelikeChoiceDoor()
{
    SetIsSave(false);
}

void ARoguelikeChoiceDoor::OnBeginInteract(AActor* Interactor)
{
    // Read before the base call, which may change bWasOpened. Testing the old and new values means
    // the widget opens just for a door that was closed and stayed closed.
    const bool bWasAlreadyOpened = bWasOpened;
    ADoor::OnBeginInteract(Interactor);
    if (bWasAlreadyOpened || bWasOpened)
    {
        return;
    }
    RoguelikeChoiceFlow::Open(*this, this);
}

void ARoguelikeChoiceDoor::OnChoiceSelected(int32 ChoiceIndex)
{
    RoguelikeChoiceFlow::Release(*this);
    // Uses the flag as it stands and does not look at the injected choices again, unlike
    // URoguelikeChoiceComponent.
    if (!bUsingOverrideChoices)
    {
        if (URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
        {
            Subsystem->CommitChoice(ChoiceIndex);
        }
        return;
    }
    // The component may have been destroyed while the widget was open. The script event is sent
    // even then.
    if (URoguelikeInjectedRewardComponent* Injected = CachedInjectedRewardComp.Get())
    {
        Injected->SetPickedChoice(ChoiceIndex);
    }
    OnOverrideChoiceSelected(ChoiceIndex);
}

void ARoguelikeChoiceDoor::OnOverrideChoiceSelected(int32 ChoiceIndex)
{
    // The string must match the name registered with reflection, or script will not find the
    // event.
    DispatchScriptEvent(this, TEXT("OnOverrideChoiceSelected"), ChoiceIndex);
}

void ARoguelikeChoiceDoor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    RoguelikeChoiceFlow::Release(*this);
    Super::EndPlay(EndPlayReason);
}
