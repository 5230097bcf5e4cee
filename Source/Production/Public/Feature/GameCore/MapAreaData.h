// The map areas of the area-discovery notice: MapAreaData is one row of an area table (found by
// its AreaKey), AreaDiscoveryData what a trigger hands to the game instance's notice.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "UObject/SoftObjectPtr.h"

class UDataTable;

struct PRODUCTION_API MapAreaData : public FTableRowBase
{
    DECLARE_STRUCT(MapAreaData, FTableRowBase)
    FName AreaKey;
    FText AreaText;
    FText ChineseText;
    // A texture asset; unset for no image.
    TSoftObjectPtr<UObject> ChineseTextImage;
    int32 Chapter = 0;
};

struct PRODUCTION_API AreaDiscoveryData
{
    DECLARE_STRUCT(AreaDiscoveryData)
    // A table of MapAreaData rows.
    TSoftObjectPtr<UDataTable> MapDataTable;
    FName AreaKey;
    bool bShowIgnoreCheckKey = false;
};
