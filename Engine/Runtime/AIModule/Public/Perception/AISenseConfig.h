// UAISenseConfig: a listener's settings for one sense (made inside its perception component).
#pragma once

#include "Math/Color.h"
#include "Perception/AIPerceptionTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

class UAISense;

class AIMODULE_API UAISenseConfig : public UObject
{
    DECLARE_CLASS(UAISenseConfig, UObject)
public:
    FColor DebugColor = FColor::White;
    // Seconds a stimulus is remembered once no longer sensed (0: the sense's default).
    float MaxAge = 0.0f;
    bool bStartsEnabled = true;

    virtual TSubclassOf<UAISense> GetSenseImplementation() const { return nullptr; }
    FAISenseID GetSenseID() const;
    float GetMaxAge() const { return MaxAge; }
    void SetMaxAge(float NewMaxAge) { MaxAge = NewMaxAge; }
};
