// ARoguelikeChunkLevelScript: the level script of a chunk level. Its bake step reads the level's
// anchors into the chunk's data: the first Entry anchor's transform and, per ExitId, the first
// Exit anchor's transform; the asset is then marked changed so that the editor saves it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Level/LevelScriptActorBase.h"

class URoguelikeChunkData;

class PRODUCTION_API ARoguelikeChunkLevelScript : public ALevelScriptActorBase
{
    DECLARE_CLASS(ARoguelikeChunkLevelScript, ALevelScriptActorBase)
public:
    ARoguelikeChunkLevelScript() = default;
    explicit ARoguelikeChunkLevelScript(const FObjectInitializer& ObjectInitializer)
        : Super(ObjectInitializer)
    {
    }

    URoguelikeChunkData* ChunkData = nullptr;

    // Nothing without ChunkData or a level; identity as the entry without an Entry anchor.
    void Bake();
};
