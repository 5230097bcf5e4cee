/*
 * Runs a simpler NPC whose interaction is handed to script events instead of a dialogue component.
 * Hovering shows a prompt widget, and beginning an interaction hides it, marks the NPC as
 * interacted and raises OnEventInteracting. bIsInteracted and bIsRepeatable together decide
 * whether the prompt and the interaction are offered again. SetUpNCPContent is raised whenever the
 * localization object reports a subtitle update, a binding that lasts from BeginPlay to EndPlay.
 */
#include "Feature/NPC/NPCBase.h"

#include "Animation/AnimMontage.h"
#include "Blueprint/UserWidget.h"
#include "Data/DataTable.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/UI/HUD/WidgetInteractComponent.h"
#include "Feature/UI/HUD/WidgetInteractableNPC.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ANPCBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, WidgetInteractComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WidgetInteractableTemplate, Edit);
    REFLECT_PROPERTY(Class, WidgetInteractableNPC, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsRepeatable, Edit);
    REFLECT_PROPERTY(Class, bIsInteracted, Edit);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, ChoiceDialogDataTable, Edit);
    REFLECT_PROPERTY(Class, ChoiceDialogID, Edit);
    REFLECT_PROPERTY(Class, CurrentAnimMontage, Edit);
    // The names of the two script events must match the strings passed to DispatchScriptEvent
    // further down.
    REFLECT_FUNCTION(Class, OnEventInteracting, {}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, PlayNPCAnimMontage, {"Montage"}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentAnimMontage, {"Montage"}, Callable);
    REFLECT_FUNCTION(Class, GetCurrentAnimMontage, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsInteracted, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetbIsInteracted, {"bValue"}, Callable);
    REFLECT_FUNCTION(Class, SetUpNCPContent, {}, Callable | FUNC_BlueprintEvent | FUNC_Event);
    Class.Interface<IInteractableInterface>();
}

ANPCBase::ANPCBase() : ANPCBase(FObjectInitializer::Get()) {}

ANPCBase::ANPCBase(const FObjectInitializer& ObjectInitializer) : ACharacter(ObjectInitializer)
{
    WidgetInteractComp = CreateDefaultSubobject<UWidgetInteractComponent>(FName(TEXT("WidgetInteractComp")));
    if (WidgetInteractComp)
    {
        WidgetInteractComp->SetupAttachment(GetRootComponent());
    }
}

namespace
{
UInstanceLocalize* InstanceLocalizeOf(const AActor& Actor)
{
    // Gives null when the game instance does not provide the interface, and the NPC then runs
    // without localization updates.
    IProductionGameInstance* GameInstance = IProductionGameInstance::Of(Actor.GetGameInstance());
    return GameInstance ? GameInstance->GetInstanceLocalize() : nullptr;
}
} // namespace

void ANPCBase::BeginPlay()
{
    Super::BeginPlay();
    if (WidgetInteractableTemplate && !WidgetInteractableNPC)
    {
        WidgetInteractableNPC = CreateWidget<UWidgetInteractableNPC>(GetWorld(), WidgetInteractableTemplate);
        if (WidgetInteractComp)
        {
            WidgetInteractComp->SetWidget(WidgetInteractableNPC);
        }
    }
    if (UInstanceLocalize* Localize = InstanceLocalizeOf(*this))
    {
        // This only registers for later updates; BeginPlay does not raise the event itself.
        Localize->OnUpdateSubtitleLocalize.AddUniqueDynamic(this, &ANPCBase::SetUpNCPContent);
    }
}

void ANPCBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Looked up again instead of stored, so an object that is no longer available is simply
    // skipped.
    if (UInstanceLocalize* Localize = InstanceLocalizeOf(*this))
    {
        Localize->OnUpdateSubtitleLocalize.RemoveDynamic(this, &ANPCBase::SetUpNCPContent);
    }
    Super::EndPlay(EndPlayReason);
}

bool ANPCBase::CanInteract(AActor* Interactor, float ConeDegree)
{
    const USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    if (Subtitles && Subtitles->HasNPCTalkBlocker(this))
    {
        return false;
    }
    return UGameLibrarySystem::CheckInteractLocation(Interactor, GetActorLocation(), ConeDegree);
}

void ANPCBase::OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    if (WidgetInteractComp)
    {
        WidgetInteractComp->SetVisible(false);
    }
}

void ANPCBase::OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor)
{
    (void)Component;
    (void)Interactor;
    // An NPC that talks only once stops showing its prompt after the first interaction.
    if (WidgetInteractComp && (bIsRepeatable || !bIsInteracted))
    {
        WidgetInteractComp->SetVisible(true);
    }
}

void ANPCBase::OnEndInteract(AActor* Interactor)
{
    (void)Interactor;
    if (WidgetInteractComp)
    {
        WidgetInteractComp->SetVisible(false);
    }
}

void ANPCBase::OnBeginInteract(AActor* Interactor)
{
    // Recorded before the checks, so even a refused attempt replaces the last interactor, and one
    // by something other than a player clears it.
    LastInteractor = Cast<ACharacterPlayerBase>(Interactor);
    // The first interaction passes for any interactor. Later ones need both a player and
    // bIsRepeatable.
    if (bIsInteracted && (!LastInteractor.IsValid() || !bIsRepeatable))
    {
        return;
    }
    if (WidgetInteractComp)
    {
        WidgetInteractComp->SetVisible(false);
    }
    // Without a cutscene manager the NPC is not marked, so a one-time interaction is not used up.
    if (!UCutSceneManager::Get(this))
    {
        return;
    }
    // Set before the events, so script that asks IsInteracted during them gets true. The field is
    // written directly because SetbIsInteracted(true) would raise the event once more.
    bIsInteracted = true;
    // Content of the existing NPCs is authored against two calls per interaction.
    OnEventInteracting();
    OnEventInteracting();
}

ACharacterPlayerBase* ANPCBase::GetLastInteractor() const
{
    return LastInteractor.Get();
}

void ANPCBase::OnEventInteracting()
{
    DispatchScriptEvent(this, TEXT("OnEventInteracting"));
}

void ANPCBase::PlayNPCAnimMontage(UAnimMontage* Montage)
{
    PlayAnimMontage(Montage, 1.0f);
    // Stored whether or not the montage could be played, so this is the last one requested.
    CurrentAnimMontage = Montage;
}

void ANPCBase::SetbIsInteracted(bool bValue)
{
    bIsInteracted = bValue;
    // Setting true raises the event once even if the flag was already true; setting false only
    // makes the NPC available again.
    if (bValue)
    {
        OnEventInteracting();
    }
}

void ANPCBase::SetUpNCPContent()
{
    DispatchScriptEvent(this, TEXT("SetUpNCPContent"));
}
