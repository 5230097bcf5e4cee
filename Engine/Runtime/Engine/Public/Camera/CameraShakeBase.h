// UCameraShakeBase: a camera shake as a class (content subclasses set its length and blends);
// the player controller makes one instance per start and keeps it until it ends. Nothing moves
// the camera headless; the game reads which shakes run.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UCameraShakeBase : public UObject
{
    DECLARE_CLASS(UCameraShakeBase, UObject)
public:
    // Seconds; 0 or less: until stopped.
    float Duration = 1.0f;
    float BlendOutTime = 0.2f;
    // Starting a shake of this class again restarts the running one instead of adding another.
    bool bSingleInstance = false;
    float ShakeScale = 1.0f;

    // Begins (or restarts) the shake at the scale.
    void StartShake(float Scale);
    // Immediately, or after the blend-out time.
    void StopShake(bool bImmediately = true);
    // Advances the shake; false once it has ended.
    bool UpdateShake(float DeltaTime);
    bool IsFinished() const { return bFinished; }
    float GetElapsedTime() const { return Elapsed; }

private:
    float Elapsed = 0.0f;
    float StopAt = -1.0f;
    bool bFinished = false;
};
