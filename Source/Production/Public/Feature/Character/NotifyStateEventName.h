// UNotifyStateEventName: a montage window named by an event, which states and behaviour-tree
// nodes ask the character about.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"

class PRODUCTION_API UNotifyStateEventName : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyStateEventName, UAnimNotifyState)
public:
    FName EventName;
};
