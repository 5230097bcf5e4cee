/*
 * Slows time during an animation span, for the whole world, for the world without the player, or
 * for the owner alone. The begin call checks the owner against the filters, builds a request from
 * the notify's settings and hands it to the slow time subsystem under a requester object. The end
 * call finds the same requester and withdraws the request. Requesters, keyed by mesh, is what
 * links the two calls.
 */
#include "Feature/Player/Notify/NotifyCustomTimeDilation.h"

#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETimeDilationContext, "/Script/Production")
{
    Enum.Value(ETimeDilationContext::Global, "Global");
    Enum.Value(ETimeDilationContext::GlobalExceptPlayer, "GlobalExceptPlayer");
    Enum.Value(ETimeDilationContext::Local, "Local");
}

IMPLEMENT_CLASS(NotifyCustomTimeDilation, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, StartTimeDilation, Edit);
    REFLECT_PROPERTY(Class, EndTimeDilation, Edit);
    REFLECT_PROPERTY(Class, BlendOption, Edit);
    REFLECT_PROPERTY(Class, Curve, Edit);
    REFLECT_PROPERTY(Class, bCheckOverheat, Edit);
    REFLECT_PROPERTY(Class, OnlyInPlayerStateTypes, Edit);
    REFLECT_PROPERTY(Class, OnlyInAIStateTypes, Edit);
    REFLECT_PROPERTY(Class, LastTakenDamageHitTagQuery, Edit);
    REFLECT_PROPERTY(Class, bIsFirstPriority, Edit);
    REFLECT_PROPERTY(Class, TimeDilationContext, Edit);
}

namespace
{
// Types 0 to 30 only: bit 31 would make the mask negative.
bool HasTypeBit(int32 Mask, uint8 Type)
{
    // Type 3 tests the bit worth 8, so a mask of 10 (8 + 2) accepts types 1 and 3 and refuses type
    // 2.
    return Type <= 30 && (Mask & (1 << Type)) != 0;
}
} // namespace

// True means the owner fails one of the filters and no slow time starts. A filter left at its
// empty setting, or one that does not fit the owner's class, lets the owner through.
bool NotifyCustomTimeDilation::ShouldSkip(const AActor* Owner) const
{
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Owner);
    if (bCheckOverheat && Player && Player->IsOverheat())
    {
        return true;
    }
    // A mask of 0 means no limit on states. A player with that setting drops to the AI branch,
    // where the cast to an enemy gives null, so the AI mask cannot stop a player.
    if (OnlyInPlayerStateTypes > 0 && Player)
    {
        if (!HasTypeBit(OnlyInPlayerStateTypes, static_cast<uint8>(Player->GetCurrentStateType())))
        {
            return true;
        }
    }
    else if (OnlyInAIStateTypes > 0)
    {
        const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Owner);
        if (Enemy && !HasTypeBit(OnlyInAIStateTypes, static_cast<uint8>(Enemy->GetCurrentStateType())))
        {
            return true;
        }
    }
    const ACharacterBase* Character = Cast<ACharacterBase>(Owner);
    // Compares the tags of the last hit this character took. An empty query is tested first and
    // stands for no condition.
    return !LastTakenDamageHitTagQuery.IsEmpty() && Character &&
           !LastTakenDamageHitTagQuery.Matches(Character->GetLastTakenDamage().HitTags);
}

// The map holds requesters weakly, so null can mean either that no entry exists or that its object
// has since been destroyed. Callers treat both alike.
UObject* NotifyCustomTimeDilation::FindRequester(const USkeletalMeshComponent* MeshComp) const
{
    const TWeakObjectPtr<UObject>* Requester =
        Requesters.Find(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    return Requester ? Requester->Get() : nullptr;
}

void NotifyCustomTimeDilation::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                           float TotalDuration,
                                           const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(MeshComp);
    if (!Owner || !SlowTime || ShouldSkip(Owner))
    {
        return;
    }
    // One requester per owner: the notify object is shared by every use of its montage.
    UObject* Requester = FindRequester(MeshComp);
    // A second begin on the same mesh before its end reuses the requester, so both requests go out
    // under one identity and a single end call withdraws it.
    if (!Requester)
    {
        // A plain UObject is enough, because it serves only to identify the request. Adding under
        // an existing key replaces a requester that has died.
        Requester = NewObject<UObject>(MeshComp);
        Requesters.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp), Requester);
    }

    SlowTimeDataParameters Request;
    Request.SlowTimeDuration = TotalDuration;
    Request.bUsingTimeRatioForCurve = true;
    // The settings are gathered once here, then copied to the world, the player or the owner
    // depending on the context.
    SlowTimeDataBase Blend;
    Blend.TimeDilation = StartTimeDilation;
    Blend.EndTimeDilation = EndTimeDilation;
    Blend.BlendOption = BlendOption;
    Blend.SlowTimeCurve = Curve;
    // Copies a blend into the four separate world fields of the request, whose names differ from
    // those of the blend.
    const auto SetWorld = [&Request](const SlowTimeDataBase& From)
    {
        Request.GlobalTimeDilation = From.TimeDilation;
        Request.EndGlobalTimeDilation = From.EndTimeDilation;
        Request.GlobalBlendOption = From.BlendOption;
        Request.GlobalTimeDilationCurve = From.SlowTimeCurve;
    };
    switch (TimeDilationContext)
    {
    case ETimeDilationContext::Global:
        SetWorld(Blend);
        // The player has its own slot in the request, so a global slowdown must fill it as well as
        // the world fields.
        Request.SlowTimePlayer = Blend;
        break;
    case ETimeDilationContext::GlobalExceptPlayer:
        // SlowTimePlayer keeps its default here, and that is the whole difference from Global.
        SetWorld(Blend);
        break;
    case ETimeDilationContext::Local:
    {
        // Only the owner slows: the world keeps its normal speed.
        SetWorld(SlowTimeDataBase());
        SlowTimeActorData Local;
        // The cast assigns only the base part of Local; the fields it adds, such as the actor, are
        // set on the lines below.
        static_cast<SlowTimeDataBase&>(Local) = Blend;
        // The running value begins at the start dilation, in step with the blend.
        Local.CurrentTimeDilation = StartTimeDilation;
        Local.Actor = Owner;
        Request.SlowTimeCharacters.Add(Local);
        break;
    }
    }
    SlowTime->EnableSlowTime(Requester, bIsFirstPriority, Request);
}

void NotifyCustomTimeDilation::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    // Must come before the Remove below, which deletes the entry being looked up.
    UObject* Requester = FindRequester(MeshComp);
    Requesters.Remove(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp));
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(MeshComp);
    // A begin call that was skipped left no requester, so nothing is withdrawn. The filters are
    // not asked again: an owner that changed state during the span still gets its slowdown ended.
    if (Requester && SlowTime)
    {
        SlowTime->DisableSlowTime(Requester);
    }
}
