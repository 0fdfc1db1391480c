/*
 * Turns pointer button edges into handler calls on UI objects, at most once per frame. One phase
 * hook clears the sampled flag at frame start; a second sets it and runs Process before updates.
 * Process takes the top hit from RaycastAll, climbs to the nearest object with the wanted handler,
 * and keeps the gesture in one shared State from press to release. The pointer queries run Process
 * first, so once input is sampled they answer for the current frame.
 */
#include "platform/ui/EventSystem.h"

#include "platform/anim/PhaseHook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace {

struct State {
    int processedFrame = -1;
    // Set once this frame's pointer edges have been sampled; asking earlier in the frame (a
    // start or a fixed step) must not spend last frame's edges as this frame's.
    bool inputSampled = false;
    PointerEventData data;
    bool pressed = false;       // primary button held since a press we saw
    bool pressOnUI = false;     // that press landed on the UI
    // Keeps IsPressOnUI true through the release frame, when pressed is already cleared; the next
    // routed frame resets it.
    bool releasedThisFrame = false;
    Ref<GameObject> selected;
};

State& S() {
    static State s;
    return s;
}

// Climbs from go to the nearest active object with an enabled component implementing H, so a press
// on a label can reach the button above it. Gives null when go is null or nothing matches.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    for (; go; go = go->parent()) {
        if (!go->alive() || !go->activeInHierarchy()) continue;
        for (Component* c : go->components())
            if (dynamic_cast<H*>(c) && c->enabled()) return go;
    }
    return nullptr;
}

// Calls each enabled component of this one object that implements H. It does not climb, so a
// caller that wants an ancestor resolves it with HandlerObject first.
template <class H, class Call>
void Send(GameObject* go, Call call) {
    if (!go || !go->alive()) return;
    // A handler may add or remove components; walk a copy.
    std::vector<Component*> comps = go->components();
    for (Component* c : comps) {
        if (!c->alive() || !c->enabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) call(*h);
    }
}

GameObject* TopHit(Vec2 screen) {
    auto hits = EventSystem::RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().graphic->gameObject();
}

void Select(GameObject* go) {
    State& s = S();
    GameObject* old = s.selected.get();
    if (old == go) return;
    // Stored before the callbacks run, so a handler that asks for the selection already sees the
    // new one.
    s.selected = go;
    if (old) Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    if (go) Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace

Vec2 EventSystem::PointerScreenPosition() { return Input::mousePosition(); }

std::vector<Canvas::Hit> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::AllCanvases())
        if (c->drawsItself() && c->shown()) canvases.push_back(c);
    // Highest priority first, so the hits appended canvas by canvas come out top-most first and
    // TopHit can take the front one.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->priority() > b->priority(); });
    std::vector<Canvas::Hit> out;
    for (Canvas* c : canvases) c->Raycast(screenPoint, out);
    return out;
}

bool EventSystem::IsPointerOverUI() {
    Process();
    return !RaycastAll(PointerScreenPosition()).empty();
}

bool EventSystem::IsPressOnUI() {
    Process();
    const State& s = S();
    return (s.pressed || s.releasedThisFrame) && s.pressOnUI;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) { Select(go); }

void EventSystem::Reset() { S() = State{}; }

void EventSystem::EnsureHook() {
    static PhaseHook frameStart(Phase::BeforeFrame, [] { S().inputSampled = false; });
    static PhaseHook afterInput(Phase::BeforeUpdate, [] {
        S().inputSampled = true;
        Process();
    });
    // A fresh engine (tests reset it) also means a fresh gesture.
    bool fresh = frameStart.Ensure();
    // Ensure() stands left of the || so that it runs even when the first hook was already fresh.
    fresh = afterInput.Ensure() || fresh;
    if (fresh) Reset();
}

void EventSystem::Process() {
    State& s = S();
    int frame = Time::frameCount();
    if (!s.inputSampled || s.processedFrame == frame) return;
    // Marked before any handler runs: a handler that asks IsPointerOverUI re-enters Process and
    // returns at once instead of routing the same edges twice.
    s.processedFrame = frame;
    s.releasedThisFrame = false;
    if (!sendEvents) return;

    PointerEventData& d = s.data;
    Vec2 pos = PointerScreenPosition();

    // Secondary presses reach down and up handlers only, marked with their button.
    if (Input::GetMouseButtonDown(1)) {
        // A separate event, so a secondary press leaves the primary gesture in s.data untouched.
        PointerEventData e;
        e.position = e.pressPosition = pos;
        e.button = 1;
        GameObject* top = TopHit(pos);
        Send<IPointerDownHandler>(HandlerObject<IPointerDownHandler>(top), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }

    if (Input::GetMouseButtonDown(0)) {
        d = PointerEventData{};
        d.position = d.pressPosition = pos;
        d.eligibleForClick = true;
        GameObject* top = TopHit(pos);
        s.pressed = true;
        s.pressOnUI = top != nullptr;
        d.rawPointerPress = top;
        GameObject* down = HandlerObject<IPointerDownHandler>(top);
        // Without a down handler the click handler's object becomes the press target. If a child
        // takes the down and only its parent handles clicks, the target is the child and the
        // release test below finds no match, so no click is sent.
        GameObject* press = down ? down : HandlerObject<IPointerClickHandler>(top);
        d.pointerPress = press;
        d.pointerDrag = HandlerObject<IDragHandler>(top);
        // Focus follows the press: a text field gets it, anything else takes it away.
        Select(HandlerObject<ISelectHandler>(top));
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    } else if (s.pressed && Input::GetMouseButton(0)) {
        d.delta = pos - d.position;
        d.position = pos;
        GameObject* drag = d.pointerDrag.get();
        // Distance is measured from the press, not per frame: with the threshold at 10, two moves
        // of 6 in one direction start the drag on the second, at 12. That same frame then also
        // sends OnDrag with a delta of 6.
        if (drag && !d.dragging && Vec2::Distance(pos, d.pressPosition) >= pixelDragThreshold) {
            d.dragging = true;
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // A drag that belongs to something else (a scroll view under a button) cancels the click.
            if (d.pointerPress.get() != drag) {
                // The press target gets its up here; clearing pointerPress afterwards keeps the
                // release from sending a second one.
                Send<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                d.pointerPress = nullptr;
            }
        }
        if (d.dragging && drag && (d.delta.x != 0 || d.delta.y != 0))
            Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }

    // Not an else branch, so a press and release sampled in the same frame still give down, up and
    // click in one pass.
    if (s.pressed && Input::GetMouseButtonUp(0)) {
        d.delta = pos - d.position;
        d.position = pos;
        GameObject* press = d.pointerPress.get();
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Hit-tested again at the release point, after the up handlers have run: a click needs the
        // pointer to come up over the object that took the press.
        GameObject* clickNow = HandlerObject<IPointerClickHandler>(TopHit(pos));
        if (press && d.eligibleForClick && clickNow == press)
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging) {
            // The last movement is delivered before the end, so the drag finishes at the release
            // position.
            if (d.delta.x != 0 || d.delta.y != 0)
                Send<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
            Send<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        }
        s.pressed = false;
        s.releasedThisFrame = true;
        d.dragging = false;
        d.pointerPress = nullptr;
        d.pointerDrag = nullptr;
    }
}
