// The behaviour of AInteractableActorBase that acts on the player: its prompt at begin play, its
// facing test and its use.
#include "Animation/AnimMontage.h"
#include "Feature/Attackable/InteractableActorBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "Feature/Player/CharacterPlayerBase.h"

void AInteractableActorBase::BeginPlay()
{
    Super::BeginPlay();
    // The prompt is created only while WidgetInteractable is still empty, so one that is already
    // set is kept. Without a component or a template the actor simply has no prompt.
    if (WidgetInteractComp && !WidgetInteractable && WidgetInteractableTemplate)
    {
        WidgetInteractable = WidgetInteractComp->CreatePromptWidget(WidgetInteractableTemplate);
    }
}

bool AInteractableActorBase::CanInteract(AActor* Interactor, float ConeDegree)
{
    (void)ConeDegree;
    // This flag skips the facing test altogether, so the actor can be used from any angle.
    if (bIsIgnoreInteractDegree)
    {
        return true;
    }
    // The caller's ConeDegree plays no part; the limit is this actor's own OverrideInteractDegree.
    return FGameCoreLibrary::IsFacingWithin(Interactor, GetActorLocation(), OverrideInteractDegree);
}

void AInteractableActorBase::OnBeginInteract(AActor* Interactor)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    InteractingPlayer = Player;
    // InteractingPlayer is already stored by now, and a non-player interactor has set it to null.
    // Unless bIgnoreSoftTarget is set, a player without a Qi drain target gets neither the turn
    // nor the montage.
    if (!Player || (!bIgnoreSoftTarget && !Player->HasQiDrainTarget()))
    {
        return;
    }
    if (bIsForcePlayerRotateToActor)
    {
        const FVector ToObject = GetActorLocation() - Player->GetActorLocation();
        // Only the yaw is taken, so the player stays upright even when the object is higher or
        // lower.
        Player->SetActorRotation(FRotator(0.0, ToObject.Rotation().Yaw, 0.0));
    }
    if (InteractAnimation)
    {
        Player->PlayAnimMontageByCutscene(InteractAnimation, false, Player->GetActorTransform());
    }
}
