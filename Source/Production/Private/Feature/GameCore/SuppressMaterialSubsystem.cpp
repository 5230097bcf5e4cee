/*
 * Registers the subsystem that tracks suppressed primitives, the per-primitive record of
 * materials, and the tunable fade settings.
 */
#include "Feature/GameCore/SuppressMaterialSubsystem.h"

#include "Components/PrimitiveComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(SuppressedPrimitive, "/Script/Production")
{
    // Neither field of this record has edit flags: it is bookkeeping, unlike the settings struct
    // below.
    REFLECT_PROPERTY(Struct, SavedMaterials);
    REFLECT_PROPERTY(Struct, InstalledMIDs);
}

IMPLEMENT_STRUCT(SuppressMaterialSettings, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, FadeLengthParam, Edit);
    REFLECT_PROPERTY(Struct, FadeOffsetParam, Edit);
    REFLECT_PROPERTY(Struct, FadeLength, Edit);
    REFLECT_PROPERTY(Struct, FadeOffset, Edit);
}

IMPLEMENT_CLASS(USuppressMaterialSubsystem, "/Script/Production")
{
    // Transient, so the tracked set is never saved with the object.
    REFLECT_PROPERTY(Class, Suppressed, CPF_Transient);
}
