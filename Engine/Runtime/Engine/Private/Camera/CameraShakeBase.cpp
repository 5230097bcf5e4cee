/*
 * Keeps the clock of a camera shake: StartShake resets it, UpdateShake advances it and returns
 * false once the shake is over.
 */
#include "Camera/CameraShakeBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCameraShakeBase, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Duration);
    REFLECT_PROPERTY(Class, BlendOutTime);
    REFLECT_PROPERTY(Class, bSingleInstance);
    REFLECT_PROPERTY(Class, ShakeScale);
}

void UCameraShakeBase::StartShake(float Scale)
{
    ShakeScale = Scale;
    Elapsed = 0.0f;
    // A negative StopAt means no end, so a Duration of 0 runs until StopShake.
    StopAt = Duration > 0.0f ? Duration : -1.0f;
    bFinished = false;
}

void UCameraShakeBase::StopShake(bool bImmediately)
{
    if (bImmediately || BlendOutTime <= 0.0f)
    {
        bFinished = true;
        return;
    }
    const float BlendOutEnd = Elapsed + BlendOutTime;
    // With Duration 1, Elapsed 0.9 and BlendOutTime 0.2 the end stays at 1.0, not 1.1.
    StopAt = StopAt < 0.0f ? BlendOutEnd : FMath::Min(StopAt, BlendOutEnd);
}

bool UCameraShakeBase::UpdateShake(float DeltaTime)
{
    if (bFinished)
    {
        return false;
    }
    Elapsed += DeltaTime;
    if (StopAt >= 0.0f && Elapsed + 1.0e-4f >= StopAt)
    {
        bFinished = true;
    }
    return !bFinished;
}
