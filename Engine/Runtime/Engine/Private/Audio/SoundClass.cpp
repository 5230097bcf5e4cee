/*
 * Registers sound classes, which form a tree through ParentClass, and computes a class's volume
 * along that tree.
 */
#include "Audio/SoundClass.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FSoundClassProperties, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Volume, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Pitch, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(USoundClass, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Properties, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ParentClass, CPF_Edit);
}

// Multiplies the class's volume by those of up to 64 ancestors: 0.5 under a parent of 0.8 gives
// 0.4.
float USoundClass::GetEffectiveVolume() const
{
    float Volume = Properties.Volume;
    // A cycle in content must not hang the game: stop after a generous depth.
    int32 Depth = 0;
    for (const USoundClass* Parent = ParentClass; Parent && Depth < 64; Parent = Parent->ParentClass, ++Depth)
    {
        Volume *= Parent->Properties.Volume;
    }
    return Volume;
}
