/*
 * Starts a conversation when the player walks into a volume, but only once the player has come to
 * rest. The overlap checks the dialogue owner and the condition, takes the input away and sets
 * bPending; Tick then polls until the player is settled, returns the input and initializes the
 * session. While bPending is set, this box owes the player an EnableAllInput, and CancelPending
 * pays it on death and on EndPlay.
 */
#include "Feature/NarrativeBehavior/Dialogue/DialogueTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Feature/GameCore/ConditionQueryBase.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Narrative/Dialogue/DialogueInterface.h"
#include "Feature/NarrativeBehavior/Dialogue/DialogueStartRules.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogDialogueTrigger, Log, All);

IMPLEMENT_CLASS(ADialogueTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DialogueOwner, Edit);
    REFLECT_PROPERTY(Class, ConditionQuery, Edit | CPF_InstancedReference);
}

ADialogueTriggerBox::ADialogueTriggerBox()
{
    // Ticking is required, because the wait for the player to settle is polled.
    PrimaryActorTick.bCanEverTick = true;
    if (UShapeComponent* Shape = GetCollisionComponent())
    {
        Shape->SetCollisionProfileName(FName(TriggerProfile), false);
    }
}

void ADialogueTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    // A second overlap during the wait is ignored, so the input is disabled once per enable.
    if (!Player || bPending)
    {
        return;
    }
    AActor* Owner = DialogueOwner.Get();
    if (!Owner || !Owner->GetClass()->ImplementsInterface(UDialogueInterface::StaticClass()))
    {
        UE_LOG(LogDialogueTrigger, Warning, TEXT("%s: %s holds no conversation; the player is ignored"),
               *GetName(), Owner ? *Owner->GetName() : TEXT("no owner"));
        return;
    }
    // Without a condition the conversation is always allowed.
    if (ConditionQuery && !ConditionQuery->Evaluate(Owner))
    {
        return;
    }
    bPending = true;
    PendingPlayer = Player;
    Player->DisableAllInput();
}

void ADialogueTriggerBox::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!bPending)
    {
        return;
    }
    ACharacterPlayerBase* Player = PendingPlayer.Get();
    if (!Player || Player->IsDead())
    {
        CancelPending();
        return;
    }
    if (!DialogueStartRules::IsPlayerSettled(Player))
    {
        return;
    }
    bPending = false;
    PendingPlayer = nullptr;
    // Input returns before the session begins, because the session then saves and switches the
    // input context itself.
    Player->EnableAllInput();
    AActor* Owner = DialogueOwner.Get();
    // The owner is looked up again because it may have been destroyed during the wait; the player
    // then simply has the input back.
    if (UDialogueComponent* Component =
            Owner ? IDialogueInterface::Execute_GetDialogueComponent(Owner) : nullptr)
    {
        Component->InitializeDialogueSession();
    }
}

void ADialogueTriggerBox::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    CancelPending();
    Super::EndPlay(EndPlayReason);
}

void ADialogueTriggerBox::CancelPending()
{
    // Without a pending start this box holds no lock, so it must not enable input that something
    // else has disabled.
    if (!bPending)
    {
        return;
    }
    bPending = false;
    if (ACharacterPlayerBase* Player = PendingPlayer.Get())
    {
        Player->EnableAllInput();
    }
    PendingPlayer = nullptr;
}
