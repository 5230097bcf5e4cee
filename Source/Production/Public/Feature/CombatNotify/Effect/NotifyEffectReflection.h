// What the effect notifies share in their reflection and description: the placement fields
// (Attached, SocketName, LocationOffset, RotationOffset, Scale, bAbsoluteScale, bIgnoreWitchTime)
// that every one-shot and on-hit effect notify and the Cindervane timed notify carry.
#pragma once

#include "CoreMinimal.h"
#include "Feature/CombatNotify/Effect/NotifyEffectSpawn.h"
#include "UObject/Reflection.h"

// Registers the placement fields of the notify class being built.
template <class TBuilder> void ReflectNotifyEffectPlacement(TBuilder& Class)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Attached, Edit);
    REFLECT_PROPERTY(Class, SocketName, Edit);
    REFLECT_PROPERTY(Class, LocationOffset, Edit);
    REFLECT_PROPERTY(Class, RotationOffset, Edit);
    REFLECT_PROPERTY(Class, Scale, Edit);
    REFLECT_PROPERTY(Class, bAbsoluteScale, Edit);
    REFLECT_PROPERTY(Class, bIgnoreWitchTime, Edit);
    REFLECT_FUNCTION(Class, GetSpawnedEffect, {"MeshComp"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// The notify's placement with the given template.
template <class TNotify>
FNotifyEffectDescription DescribeNotifyEffect(const TNotify& Notify, UNiagaraSystem* Template)
{
    return {Template,
            Notify.Attached,
            Notify.SocketName,
            Notify.LocationOffset,
            Notify.RotationOffset,
            Notify.Scale,
            Notify.bAbsoluteScale,
            Notify.bIgnoreWitchTime};
}
