/*
 * Switches a set of gliding areas on or off to match the activator's own switch state after an
 * interaction, and switches them on after a load. Areas are held weakly, so destroyed ones are
 * skipped.
 */
#include "Feature/WorldObject/SuperGlidingActivator.h"

#include "Feature/WorldObject/SuperGlidingArea.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ASuperGlidingActivator, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SuperGlidingAreas, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ActivateAreas, {}, FUNC_BlueprintCallable);
}

ASuperGlidingActivator::ASuperGlidingActivator()
{
    bUsePersistentSave = true;
}

void ASuperGlidingActivator::ActivateAreas()
{
    for (const TWeakObjectPtr<ASuperGlidingArea>& Area : SuperGlidingAreas)
    {
        if (ASuperGlidingArea* Live = Area.Get())
        {
            Live->Activate();
        }
    }
}

void ASuperGlidingActivator::OnInteractFinished(UAnimMontage* Montage, bool bInterrupted)
{
    // The base handler runs before the switch is read, so any change it makes to that state
    // decides the branch below.
    Super::OnInteractFinished(Montage, bInterrupted);
    if (IsSwitchedOn())
    {
        ActivateAreas();
        return;
    }
    for (const TWeakObjectPtr<ASuperGlidingArea>& Area : SuperGlidingAreas)
    {
        if (ASuperGlidingArea* Live = Area.Get())
        {
            Live->Deactivate();
        }
    }
}

void ASuperGlidingActivator::OnLoadSave()
{
    Super::OnLoadSave();
    // Repeating this is harmless, because an area that is already active returns early from
    // Activate.
    ActivateAreas();
}
