/*
 * Lets the player talk to an actor placed in the world. Hovering toggles a widget, and interacting
 * asks the dialogue component to initialize a session; the component's initialized event then
 * raises bIsInDialogue and starts the session, and its ended event lowers the flag. CanInteract
 * refuses while the flag is up, so a running dialogue is not offered again. The event handlers are
 * bound in BeginPlay and removed in EndPlay.
 */
#include "Feature/NarrativeBehavior/Dialogue/InteractableDialogueActor.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/NarrativeBehavior/Dialogue/DialogueStartRules.h"
#include "Feature/UI/HUD/WidgetInteractableNPC.h"
#include "Instance/SMInstance.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AInteractableDialogueActor, "/Script/Production")
{
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    REFLECT_PROPERTY(Class, InteractBoxComponent, Component);
    REFLECT_PROPERTY(Class, InteractWidgetComponent, Component);
    REFLECT_PROPERTY(Class, InteractWidgetClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InteractWidget, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, DialogueComponent, Component);
    // These three must be reflected, because the component's dynamic delegates call their handlers
    // by name.
    REFLECT_FUNCTION(Class, OnDialogueSessionInitialized, {});
    REFLECT_FUNCTION(Class, OnDialogueSessionStarted, {});
    REFLECT_FUNCTION(Class, OnDialogueSessionEnded, {});
    Class.Interface<IInteractableInterface>();
    Class.Interface<ISpeakableActorInterface>();
    Class.Interface<IDialogueInterface>();
}

// Forwards to the other constructor so that the subobjects are created in one place.
AInteractableDialogueActor::AInteractableDialogueActor()
    : AInteractableDialogueActor(FObjectInitializer::Get())
{
}

AInteractableDialogueActor::AInteractableDialogueActor(const FObjectInitializer& ObjectInitializer)
    : AActor(ObjectInitializer)
{
    InteractBoxComponent = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("InteractBoxComponent")));
    if (InteractBoxComponent)
    {
        InteractBoxComponent->SetCollisionProfileName(FName(InteractProfile));
        // The box has to become the root before the widget component is set up, because that one
        // attaches to whatever GetRootComponent returns at that moment.
        SetRootComponent(InteractBoxComponent);
    }
    InteractWidgetComponent =
        CreateDefaultSubobject<UWidgetInteractComponent>(FName(TEXT("InteractWidgetComponent")));
    if (InteractWidgetComponent)
    {
        InteractWidgetComponent->SetupAttachment(GetRootComponent());
    }
    DialogueComponent = CreateDefaultSubobject<UDialogueComponent>(FName(TEXT("DialogueComponent")));
}

void AInteractableDialogueActor::BeginPlay()
{
    Super::BeginPlay();
    // Without a widget class the actor still works, just with no widget of its own making; an
    // existing widget is kept.
    if (InteractWidgetClass && !InteractWidget)
    {
        InteractWidget = CreateWidget<UWidgetInteractableNPC>(GetWorld(), InteractWidgetClass);
        if (InteractWidget && DialogueComponent)
        {
            // The name is copied once at this point, so a later change of the character name does
            // not reach the widget from here.
            InteractWidget->SetNPCNameText(DialogueComponent->GetCharacterName());
        }
        if (InteractWidgetComponent)
        {
            InteractWidgetComponent->SetWidget(InteractWidget);
        }
    }
    if (DialogueComponent)
    {
        // Unique binding keeps a handler from running twice per event if it is already bound.
        DialogueComponent->OnDialogueSessionInitialized.AddUniqueDynamic(
            this, &AInteractableDialogueActor::OnDialogueSessionInitialized);
        DialogueComponent->OnDialogueSessionStarted.AddUniqueDynamic(
            this, &AInteractableDialogueActor::OnDialogueSessionStarted);
        DialogueComponent->OnDialogueSessionEnded.AddUniqueDynamic(
            this, &AInteractableDialogueActor::OnDialogueSessionEnded);
    }
}

// Mirrors the bindings of BeginPlay, so session events no longer reach this actor once it has left
// play.
void AInteractableDialogueActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (DialogueComponent)
    {
        DialogueComponent->OnDialogueSessionInitialized.RemoveDynamic(
            this, &AInteractableDialogueActor::OnDialogueSessionInitialized);
        DialogueComponent->OnDialogueSessionStarted.RemoveDynamic(
            this, &AInteractableDialogueActor::OnDialogueSessionStarted);
        DialogueComponent->OnDialogueSessionEnded.RemoveDynamic(
            this, &AInteractableDialogueActor::OnDialogueSessionEnded);
    }
    Super::EndPlay(EndPlayReason);
}

// Refuses during a dialogue or while the subtitle subsystem reports a talk blocker for this actor,
// and otherwise leaves the decision to the location check with the given cone.
bool AInteractableDialogueActor::CanInteract(AActor* Interactor, float ConeDegree)
{
    const USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    // Having no subtitle subsystem counts as having no blocker.
    if ((Subtitles && Subtitles->HasNPCTalkBlocker(this)) || bIsInDialogue)
    {
        return false;
    }
    const USceneComponent* Root = GetRootComponent();
    return FGameCoreLibrary::CheckInteractLocation(
        Interactor, Root ? Root->GetComponentLocation() : GetActorLocation(), ConeDegree);
}

void AInteractableDialogueActor::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    if (InteractWidgetComponent)
    {
        // The second argument passes the change on to child components.
        InteractWidgetComponent->SetVisibility(false, true);
    }
}

void AInteractableDialogueActor::OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    if (InteractWidgetComponent)
    {
        InteractWidgetComponent->SetVisibility(true, true);
    }
}

// Letting go does not close a session; bIsInDialogue falls only when the component reports the
// end.
void AInteractableDialogueActor::OnEndInteract(AActor* Interactor)
{
    (void)Interactor;
}

// Only requests the session; the actual start follows in OnDialogueSessionInitialized. If the
// player is not settled, the interaction has no effect and can be tried again.
void AInteractableDialogueActor::OnBeginInteract(AActor* Interactor)
{
    (void)Interactor;
    if (DialogueComponent && DialogueStartRules::IsPlayerSettled(DialogueStartRules::GetPlayer(this)))
    {
        DialogueComponent->InitializeDialogueSession();
    }
}

// Offers the interaction box itself as the attach point, with no named slot on it.
bool AInteractableDialogueActor::GetSpeakSlotNameAttached(FName& OutSlotName,
                                                          USceneComponent*& OutAttachedToComponent) const
{
    OutSlotName = NAME_None;
    OutAttachedToComponent = InteractBoxComponent;
    return true;
}

void AInteractableDialogueActor::OnDialogueSessionInitialized()
{
    // Raised before the start call for two reasons: CanInteract already refuses while the session
    // starts, and a session that ends within that call can still lower the flag. Setting it
    // afterwards would leave the actor locked in that case.
    bIsInDialogue = true;
    if (DialogueComponent)
    {
        DialogueComponent->StartDialogueSession();
    }
}

// Nothing remains to be done at this point, since the flag was raised on initialization.
void AInteractableDialogueActor::OnDialogueSessionStarted() {}

void AInteractableDialogueActor::OnDialogueSessionEnded()
{
    // Makes the actor available to CanInteract again.
    bIsInDialogue = false;
}
