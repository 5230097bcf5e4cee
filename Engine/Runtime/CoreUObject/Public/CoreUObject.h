// The object model in one include: objects, classes, reflection, weak and soft references,
// interfaces, dynamic delegates, script events, iteration and property serialization.
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/Package.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/ScriptEvent.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/StreamableManager.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"
