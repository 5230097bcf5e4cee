/*
 * Registers the montage data types with reflection and holds the small rules that go with them:
 * when an asset is complete enough to play, how play parameters are built from a montage or a loop
 * asset, and how a changed play rate is put back. Designers fill in the asset classes; the structs
 * carry their content to the components that play them. The validity checks differ by asset class
 * because each relies on different montages.
 */
#include "Feature/Character/CharacterMontageTypes.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Data/CurveFloat.h"
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

namespace
{
// Settings that can be both edited and read by Blueprints use this; fields registered with
// CPF_BlueprintVisible alone are runtime state and cannot be edited in the details panel.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(AnimMontageMetadata, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Tags, Edit);
    REFLECT_PROPERTY(Struct, Direction, Edit);
}

IMPLEMENT_ENUM(ELoopMontageEndTrigger, "/Script/Production")
{
    Enum.Value(ELoopMontageEndTrigger::OnLanded, "OnLanded");
    Enum.Value(ELoopMontageEndTrigger::Manual, "Manual");
    Enum.Value(ELoopMontageEndTrigger::Never, "Never");
}

IMPLEMENT_STRUCT(SpeedCurve, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SpeedOption, Edit);
    REFLECT_PROPERTY(Struct, bInvertSpeedOption, Edit);
    REFLECT_PROPERTY(Struct, CustomSpeedCurve, Edit);
}

IMPLEMENT_STRUCT(CharacterPushConfiguration, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, PushDistance, Edit);
    REFLECT_PROPERTY(Struct, SpeedCurve, Edit);
    REFLECT_PROPERTY(Struct, bOverridePushDuration, Edit);
    REFLECT_PROPERTY(Struct, OverriddenPushDuration, Edit);
}

IMPLEMENT_CLASS(UDACharacterPushConfigurations, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PushConfigurations, Edit);
}

IMPLEMENT_CLASS(UAnimMontageInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Montage, Edit);
    REFLECT_PROPERTY(Class, SectionName, Edit);
    REFLECT_PROPERTY(Class, Metadata, Edit);
    REFLECT_PROPERTY(Class, bRotateToAttacker, Edit);
    REFLECT_FUNCTION(Class, IsMontageInfoValid, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UAnimMontageWithPushBack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PushConfigurationTag, Edit);
    REFLECT_PROPERTY(Class, bOverrideConfiguration, Edit);
    REFLECT_PROPERTY(Class, OverriddenConfiguration, Edit);
}

IMPLEMENT_CLASS(UAnimMontageLoopWithPushBack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EndTrigger, Edit);
    REFLECT_PROPERTY(Class, EndMontage, Edit);
    REFLECT_PROPERTY(Class, EndEventTag, Edit);
}

IMPLEMENT_CLASS(UAnimMontageMoveToTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MoveToTargetConfig, Edit);
}

IMPLEMENT_STRUCT(CharacterPlayMontageInfo, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, MontageInfo, Edit);
    REFLECT_PROPERTY(Struct, PlayRate, Edit);
    REFLECT_PROPERTY(Struct, PlayID, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsSkipPreviousMontageEndedEvent, Edit);
    REFLECT_PROPERTY(Struct, bIsPlaying, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsRecovered, CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(LoopMontagePlayParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, PlayInfo, Edit);
    REFLECT_PROPERTY(Struct, EndMontage, Edit);
    REFLECT_PROPERTY(Struct, EndTrigger, Edit);
    REFLECT_PROPERTY(Struct, EndEventTag, Edit);
    REFLECT_PROPERTY(Struct, PushDirection, Edit);
    REFLECT_PROPERTY(Struct, PushConfigurationTag, Edit);
}

IMPLEMENT_STRUCT(MontagePlayRateCapture, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnimInstance, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Montage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CapturedPlayRate, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, LastPlayRate, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bActive, CPF_BlueprintVisible);
}

float SpeedCurve::GetSpeedFactor(float Alpha) const
{
    // Alpha is shaped by the chosen blend option, with the custom curve passed along for the
    // option that uses one. Inverting mirrors the result: a shaped value of 0.25 becomes 0.75, so
    // a rising speed turns into a falling one.
    const float Value = FAlphaBlend::AlphaToBlendOption(Alpha, SpeedOption, CustomSpeedCurve);
    return bInvertSpeedOption ? 1.0f - Value : Value;
}

bool UAnimMontageLoopWithPushBack::IsMontageInfoValid() const
{
    // A loop that can end needs a montage to end with; one set to Never has no use for it and is
    // valid with the loop montage alone.
    return Montage && (EndTrigger == ELoopMontageEndTrigger::Never || EndMontage);
}

bool UAnimMontageMoveToTarget::IsMontageInfoValid() const
{
    // The montages come from the move configuration here, so the inherited Montage field is not
    // looked at. Both a start montage and an end part are required.
    return MoveToTargetConfig && MoveToTargetConfig->StartMontage && MoveToTargetConfig->HasEndPart();
}

CharacterPlayMontageInfo::CharacterPlayMontageInfo(UAnimMontage* Montage, FName SectionName, float InPlayRate,
                                                   bool bInIsSkipPreviousMontageEndedEvent)
    : PlayRate(InPlayRate), bIsSkipPreviousMontageEndedEvent(bInIsSkipPreviousMontageEndedEvent)
{
    // Wraps a bare montage in an info object, so that code reading MontageInfo handles it like an
    // authored asset. The transient package keeps the object out of saved data. Each call of this
    // constructor creates a new object.
    MontageInfo = NewObject<UAnimMontageInfo>(GetTransientPackage());
    MontageInfo->Montage = Montage;
    // NAME_None leaves the section at the info object's own default.
    if (!SectionName.IsNone())
    {
        MontageInfo->SectionName = SectionName;
    }
}

LoopMontagePlayParams LoopMontagePlayParams::MakeMontagePlayParams(UAnimMontageLoopWithPushBack* Asset)
{
    LoopMontagePlayParams Params;
    Params.PlayInfo.MontageInfo = Asset;
    // The end settings are copied only for a loop that can end. For Never, the end montage and tag
    // keep their defaults even if the asset has them filled in; for a null asset all three do, and
    // MontageInfo is null.
    if (Asset && Asset->EndTrigger != ELoopMontageEndTrigger::Never)
    {
        Params.EndTrigger = Asset->EndTrigger;
        Params.EndMontage = Asset->EndMontage;
        Params.EndEventTag = Asset->EndEventTag;
    }
    else if (Asset)
    {
        Params.EndTrigger = ELoopMontageEndTrigger::Never;
    }
    return Params;
}

float CaptureMontagePlayRate(MontagePlayRateCapture& Record, UAnimInstance* AnimInstance,
                             UAnimMontage* Montage)
{
    UAnimInstance* OldInstance = Record.AnimInstance.Get();
    UAnimMontage* OldMontage = Record.Montage.Get();
    // The old montage gets its rate back only if it still runs at the rate last recorded. Captured
    // at 1 and slowed to 0.5, it returns to 1 when it reads 0.5; if it reads 0.8, something else
    // has changed it since and that value stays. Whoever changes the rate must store it in
    // LastPlayRate for this to work.
    if (Record.bActive && OldInstance && OldMontage &&
        OldInstance->Montage_GetPlayRate(OldMontage) == Record.LastPlayRate)
    {
        OldInstance->Montage_SetPlayRate(OldMontage, Record.CapturedPlayRate);
    }
    Record.AnimInstance = AnimInstance;
    Record.Montage = Montage;
    // Must come after the restore: when the same montage is captured twice, reading first would
    // take the slowed rate for the original. A null instance or montage is recorded with rate 0,
    // and the next capture then has nothing to restore.
    const float Rate = AnimInstance && Montage ? AnimInstance->Montage_GetPlayRate(Montage) : 0.0f;
    Record.CapturedPlayRate = Rate;
    Record.LastPlayRate = Rate;
    Record.bActive = true;
    return Rate;
}

IMPLEMENT_STRUCT(ForcePlayAnimMontageParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnimMontage, Edit);
    REFLECT_PROPERTY(Struct, SectionName, Edit);
    REFLECT_PROPERTY(Struct, Priority, Edit);
    REFLECT_PROPERTY(Struct, bSetTransform, Edit);
    REFLECT_PROPERTY(Struct, Transform, Edit);
}
