#include "Feature/GameCore/ChaptersDataAsset.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(LevelProperty, "/Script/Production")
{
    Struct.Property("Level", &LevelProperty::Level, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("LevelName", &LevelProperty::LevelName, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("LevelDisplayName", &LevelProperty::LevelDisplayName, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("LevelDescription", &LevelProperty::LevelDescription, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("LevelID", &LevelProperty::LevelID, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("ChapterImage", &LevelProperty::ChapterImage, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("bLock", &LevelProperty::bLock, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("bIsShowInLevelSelect", &LevelProperty::bIsShowInLevelSelect,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("LoadLevelName", &LevelProperty::LoadLevelName, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(LevelInChapter, "/Script/Production")
{
    Struct.Property("ChapterName", &LevelInChapter::ChapterName, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("ChapterDisplayName", &LevelInChapter::ChapterDisplayName,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("ChapterImage", &LevelInChapter::ChapterImage, CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("ChapterImageGrayscale", &LevelInChapter::ChapterImageGrayscale,
                    CPF_Edit | CPF_BlueprintVisible);
    Struct.Property("Levels", &LevelInChapter::Levels, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UChaptersDataAsset, "/Script/Production")
{
    Class.Property("Chapters", &UChaptersDataAsset::Chapters, CPF_Edit | CPF_BlueprintVisible);
}
