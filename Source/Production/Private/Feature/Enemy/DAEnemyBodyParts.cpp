/*
 * Registers the body-part effect, cut settings and data asset types for reflection, and fills
 * every new asset with a starting blood material parameter map.
 */
#include "Feature/Enemy/DAEnemyBodyParts.h"

#include "Audio/SoundBase.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(BodyPartEffect, "/Script/Production")
{
    // CPF_Edit shows the property in the details panel, and CPF_BlueprintVisible lets Blueprints
    // reach it.
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, System, Edit);
    REFLECT_PROPERTY(Struct, Socket, Edit);
    REFLECT_PROPERTY(Struct, LocationOffset, Edit);
    REFLECT_PROPERTY(Struct, RotationOffset, Edit);
}

IMPLEMENT_STRUCT(BodyPartCutSettings, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, HiddenBone, Edit);
    REFLECT_PROPERTY(Struct, SeveredPart, Edit);
    REFLECT_PROPERTY(Struct, StumpBlood, Edit);
    REFLECT_PROPERTY(Struct, CutSound, Edit);
}

IMPLEMENT_CLASS(UDAEnemyBodyParts, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Parts, Edit);
    REFLECT_PROPERTY(Class, BloodMaterialParameters, Edit);
}

UDAEnemyBodyParts::UDAEnemyBodyParts()
{
    // Each of the four names becomes a map key with the value 1.0.
    for (const TCHAR* Name : {TEXT("Blood LV1 Intensity"), TEXT("Blood LV2 Intensity"),
                              TEXT("Blood LV3 Intensity"), TEXT("Blood LV4 Intensity")})
    {
        BloodMaterialParameters.Add(FName(Name), 1.0f);
    }
}

// Delegates to the default constructor, so objects built either way start with the same four
// entries.
UDAEnemyBodyParts::UDAEnemyBodyParts(const FObjectInitializer& ObjectInitializer) : UDAEnemyBodyParts()
{
    (void)ObjectInitializer;
}
