#include "platform/core/Event.h"

#include <algorithm>

namespace {
// Function-local so that events defined as statics in any file can register during start-up.
std::vector<EventBase*>& AllEvents() {
    static std::vector<EventBase*> events;
    return events;
}
}  // namespace

EventBase::EventBase() { AllEvents().push_back(this); }

EventBase::~EventBase() { std::erase(AllEvents(), this); }

void EventBase::ClearAll() {
    for (EventBase* e : AllEvents()) e->Clear();
}
