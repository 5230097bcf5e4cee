// UDebugUILevelLibrary: what the developer level-select screen asks of the configured test maps
// (UDebugUILevelSettings): the labels of a group for its list, the short map name of an entry,
// and opening an entry's map. An
// unusable entry (index out of range, empty path, unknown map) gives an empty string or false.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Library/Debug/DebugUILevelSettings.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UComboBoxString;

class PRODUCTION_API UDebugUILevelLibrary : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UDebugUILevelLibrary, UBlueprintFunctionLibrary)
public:
    // Replaces the box's options with the group's labels, in order, and selects the first (none
    // for an empty group). Nothing without a box.
    static void FillLevelComboBox(UComboBoxString* ComboBox, EDebugUILevelGroup Group);
    // The entry's map path without the object suffix; empty when there is no such entry.
    static FString GetLevelMapPath(EDebugUILevelGroup Group, int32 Index);
    // The text of the map path after its last "/".
    static FString GetLevelMapName(EDebugUILevelGroup Group, int32 Index);
    // Opens the entry's map (absolute travel, at the start of the next frame); false when the
    // entry is unusable or names no known map.
    static bool OpenLevel(const UObject* WorldContextObject, EDebugUILevelGroup Group, int32 Index);
};
