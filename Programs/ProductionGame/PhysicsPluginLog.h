// The host's observer of the physics plug-ins: it follows the chains, ropes, point chains, chain
// guns and the foliage-interaction manager of each new world, writes what they do through the
// gameplay event log, and registers the console commands "Physics.Dump" and "Physics.Break".
#pragma once

namespace PhysicsPluginLog
{
// Binds to every world made from now on (call before the engine starts).
void Start();
// Unbinds and lets the observer go (call before the engine exits).
void Stop();
} // namespace PhysicsPluginLog
