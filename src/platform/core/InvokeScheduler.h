// Delayed and repeated calls of components (Component::Invoke and friends), fired in the update
// phase once their game time has come, never in the frame they were scheduled in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class Component;

namespace InvokeScheduler {
void Add(Component* owner, std::string name, std::function<void()> fn, float delay, float rate);
// name == nullptr: every call of the owner.
void Cancel(const Component* owner, const std::string_view* name);
bool IsInvoking(const Component* owner, const std::string_view* name);
void RunDue();
void Clear();
}  // namespace InvokeScheduler
