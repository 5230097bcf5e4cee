/*
 * Registers the level and chapter structs and the asset that holds the chapter list with the
 * reflection system, which makes their members reachable by name.
 */
#include "Feature/GameCore/ChaptersDataAsset.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

// CPF_Edit exposes a member in property editors, and CPF_BlueprintVisible without the read-only
// flag lets Blueprints both read and write it. A member left out of this list stays unknown to
// reflection.
IMPLEMENT_STRUCT(LevelProperty, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Level, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LevelName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LevelDisplayName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LevelDescription, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LevelID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ChapterImage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bLock, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsShowInLevelSelect, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LoadLevelName, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(LevelInChapter, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ChapterName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ChapterDisplayName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ChapterImage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ChapterImageGrayscale, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Levels, CPF_Edit | CPF_BlueprintVisible);
}

// Inside a class body the owner passed to REFLECT_PROPERTY is Class, where the struct bodies above
// pass Struct.
IMPLEMENT_CLASS(UChaptersDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Chapters, CPF_Edit | CPF_BlueprintVisible);
}
