// The chapter list of the game: UChaptersDataAsset holds the chapters in chapter order, each with
// its levels in play order. It is content, named by UConfigGame::ChaptersDataAsset; read it
// through UConfigGame's chapter lookups, which also resolve each level's map.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

// One level of a chapter. The images are texture assets.
struct PRODUCTION_API LevelProperty
{
    DECLARE_STRUCT(LevelProperty)

    TSoftObjectPtr<UWorld> Level;
    // The level's identifier within its chapter.
    FName LevelName;
    FText LevelDisplayName;
    FText LevelDescription;
    FName LevelID;
    TSoftObjectPtr<UObject> ChapterImage;
    bool bLock = true;
    bool bIsShowInLevelSelect = true;
    FName LoadLevelName;
};

struct PRODUCTION_API LevelInChapter
{
    DECLARE_STRUCT(LevelInChapter)

    // The chapter's identifier.
    FName ChapterName;
    FText ChapterDisplayName;
    TSoftObjectPtr<UObject> ChapterImage;
    TSoftObjectPtr<UObject> ChapterImageGrayscale;
    // In play order.
    TArray<LevelProperty> Levels;
};

class PRODUCTION_API UChaptersDataAsset : public UDataAsset
{
    DECLARE_CLASS(UChaptersDataAsset, UDataAsset)
public:
    // In chapter order.
    TArray<LevelInChapter> Chapters;
};
