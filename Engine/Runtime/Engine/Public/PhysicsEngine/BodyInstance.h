// FBodyInstance: the collision settings of one body; here only what a body answers to each
// channel (the instances of an instanced mesh each have one).
#pragma once

#include "Engine/EngineTypes.h"

struct ENGINE_API FBodyInstance
{
    void SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
    {
        ResponseToChannels.SetResponse(Channel, NewResponse);
    }
    ECollisionResponse GetResponseToChannel(ECollisionChannel Channel) const
    {
        return ResponseToChannels.GetResponse(Channel);
    }

    FCollisionResponseContainer ResponseToChannels;
};
