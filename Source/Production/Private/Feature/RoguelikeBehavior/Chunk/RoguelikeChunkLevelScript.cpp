/*
 * Copies the placement of a level's anchors into its chunk data, so the entry and exits can be
 * read from the asset without loading the level. Bake scans the level's actors, gathers the
 * transforms locally, then replaces both baked values and marks the asset as changed.
 */
#include "Feature/RoguelikeBehavior/Chunk/RoguelikeChunkLevelScript.h"

#include "Engine/Level.h"
#include "Feature/Roguelike/Chunk/RoguelikeAnchor.h"
#include "Feature/Roguelike/RoguelikeChunkData.h"
#include "UObject/PackageDirty.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeBake, Log, All);

IMPLEMENT_CLASS(ARoguelikeChunkLevelScript, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ChunkData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Bake, {}, FUNC_BlueprintCallable);
}

void ARoguelikeChunkLevelScript::Bake()
{
    const ULevel* Level = GetLevel();
    if (!ChunkData || !Level)
    {
        // The message names the missing part, and ChunkData comes first if both are missing. The
        // old baked values stay as they were.
        UE_LOG(LogRoguelikeBake, Warning, TEXT("[Bake] %s has no %s; nothing baked"), *GetName(),
               ChunkData ? TEXT("level") : TEXT("ChunkData"));
        return;
    }
    bool bHasEntry = false;
    FTransform Entry = FTransform::Identity;
    TMap<FName, FTransform> Exits;
    for (const AActor* Actor : Level->Actors)
    {
        // The cast also filters out null slots in the actor list.
        const ARoguelikeAnchor* Anchor = Cast<ARoguelikeAnchor>(Actor);
        if (!Anchor)
        {
            continue;
        }
        if (Anchor->AnchorType == ERoguelikeAnchorType::Entry)
        {
            // The first entry anchor in actor order wins, and later ones are ignored.
            if (!bHasEntry)
            {
                bHasEntry = true;
                Entry = Anchor->GetAnchorTransform();
            }
        }
        else if (!Exits.Contains(Anchor->ExitId))
        {
            Exits.Add(Anchor->ExitId, Anchor->GetAnchorTransform());
        }
    }
    // With no entry anchor this writes the identity transform, replacing whatever an earlier bake
    // had stored.
    ChunkData->BakedEntryTransform = Entry;
    ChunkData->BakedExitTransforms = MoveTemp(Exits);
    // Without this the editor would not know that the asset has changes to save.
    MarkPackageDirty(ChunkData);
    UE_LOG(LogRoguelikeBake, Log, TEXT("[Bake] %s: %s, %d exits"), *ChunkData->GetName(),
           bHasEntry ? TEXT("entry") : TEXT("no entry"), ChunkData->BakedExitTransforms.Num());
}
