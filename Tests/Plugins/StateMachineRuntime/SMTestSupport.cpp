/*
 * Supplies the class definitions for the reflected types declared in the header.
 */
#include "SMTestSupport.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USMTestContext, "/Script/StateMachineRuntimeTests") {}

IMPLEMENT_CLASS(USMTestRecordingInstance, "/Script/StateMachineRuntimeTests", CLASS_ThreadSafe) {}
