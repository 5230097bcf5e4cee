// The NPCs' console commands: the player talks to the nearest NPC, and the conversations end, the
// way the interact input and the dialogue widget would do it. Each answers with one line.
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/NPC/CharacterNPCBase.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "GameFramework/Character.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogNPCConsole, Log, All);

namespace
{
// The half-angle the player's interactor gives CanInteract.
constexpr float InteractConeDegree = 45.0f;

AActor* NearestInteractable(UWorld& World, const FVector& From)
{
    AActor* Nearest = nullptr;
    double NearestDistance = 0.0;
    for (TActorIterator<AActor> It(&World); It; ++It)
    {
        AActor* Actor = *It;
        if (!Cast<IInteractableInterface>(Actor))
        {
            continue;
        }
        const double Distance = FVector::DistSquared(Actor->GetActorLocation(), From);
        if (!Nearest || Distance < NearestDistance)
        {
            Nearest = Actor;
            NearestDistance = Distance;
        }
    }
    return Nearest;
}

void Talk(UWorld* World)
{
    ACharacter* Player = World ? UGameplayStatics::GetPlayerCharacter(World, 0) : nullptr;
    if (!Player)
    {
        UE_LOG(LogNPCConsole, Display, TEXT("NPC.Talk: there is no player"));
        return;
    }
    AActor* Target = NearestInteractable(*World, Player->GetActorLocation());
    if (!Target)
    {
        UE_LOG(LogNPCConsole, Display, TEXT("NPC.Talk: there is no one to talk to"));
        return;
    }
    if (!IInteractableInterface::Execute_CanInteract(Target, Player, InteractConeDegree))
    {
        UE_LOG(
            LogNPCConsole, Display,
            TEXT(
                "NPC.Talk: %s cannot be talked to now (face it; not while it talks or a talk blocker plays)"),
            *Target->GetName());
        return;
    }
    UE_LOG(LogNPCConsole, Display, TEXT("NPC.Talk: the player talks to %s"), *Target->GetName());
    IInteractableInterface::Execute_OnBeginInteract(Target, Player);
}

void EndTalk(UWorld* World)
{
    if (!World)
    {
        UE_LOG(LogNPCConsole, Display, TEXT("NPC.EndTalk: there is no world"));
        return;
    }
    int32 Ended = 0;
    for (TActorIterator<ACharacterNPCBase> It(World); It; ++It)
    {
        UDialogueComponent* Dialogue = It->DialogueComponent;
        if (Dialogue && Dialogue->IsInDialogueSession())
        {
            Dialogue->EndDialogueSession();
            ++Ended;
        }
    }
    UE_LOG(LogNPCConsole, Display, TEXT("NPC.EndTalk: %d conversation(s) ended"), Ended);
}

FAutoConsoleCommandWithWorld GNPCTalkCommand(TEXT("NPC.Talk"),
                                             TEXT("The player talks to the nearest NPC it faces."),
                                             FConsoleCommandWithWorldDelegate::CreateStatic(&Talk));
FAutoConsoleCommandWithWorld GNPCEndTalkCommand(TEXT("NPC.EndTalk"),
                                                TEXT("Ends every running NPC conversation."),
                                                FConsoleCommandWithWorldDelegate::CreateStatic(&EndTalk));
} // namespace
