/*
 * Turns animation notifies into events on the player who owns the mesh. The two instant notifies
 * broadcast a player delegate, one of them with its HitTags. The rotating window registers itself
 * with the player from NotifyBegin to NotifyEnd and records its length in OpenWindows, where
 * GetWindowLength finds it for as long as the window is open.
 */
#include "Feature/Player/Notify/NotifyQiDrain.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

namespace
{
// Gives null for a null mesh and for an owner of another class, so the notifies below do nothing
// on such a mesh.
ACharacterPlayerBase* PlayerOf(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
}
} // namespace

IMPLEMENT_CLASS(UNotifyQiDrain, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitTags, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UNotifyQiDrainChain, "/Script/Production") {}

IMPLEMENT_CLASS(UNotifyRotatingCharacterDuringQiDrain, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetWindowLength, {"Player"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void UNotifyQiDrain::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                            const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = PlayerOf(MeshComp))
    {
        Player->OnNotifyQiDrainAttack.Broadcast(HitTags);
    }
}

void UNotifyQiDrainChain::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (ACharacterPlayerBase* Player = PlayerOf(MeshComp))
    {
        Player->OnNotifyQiDrainChainEvent.Broadcast();
    }
}

void UNotifyRotatingCharacterDuringQiDrain::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                        UAnimSequenceBase* Animation, float TotalDuration,
                                                        const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    if (!Player)
    {
        return;
    }
    // A notify object belongs to the animation and is shared by the meshes that play it, so
    // windows are kept per player. Dropping this player's old entry first keeps one window per
    // player even if a begin comes twice without an end, and entries of destroyed players go in
    // the same pass.
    OpenWindows.RemoveAll([Player](const FOpenWindow& Window)
                          { return !Window.Player.IsValid() || Window.Player.Get() == Player; });
    // The length is recorded before AddNotifyState, so GetWindowLength can already answer while
    // the player handles that call.
    OpenWindows.Add({Player, TotalDuration});
    Player->AddNotifyState(this);
}

void UNotifyRotatingCharacterDuringQiDrain::NotifyEnd(USkeletalMeshComponent* MeshComp,
                                                      UAnimSequenceBase* Animation,
                                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = PlayerOf(MeshComp);
    if (!Player)
    {
        return;
    }
    Player->RemoveNotifyState(this);
    OpenWindows.RemoveAll([Player](const FOpenWindow& Window) { return Window.Player.Get() == Player; });
}

// Returns the full length given at NotifyBegin, not the time left, and 0 if the player has no open
// window here. Callers that divide by it must handle that 0.
float UNotifyRotatingCharacterDuringQiDrain::GetWindowLength(const ACharacterPlayerBase* Player) const
{
    const FOpenWindow* Window = OpenWindows.FindByPredicate([Player](const FOpenWindow& Open)
                                                            { return Open.Player.Get() == Player; });
    return Window ? Window->Length : 0.0f;
}
