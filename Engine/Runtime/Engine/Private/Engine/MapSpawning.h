// Placing a map description's content into a level of a world.
#pragma once

#include "CoreMinimal.h"

class UObject;
class UWorld;
class ULevel;
struct FMapDescription;

// Applies the object model's JSON form of property values ("{...}") to an object. An empty text
// does nothing. False with the reason on bad input.
bool ApplyMapPropertiesJson(UObject* Object, const FString& PropertiesJson, FString& OutError);

// Spawns the level script (always for the persistent level, when the map names one or gives it
// values otherwise) and the placed actors of the map into Level, each transform placed by the
// level's transform. Actors that fail are logged and skipped. Actor references written as names
// resolve against this level's actors (MapDescription.h); the level script gets its values and
// its construction last.
void SpawnMapLevelActors(UWorld* World, ULevel* Level, const FMapDescription& Map);
