// UPostProcessComponent: post-process settings that an actor applies (everywhere when unbound)
// with a blend weight and a priority among overlapping ones.
#pragma once

#include "Components/SceneComponent.h"
#include "Engine/PostProcessSettings.h"

class ENGINE_API UPostProcessComponent : public USceneComponent
{
    DECLARE_CLASS(UPostProcessComponent, USceneComponent)
public:
    FPostProcessSettings Settings;
    float BlendWeight = 1.0f;
    float Priority = 0.0f;
    bool bEnabled = true;
    bool bUnbound = true;

    void AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight = 1.0f)
    {
        Settings.AddBlendable(InBlendableObject, InWeight);
    }
};
