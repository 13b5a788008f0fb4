#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Runtime& Component::runtime() const {
    return owner_->runtime();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : std::string_view("Component");
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || !owner_->activeInHierarchy() || !awakened_) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        onEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::startRoutine(Routine routine) {
    runtime().startRoutine(*this, std::move(routine));
}
void Component::stopAllRoutines() {
    runtime().stopRoutines(*this);
}

void Component::invoke(const std::string& method, float delay) {
    runtime().addTimer(*this, method, delay, 0, nullptr);
}
void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    runtime().addTimer(*this, method, delay, rate > 0 ? rate : 1e-4, nullptr);
}
void Component::cancelInvoke(const std::string& method) {
    runtime().cancelTimers(*this, method);
}
bool Component::isInvoking(const std::string& method) const {
    return owner_ && runtime().hasTimer(*this, method);
}

bool Component::callMethod(std::string_view name) {
    if (!type_) return false;
    const MethodInfo* m = type_->findMethod(name);
    if (!m) return false;
    m->call(type_->self(this));
    return true;
}

void Component::registerHostMethod(const std::string& name,
                                   std::function<void(const std::string&)> fn) {
    hostMethods_[name] = std::move(fn);
}

}  // namespace engine
