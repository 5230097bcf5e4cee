/*
 * Implements a world item that shows a prompt on hover, opens an inspect view when used and can
 * remember in the save that it was used. RunItemInteract is the centre: it checks the used flag,
 * shows the item, saves its ID, hides the prompt and notifies script, in that order. BeginPlay
 * reads the same ID back and restores the used state. Items with bCanBeRepeatInteract ignore the
 * used flag throughout.
 */
#include "Feature/WorldObject/ItemBase.h"

#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Interactable/WidgetInteractable.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/WorldObject/ItemInspect.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(AItemBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, WidgetInteractComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractable, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsInteracted, Edit);
    REFLECT_PROPERTY(Class, bCanBeRepeatInteract, Edit);
    REFLECT_PROPERTY(Class, bIsShowInfo, Edit);
    REFLECT_PROPERTY(Class, bOverrideItemData, Edit);
    REFLECT_PROPERTY(Class, ItemTag, Edit);
    REFLECT_PROPERTY(Class, ItemName, Edit);
    REFLECT_PROPERTY(Class, Description, Edit);
    REFLECT_PROPERTY(Class, ItemImage, Edit);
    REFLECT_PROPERTY(Class, ImageSize, Edit);
    REFLECT_PROPERTY(Class, InteractRadius, Edit);
    REFLECT_PROPERTY(Class, bSave, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_FUNCTION(Class, GetItemUniqueID, {}, Pure);
    REFLECT_FUNCTION(Class, IsInteracted, {}, Pure);
    REFLECT_FUNCTION(Class, OnLoadSave, {}, Callable);
    REFLECT_FUNCTION(Class, OnSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, SetIsInteracted, {"bValue"}, Callable);
    REFLECT_FUNCTION(Class, OnEventItemBaseIsInteracting, {}, Event);
    REFLECT_FUNCTION(Class, OnLoadSaveEvent, {}, Event);
    Class.Interface<IInteractableInterface>();
}

AItemBase::AItemBase()
{
    PrimaryActorTick.bCanEverTick = false;
    USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("RootScene"));
    SetRootComponent(Root);
    WidgetInteractComp = CreateDefaultSubobject<UWidgetInteractComponent>(TEXT("WidgetInteractComp"));
    WidgetInteractComp->SetupAttachment(Root);
}

void AItemBase::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // An ID is made only while none is set. Replacing an existing one would break the link to
    // saves that already hold it.
    if (bSave && UniqueID.IsNone())
    {
        UniqueID = FGameCoreLibrary::MakeObjectUniqueID(this);
    }
}

void AItemBase::BeginPlay()
{
    Super::BeginPlay();
    // A widget that is already assigned is kept, and without a template no prompt widget is made.
    if (!WidgetInteractable && WidgetInteractableTemplate)
    {
        WidgetInteractable = WidgetInteractComp->CreatePromptWidget(WidgetInteractableTemplate);
    }
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // Repeatable items skip the restore, since for them an earlier use does not matter.
    if (!bCanBeRepeatInteract && GameInstance && GameInstance->HasObjectUniqueID(UniqueID))
    {
        bIsInteracted = true;
        OnLoadSaveEvent();
    }
}

void AItemBase::OnLoadSave()
{
    OnLoadSaveEvent();
}

void AItemBase::OnLoadSaveEvent()
{
    DispatchScriptEvent(this, TEXT("OnLoadSaveEvent"));
}

void AItemBase::OnSaveData()
{
    if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
    {
        GameInstance->AddObjectUniqueIDAndSave(UniqueID);
    }
}

// Setting true also raises the script event, but does not save or hide the prompt as
// RunItemInteract does. Setting false only clears the flag.
void AItemBase::SetIsInteracted(bool bValue)
{
    bIsInteracted = bValue;
    if (bValue)
    {
        OnEventItemBaseIsInteracting();
    }
}

void AItemBase::OnEventItemBaseIsInteracting()
{
    DispatchScriptEvent(this, TEXT("OnEventItemBaseIsInteracting"));
}

// Tests only where the interactor stands and faces. A used item can still pass; RunItemInteract is
// what turns it away.
bool AItemBase::CanInteract(AActor* Interactor, float ConeDegree)
{
    return FGameCoreLibrary::CheckInteractLocation(Interactor, GetRootComponent()->GetComponentLocation(),
                                                   ConeDegree);
}

void AItemBase::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    WidgetInteractComp->SetVisibility(false, true);
}

void AItemBase::OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    if (bCanBeRepeatInteract || !bIsInteracted)
    {
        WidgetInteractComp->SetVisible(true);
    }
}

// For a single-use item, gives control back to the game and hides the prompt. A repeatable item
// leaves both the input mode and the prompt as they are.
void AItemBase::OnEndInteract(AActor* Interactor)
{
    (void)Interactor;
    if (bCanBeRepeatInteract)
    {
        return;
    }
    if (ACharacterPlayerBase* Player = InteractingPlayer.Get())
    {
        if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Player->GetController()))
        {
            Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
    }
    WidgetInteractComp->SetVisibility(false, true);
}

void AItemBase::OnBeginInteract(AActor* Interactor)
{
    RunItemInteract(Interactor);
}

// Returns true only if the item was really used. On false nothing has been saved, the used flag is
// unchanged and script has not been notified.
bool AItemBase::RunItemInteract(AActor* Interactor)
{
    if (!bCanBeRepeatInteract && bIsInteracted)
    {
        return false;
    }
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor))
    {
        // An interactor of another type leaves the remembered player in place, so the call goes on
        // with that player if still valid.
        InteractingPlayer = Player;
    }
    // The item must be shown before anything is recorded; if that fails, it stays unused and can
    // be tried again.
    if (!InteractingPlayer.IsValid() || !ShowItemInspect())
    {
        return false;
    }
    if (bSave)
    {
        OnSaveData();
    }
    if (!bCanBeRepeatInteract)
    {
        WidgetInteractComp->SetVisibility(false, true);
        bIsInteracted = true;
    }
    OnEventItemBaseIsInteracting();
    return true;
}

bool AItemBase::ShowItemInspect()
{
    // An item without info has nothing to open, and true lets the interaction carry on.
    if (!bIsShowInfo)
    {
        return true;
    }
    ACharacterPlayerBase* Player = InteractingPlayer.Get();
    AControllerPlayerBase* Controller = Player ? Cast<AControllerPlayerBase>(Player->GetController()) : nullptr;
    // Hands over the item's own properties, which Show may overwrite with the values from the item
    // table.
    return ItemInspect::Show(Controller, ItemTag, bOverrideItemData,
                             ItemInspect::Fields{ItemName, Description, ItemImage, ImageSize}, this);
}
