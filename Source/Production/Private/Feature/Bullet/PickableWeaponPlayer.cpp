// The members of APickableWeapon that act on the player: the prompt made at begin play, the
// player's pre-respawn binding and the interaction montage.
#include "Blueprint/UserWidget.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "Kismet/GameplayStatics.h"

namespace
{
// Player character 0, or null when there is none or it is of another class. The lookup is repeated
// on each call, so no pointer to the player is kept between begin and end play.
ACharacterPlayerBase* FirstPlayer(const AActor& Context)
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(&Context, 0));
}
} // namespace

void APickableWeapon::BeginPlay()
{
    Super::BeginPlay();
    if (!GetWorld())
    {
        return;
    }
    // A prompt that already exists is kept, since a second one would replace it in the component.
    if (WidgetInteractableTemplate && !WidgetInteractable && WidgetInteractComp)
    {
        UUserWidget* Widget =
            CreateWidget<UUserWidget>(GetWorld(), TSubclassOf<UUserWidget>(WidgetInteractableTemplate.Get()));
        WidgetInteractable = Cast<UWidgetInteractable>(Widget);
        WidgetInteractComp->SetWidget(Widget);
    }
    if (ACharacterPlayerBase* Player = FirstPlayer(*this))
    {
        // AddUniqueDynamic skips a binding that is already there, so repeated registration still
        // gives one OnPlayerRespawn call per broadcast. EndPlay takes it off again.
        Player->OnPreRespawnPlayer.AddUniqueDynamic(this, &APickableWeapon::OnPlayerRespawn);
    }
}

void APickableWeapon::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    // With no player left at teardown there is nothing to unbind.
    if (ACharacterPlayerBase* Player = FirstPlayer(*this))
    {
        Player->OnPreRespawnPlayer.RemoveDynamic(this, &APickableWeapon::OnPlayerRespawn);
    }
}

void APickableWeapon::OnBeginInteract(AActor* Interactor)
{
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    if (!Player || !InteractAnimation)
    {
        return;
    }
    // The montage is anchored where the player's root stands at this moment; without a root the
    // anchor is the world origin.
    const USceneComponent* Root = Player->GetRootComponent();
    Player->PlayAnimMontageByCutscene(InteractAnimation, false,
                                      Root ? Root->GetComponentTransform() : FTransform::Identity);
}
