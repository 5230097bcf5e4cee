// The networking side of a state machine (normally its component): the authority questions the
// runtime asks before it changes states, ticks or runs logic, and the operations through which a
// networked machine sends its changes.
//
// Rules a caller must know:
// - HasAuthority, IsConfiguredForNetworking and IsSimulatedProxy are reflected; the rest is
//   native.
// - The defaults are those of a machine that is not networked: every permission answers true,
//   IsConfiguredForNetworking, IsSimulatedProxy and DefersToRemoteOwner false, and the Net
//   operations do nothing.
#pragma once

#include "Misc/Guid.h"
#include "UObject/Interface.h"

struct FSMTransitionTransaction;

class STATEMACHINERUNTIME_API USMStateMachineNetworkedInterface : public UInterface
{
    DECLARE_CLASS(USMStateMachineNetworkedInterface, UInterface)
};

class STATEMACHINERUNTIME_API ISMStateMachineNetworkedInterface
{
    DECLARE_INTERFACE(ISMStateMachineNetworkedInterface, USMStateMachineNetworkedInterface)

public:
    virtual bool HasAuthority() const { return true; }
    virtual bool IsConfiguredForNetworking() const { return false; }
    virtual bool IsSimulatedProxy() const { return false; }

    // May change states at all (by the state-change authority setting).
    virtual bool MayChangeStates() const { return true; }
    // May act on a state change now, on this side.
    virtual bool MayChangeStatesLocally() const { return true; }
    // May evaluate transitions on tick (by the tick configuration).
    virtual bool MayTick() const { return true; }
    // May update the instance.
    virtual bool MayTickInstance() const { return true; }
    virtual bool MayExecuteStateLogic() const { return true; }
    virtual bool MayRunTransitionEnteredLogic() const { return true; }
    // The server leaves the change to the owning client.
    virtual bool DefersToRemoteOwner() const { return false; }

    virtual void NetInitialize(UObject* /*Context*/) {}
    virtual void NetStart() {}
    virtual void NetStop() {}
    virtual void NetShutdown() {}
    virtual void NetTakeTransition(const FSMTransitionTransaction& /*Transaction*/) {}
    virtual void NetActivateState(const FGuid& /*PathGuid*/, bool /*bActive*/, bool /*bSetAllParents*/,
                                  bool /*bActivateNow*/)
    {
    }
    virtual void NetRequestFullSync() {}
    virtual void NetSetCanInstanceNetworkTick(bool /*bCanEverTick*/) {}
};
