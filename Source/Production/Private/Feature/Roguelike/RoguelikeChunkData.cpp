/*
 * Registers the data assets for chunks and their sub-chunks with reflection. Both carry an id, a
 * weight and sublevels, and a chunk adds the chooser table for its sub-chunks.
 */
#include "Feature/Roguelike/RoguelikeChunkData.h"

#include "ChooserTable.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeChunkData, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ChunkId, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Weight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Sublevels, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SubChunkChooserTable, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bOverrideSubChunkHistoryDepth, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SubChunkHistoryDepthOverride, CPF_Edit | CPF_BlueprintVisible);
    // ARoguelikeChunkLevelScript::Bake writes this transform and the exit map below, so values
    // edited by hand are lost at the next bake.
    REFLECT_PROPERTY(Class, BakedEntryTransform, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, BakedExitTransforms, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(URoguelikeSubChunkData, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SubChunkId, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Weight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Sublevels, CPF_Edit | CPF_BlueprintVisible);
}
