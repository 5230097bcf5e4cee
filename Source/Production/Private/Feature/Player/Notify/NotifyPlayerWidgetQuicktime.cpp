/*
 * Shows the quicktime widget for the length of an animation window and hides it afterwards.
 * NotifyBegin and NotifyEnd both go through UpdatePrompt, which walks from the mesh to its owning
 * player, on to that player's controller, and from there to the widget. Nothing is stored between
 * the two calls, so each one looks the widget up anew.
 */
#include "Feature/Player/Notify/NotifyPlayerWidgetQuicktime.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyPlayerWidgetQuicktime, "/Script/Production")
{
    REFLECT_PROPERTY(Class, QuicktimeType, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyPlayerWidgetQuicktime::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                               float TotalDuration,
                                               const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    UpdatePrompt(MeshComp, true);
}

void UNotifyPlayerWidgetQuicktime::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    UpdatePrompt(MeshComp, false);
}

void UNotifyPlayerWidgetQuicktime::UpdatePrompt(USkeletalMeshComponent* MeshComp, bool bIsVisible) const
{
    // Each link of the chain may be null: a mesh owned by something other than a player, or a
    // player without a controller or widget, makes the call do nothing.
    const ACharacterPlayerBase* Player =
        MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    const AControllerPlayerBase* Controller = Player ? Player->GetPlayerController() : nullptr;
    if (UWidgetPlayerQuicktime* Widget = Controller ? Controller->GetWidgetPlayerQuicktime() : nullptr)
    {
        Widget->UpdateWidget(QuicktimeType, bIsVisible);
    }
}
