/*
 * Streams a set of sub-levels in when its branch becomes active and out again when the branch
 * ends. Both ends go through StreamSubLevels and differ only in the operation they pass.
 */
#include "Feature/EnemyBehavior/Service/BTSTemporaryLoadSubLevelStreaming.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Engine/World.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTSTemporaryLoadSubLevelStreaming, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsCutsceneSubLevels, CPF_Edit);
    REFLECT_PROPERTY(Class, LoadSubLevelDelayTime, CPF_Edit);
    REFLECT_PROPERTY(Class, SubLevelToLoads, CPF_Edit);
}

UBTSTemporaryLoadSubLevelStreaming::UBTSTemporaryLoadSubLevelStreaming()
{
    bNotifyTick = false;
}

void UBTSTemporaryLoadSubLevelStreaming::OnBecomeRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                            AAIController*, APawn*)
{
    StreamSubLevels(OwnerComp, ELevelLoadOperation::Load);
}

void UBTSTemporaryLoadSubLevelStreaming::OnCeaseRelevantAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                           AAIController*, APawn*)
{
    // Skipping the unload here means this service issues none for that activation, as nothing
    // retries later.
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(&OwnerComp);
    if (Cutscenes && Cutscenes->IsCutscenePlaying())
    {
        return; // the cutscene still needs its sub-levels
    }
    StreamSubLevels(OwnerComp, ELevelLoadOperation::Unload);
}

// Looks up the level script and the player afresh for each operation, and streams nothing unless
// both are of the expected classes.
void UBTSTemporaryLoadSubLevelStreaming::StreamSubLevels(const UBehaviorTreeComponent& OwnerComp,
                                                         ELevelLoadOperation Operation) const
{
    UWorld* World = OwnerComp.GetWorld();
    auto* LevelScript = World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!LevelScript || !Player)
    {
        return;
    }
    // The cutscene switch replaces SubLevelToLoads rather than adding to it. The list is chosen
    // anew for load and unload, so both must yield the same levels for the unload to match.
    const TArray<TSoftObjectPtr<UWorld>> Levels =
        bIsCutsceneSubLevels ? LevelScript->GetDefaultCutsceneLoadLevels() : SubLevelToLoads;
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        LevelScript->OnLoadLevel(Level, Operation, Player, true, LoadSubLevelDelayTime, true);
    }
}
