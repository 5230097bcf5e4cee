// The engine's globals: the engine object and the frame counter.
#pragma once

#include "CoreTypes.h"

class UEngine;

// The running engine; null before FEngineLoop::Init and after Exit.
extern ENGINE_API UEngine* GEngine;
// Frames completed by the engine loop (incremented at the end of each FEngineLoop::Tick).
extern ENGINE_API uint64 GFrameCounter;
