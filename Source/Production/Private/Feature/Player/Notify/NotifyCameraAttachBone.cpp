/*
 * A retired notify that still loads and runs in old animations: its begin call only reports the
 * deprecation through a helper shared with another camera notify, and attaches no camera here.
 */
#include "Feature/Player/Notify/NotifyCameraAttachBone.h"

#include "Feature/Player/Notify/NotifyRotateCameraToBehindPlayer.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyCameraAttachBone, "/Script/Production") {}

void UNotifyCameraAttachBone::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    UNotifyRotateCameraToBehindPlayer::ShowDeprecated(TEXT("[Deprecated] NotifyCameraAttachBone"));
}
