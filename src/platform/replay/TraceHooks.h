// Connects the trace to the layers that report what they do: preferences, HTTP, and the rest as
// they gain listeners. Call once after Trace::Open.
#pragma once

namespace TraceHooks {
void Install();
void Uninstall();
}  // namespace TraceHooks
