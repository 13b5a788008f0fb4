// Contacts: recorded while Box2D steps, handed out to behaviours after it.
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// A behaviour's exit callback may end more contacts; a handful of rounds settles any real chain.
constexpr int kMaxHandOutRounds = 8;
}  // namespace

void PhysicsWorld::recordContact(b2Contact* c, EventKind kind) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    // Fixtures that belong to no collider make no events.
    if (!a || !b) return;
    ContactEvent e;
    e.kind = kind;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = a;
    e.b = b;
    e.contact = c;
    // Read at once, because the solver may change both velocities before the event is handed out.
    // These are the velocities of the bodies' centres of mass, so spin is not included.
    e.relativeVelocity =
        fromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    // Box2D computes no contact points for sensors, and an exit has none left to report, so count
    // stays 0 for both. Points are copied now since the contact may be gone by the time of the
    // hand-out.
    if (kind == EventKind::Enter && !e.trigger) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        e.count = std::min(c->GetManifold()->pointCount, Collision2D::kMaxContacts);
        e.normal = fromB2(wm.normal);
        for (int i = 0; i < e.count; ++i) {
            e.points[i] = fromB2(wm.points[i]);
            e.separations[i] = wm.separations[i];
        }
    }
    (inStep_ ? stepEvents_ : queued_).push_back(e);
}

// Adds a Stay for each touching contact that did not begin in this step. It has to run before
// dispatch clears stepEvents_, or new contacts would be reported as Enter and Stay at once.
// Sleeping bodies are not left out, so objects at rest on each other go on getting Stay.
void PhysicsWorld::collectStays() {
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        bool began = false;
        for (const ContactEvent& e : stepEvents_) {
            // Compares addresses only; the contact behind the event is not read.
            if (e.kind == EventKind::Enter && e.contact == c) {
                began = true;
                break;
            }
        }
        if (began) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        ContactEvent e;
        e.kind = EventKind::Stay;
        e.a = colliderOf(fa);
        e.b = colliderOf(fb);
        if (!e.a || !e.b) continue;
        e.trigger = fa->IsSensor() || fb->IsSensor();
        e.contact = c;
        e.relativeVelocity =
            fromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        if (!e.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            e.count = std::min(c->GetManifold()->pointCount, Collision2D::kMaxContacts);
            e.normal = fromB2(wm.normal);
            for (int i = 0; i < e.count; ++i) {
                e.points[i] = fromB2(wm.points[i]);
                e.separations[i] = wm.separations[i];
            }
        }
        handout_.push_back(e);
    }
}

// Expects the world step to be over: with inStep_ off, contacts that callbacks end land in
// queued_, which the rounds below empty. While dispatching_ is set, flushEventsOf leaves its
// events to those rounds.
void PhysicsWorld::dispatch() {
    dispatching_ = true;
    handout_.clear();
    // Exits of colliders that went away since the last hand-out, then this step's enters and
    // exits in the order Box2D found them, then the contacts that carried on.
    handout_.insert(handout_.end(), queued_.begin(), queued_.end());
    queued_.clear();
    handout_.insert(handout_.end(), stepEvents_.begin(), stepEvents_.end());
    collectStays();
    stepEvents_.clear();
    // By index, and handout_ must not grow or shrink here; forgetCollider blanks entries in place
    // for that reason.
    for (size_t i = 0; i < handout_.size(); ++i) deliver(handout_[i]);
    // Contacts ended by the behaviours themselves (a deactivated or destroyed object). Exits
    // that keep causing exits past the last round go out with the next hand-out.
    for (int round = 0; !queued_.empty(); ++round) {
        // Eight rounds follow the first hand-out at the most. What the eighth one causes stays in
        // queued_ and opens the next hand-out.
        if (round == kMaxHandOutRounds) {
            guard::limitReached("PhysicsWorld: contact hand-out rounds",
                                std::to_string(queued_.size()) + " events left for the next step");
            break;
        }
        // Empties queued_ before delivering, so exits caused during this round collect there for
        // the next one.
        handout_.swap(queued_);
        queued_.clear();
        for (size_t i = 0; i < handout_.size(); ++i) deliver(handout_[i]);
    }
    handout_.clear();
    dispatching_ = false;
}

void PhysicsWorld::flushEventsOf(Collider2D& c) {
    if (dispatching_) return;  // the running hand-out delivers them before it ends
    // Callbacks may add to queued_, so the collider's events are first copied and taken out. That
    // keeps the loop off a changing list and stops the next hand-out from delivering them again.
    std::vector<ContactEvent> mine;
    for (const ContactEvent& e : queued_) {
        if (e.a == &c || e.b == &c) mine.push_back(e);
    }
    if (mine.empty()) return;
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(),
                                 [&](const ContactEvent& e) { return e.a == &c || e.b == &c; }),
                  queued_.end());
    for (const ContactEvent& e : mine) deliver(e);
}

void PhysicsWorld::deliver(const ContactEvent& e) {
    // forgetCollider blanks the events of a deleted collider that are still waiting.
    if (!e.a || !e.b) return;
    deliverSide(e, *e.a, *e.b, true);
    deliverSide(e, *e.b, *e.a, false);
}

namespace {
template <class Fn>
void callOn(GameObject& g, Fn fn) {
    // Indexes: a callback may add components.
    for (size_t i = 0; i < g.components().size(); ++i) {
        // Checked before each component, because the callback just made may have deactivated or
        // destroyed the object. Components added on the way are called too, as the size is read
        // anew.
        if (!g.activeInHierarchy() || g.isDestroyed()) return;
        Component* comp = g.components()[i].get();
        if (!comp->isDestroyed()) fn(*comp);
    }
}

// Calls one contact callback on every component of the collider's object and, when it is
// another object, of its body's object. Triggers and collisions differ only in the callback.
template <class Arg>
void dispatchEvent(GameObject& own, GameObject* bodyObject, Arg& arg,
                   void (Component::*callback)(Arg&)) {
    auto fn = [&](Component& comp) { (comp.*callback)(arg); };
    callOn(own, fn);
    if (bodyObject) callOn(*bodyObject, fn);
}
}  // namespace

// Tells one side of the pair about the other; deliver calls it once per side with the roles
// swapped. The event is stored from a's point of view, and selfIsA says whether signs must be
// turned.
void PhysicsWorld::deliverSide(const ContactEvent& e, Collider2D& self, Collider2D& other,
                               bool selfIsA) {
    GameObject& own = self.gameObject();
    // An earlier callback in the same hand-out may have detached either collider, and then an
    // Enter or Stay no longer holds. An Exit passes, since a detached collider is often its very
    // cause.
    if (e.kind != EventKind::Exit &&
        (!self.attached() || !other.attached() || !self.isActiveAndEnabled())) {
        return;
    }
    // Applies to exits as well: an inactive object hears nothing, while the other side is still
    // told.
    if (!own.activeInHierarchy()) return;
    Rigidbody2D* ownBody = self.attachedRigidbody();
    GameObject* bodyObject = ownBody ? &ownBody->gameObject() : nullptr;
    // Cleared so that components on a shared object are not called twice.
    if (bodyObject == &own) bodyObject = nullptr;
    if (e.trigger) {
        dispatchEvent<Collider2D>(own, bodyObject, other,
                                  e.kind == EventKind::Enter  ? &Component::onTriggerEnter
                                  : e.kind == EventKind::Stay ? &Component::onTriggerStay
                                                              : &Component::onTriggerExit);
        return;
    }
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &self;
    col.rigidbody = other.attachedRigidbody();
    col.otherRigidbody = ownBody;
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
    // Each side gets the other's velocity minus its own. If a rests and b moves at (-5, 0), a sees
    // (-5, 0) and b sees (5, 0).
    col.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    col.contactCount = e.count;
    for (int i = 0; i < e.count; ++i) {
        col.contacts[i].point = e.points[i];
        // The stored normal runs from a to b, and each side gets the one that points towards
        // itself. For a ball as a on a floor as b it is (0, -1), so the ball gets (0, 1) and the
        // floor (0, -1).
        col.contacts[i].normal = selfIsA ? -e.normal : e.normal;
        col.contacts[i].separation = e.separations[i];
    }
    // The components called for this side share one Collision2D, so it is passed as const to keep
    // one callback from changing what the next one reads.
    const Collision2D& view = col;
    dispatchEvent<const Collision2D>(own, bodyObject, view,
                                     e.kind == EventKind::Enter  ? &Component::onCollisionEnter
                                     : e.kind == EventKind::Stay ? &Component::onCollisionStay
                                                                 : &Component::onCollisionExit);
}

}  // namespace engine
