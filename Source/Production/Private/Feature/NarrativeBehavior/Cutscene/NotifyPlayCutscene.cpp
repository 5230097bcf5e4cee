/*
 * Starts a cutscene from an animation event of a character. Enemies can opt out, and a dead player
 * target can block it. When the owner is an enemy in a combat room, the room's members are then
 * sent a command to pause their main state.
 */
#include "Feature/NarrativeBehavior/Cutscene/NotifyPlayCutscene.h"

#include "Components/SkeletalMeshComponent.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogNotifyPlayCutscene, Log, All);

IMPLEMENT_CLASS(UNotifyPlayCutscene, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CutScene, Edit);
    REFLECT_PROPERTY(Class, CutsceneContext, Edit);
    REFLECT_PROPERTY(Class, bCheckPlayerDead, Edit);
}

void UNotifyPlayCutscene::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
    ACharacterBase* Owner = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    if (!World || !Owner)
    {
        return;
    }
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Owner);
    if (Enemy && !Enemy->bAllowNotifyCutscenes)
    {
        return;
    }
    const ACharacterPlayerBase* Target = Cast<ACharacterPlayerBase>(Owner->GetAttackingTarget());
    // Only a dead player blocks the cutscene; an owner with no target, or with a target that is
    // not a player, still plays it.
    if (bCheckPlayerDead && Target && Target->IsDead())
    {
        return;
    }
    UCutSceneManager* Manager = UCutSceneManager::Get(World);
    UDataTable* Table = CutScene.LoadSynchronous();
    if (!Manager || !Table)
    {
        // Warns only when a table is set but does not load. An empty setting or a missing manager
        // ends quietly.
        if (Manager && !CutScene.IsNull())
        {
            UE_LOG(LogNotifyPlayCutscene, Warning, TEXT("%s: the cutscene table %s does not load"),
                   *GetName(), *CutScene.ToString());
        }
        return;
    }
    // The context lives in the notify, which is shared by all meshes playing this animation, so
    // the requester has to be written anew right before each play.
    CutsceneContext.RequestActor = Owner;
    Manager->PlayCutScene(Table, CutsceneContext);
    // Room stays null for an owner that is not an enemy, and no command is sent.
    if (ACombatRoom* Room = Enemy ? Cast<ACombatRoom>(Enemy->GetCombatRoomReference()) : nullptr)
    {
        Room->SendCommandToMembers(Enemy, NewObject<UCommandPauseMainStateByCutscene>(Room), {});
    }
}
