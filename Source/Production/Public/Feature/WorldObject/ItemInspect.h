// ItemInspect: the inspect popup of a pickup, shared by items and the chest payloads that show
// one. Unless the caller overrides its texts, the item table's row for the tag replaces the
// caller's name, description, image and size and is shown as a row; otherwise the caller's own
// texts are shown.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "Math/Vector2D.h"

class AActor;
class AControllerPlayerBase;
class UObject;

namespace ItemInspect
{
// The fields a popup shows; a found row writes its values into them.
struct Fields
{
    FText& Name;
    FText& Description;
    UObject*& Image;
    FVector2D& Size;
};

// False only without the game configuration (when a row was to be looked up). Controller null:
// the row is still read into the fields, nothing opens. ItemActor goes with the caller's texts.
PRODUCTION_API bool Show(AControllerPlayerBase* Controller, FGameplayTag Tag, bool bOverrideItemData,
                         const Fields& InOut, AActor* ItemActor);
} // namespace ItemInspect
