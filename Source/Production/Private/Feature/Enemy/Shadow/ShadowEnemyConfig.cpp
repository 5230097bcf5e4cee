/*
 * Exposes the shadow enemy's fade-out time and dissolve effect as editable properties that
 * Blueprints can see.
 */
#include "Feature/Enemy/Shadow/ShadowEnemyConfig.h"

#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UShadowEnemyConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FadeOutTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DissolveVfx, CPF_Edit | CPF_BlueprintVisible);
}
