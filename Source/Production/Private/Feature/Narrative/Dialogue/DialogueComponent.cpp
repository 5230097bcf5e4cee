/*
 * Announces the stages of a dialogue session to whoever is bound to its three delegates and logs
 * each stage under the speaker's name. It plays no dialogue itself. The session flag bInSession
 * goes up at initialization and down at the end.
 */
#include "Feature/Narrative/Dialogue/DialogueComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogDialogue, Log, All);

IMPLEMENT_CLASS(UDialogueComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, OnDialogueSessionInitialized, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDialogueSessionStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDialogueSessionEnded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CharacterName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, InitializeDialogueSession, {}, Callable);
    REFLECT_FUNCTION(Class, StartDialogueSession, {}, Callable);
    REFLECT_FUNCTION(Class, EndDialogueSession, {}, Callable);
    REFLECT_FUNCTION(Class, GetCharacterName, {}, Callable | FUNC_BlueprintPure);
}

// Delegates to the other constructor so that both ways of creating the component turn ticking off.
UDialogueComponent::UDialogueComponent() : UDialogueComponent(FObjectInitializer::Get()) {}

UDialogueComponent::UDialogueComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
}

namespace
{
// Uses the owning actor's name, which tells speakers apart in the log better than a component
// name; a component without an owner falls back to its own name.
FString SpeakerOf(const UDialogueComponent& Component)
{
    const AActor* Owner = Component.GetOwner();
    return Owner ? Owner->GetName() : Component.GetName();
}
} // namespace

void UDialogueComponent::InitializeDialogueSession()
{
    // Set before the broadcast, so a listener that checks the session already finds it open.
    bInSession = true;
    UE_LOG(LogDialogue, Display, TEXT("Dialogue of %s: initialized"), *SpeakerOf(*this));
    OnDialogueSessionInitialized.Broadcast();
}

// Leaves bInSession as it is: the session opens with InitializeDialogueSession, and this only
// announces the start.
void UDialogueComponent::StartDialogueSession()
{
    UE_LOG(LogDialogue, Display, TEXT("Dialogue of %s: started"), *SpeakerOf(*this));
    OnDialogueSessionStarted.Broadcast();
}

void UDialogueComponent::EndDialogueSession()
{
    // Cleared before the broadcast, so a listener that opens a new session from its handler does
    // not have that session's flag wiped afterwards.
    bInSession = false;
    UE_LOG(LogDialogue, Display, TEXT("Dialogue of %s: ended"), *SpeakerOf(*this));
    OnDialogueSessionEnded.Broadcast();
}
