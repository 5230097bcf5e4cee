/*
 * Registers the fields of GuidanceData with the reflection system, so that the details panel and
 * Blueprint can reach them. Apart from bStarted they share one set of flags, which makes them
 * editable settings that are saved with their owner.
 */
#include "Feature/Level/Chase/GuidanceData.h"

#include "Animation/AnimMontage.h"
#include "Data/CurveFloat.h"
#include "Feature/Level/Chase/ChasingGuidanceSpline.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(GuidanceData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, GuidanceSpline, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideMovementMode, Edit);
    REFLECT_PROPERTY(Struct, MovementMode, Edit);
    REFLECT_PROPERTY(Struct, bIsSpeedCurve, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideSpeedCurveProperties, Edit);
    REFLECT_PROPERTY(Struct, SpeedCurve, Edit);
    REFLECT_PROPERTY(Struct, RawSpeed, Edit);
    REFLECT_PROPERTY(Struct, bPlayAnimMontage, Edit);
    REFLECT_PROPERTY(Struct, AnimMontage, Edit);
    REFLECT_PROPERTY(Struct, EndSection, Edit);
    REFLECT_PROPERTY(Struct, bIsLean, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideSpeedProperties, Edit);
    REFLECT_PROPERTY(Struct, MaxSpeed, Edit);
    REFLECT_PROPERTY(Struct, MinSpeed, Edit);
    REFLECT_PROPERTY(Struct, MaxSpeedTargetDistance, Edit);
    REFLECT_PROPERTY(Struct, MinSpeedTargetDistance, Edit);
    REFLECT_PROPERTY(Struct, bIsOverrideLoseSightProperties, Edit);
    REFLECT_PROPERTY(Struct, LoseSightSpeedTargetDistance, Edit);
    REFLECT_PROPERTY(Struct, LoseSightSpeed, Edit);
    // Runtime state, not a setting: without CPF_Edit it stays out of the details panel, and
    // CPF_Transient keeps it from being serialized, so a saved asset can't carry a stale value.
    REFLECT_PROPERTY(Struct, bStarted, CPF_BlueprintVisible | CPF_Transient);
}
